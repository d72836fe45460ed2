#pragma once

#include "platform/async/Routine.h"
#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"

#include <optional>
#include <string>
#include <vector>

namespace Services
{
class IPackageManager;
}

namespace Kestrix::Util
{

class IAsyncProcessor;

// Knows which apps are installed, for the cross-promotion and the social screens. The list is
// read in the background, one step per frame (one application per frame), and replaced whole when
// a read completes; until the first read completes, no app counts as installed.
class AppFinder final : public Di::IInitializable
{
public:
    using Interfaces = Di::Implements<Di::IInitializable>;
    using Inject = Di::Deps<IAsyncProcessor&, Services::IPackageManager&>;

    AppFinder(IAsyncProcessor& asyncProcessor, Services::IPackageManager& packages);

    // Starts the first read.
    void Initialize() override;

    // Answers at once from the last complete read, and starts a new read for later questions.
    bool IsAppInstalled(const std::string& packageName);

private:
    static Async::Routine UpdatePackageList(AppFinder& finder);
    void StartUpdate();

    IAsyncProcessor& asyncProcessor_;
    Services::IPackageManager& packages_;
    std::optional<std::vector<std::string>> packageList_;
};

} // namespace Kestrix::Util
