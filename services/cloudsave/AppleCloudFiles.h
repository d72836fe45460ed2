#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"
#include "platform/services/savedgames/IAppleSavedGames.h"
#include "services/cloudsave/ICloudFiles.h"

#include <memory>
#include <string>
#include <vector>

namespace Kestrix::CloudSave
{

// The cloud files of an iOS build, on the Apple platform's saved games, which record the device
// name themselves. Failures are answers rather than errors, and a fetch whose load fails ends
// early with the bundles read so far. Its listeners go with its dispose; no answer reaches it
// after it is gone, and a delete-all it started runs on.
class AppleCloudFiles final : public ICloudFiles, public Di::IInitializable, public Di::IDisposable
{
public:
    using Interfaces = Di::Implements<ICloudFiles, Di::IInitializable, Di::IDisposable>;
    using Inject = Di::Deps<Services::IAppleSavedGames&>;

    explicit AppleCloudFiles(Services::IAppleSavedGames& service);
    ~AppleCloudFiles() override;

    bool IsInited() const override { return isInited_; }
    // Adds the two listeners (again on every call), then signs in.
    Async::Observable<bool> InitAsync() override;
    Async::Observable<bool> AuthenticateAsync() override;
    Async::Observable<CloudFileResponse> SaveFile(const std::string& saveName, CloudSaveBundle::Bytes data) override;
    // Fails at once for a name not in the last listing.
    Async::Observable<bool> DeleteFile(const std::string& fileId) override;
    // A refused deletion is logged and the next one goes on.
    Async::Task<bool> DeleteAllFiles(std::string excluded) override;
    Async::Task<std::shared_ptr<CloudSaveBundles>> GetAllFiles() override;
    std::shared_ptr<CloudSaveBundles> CachedFiles() const override { return cachedFiles_; }
    bool IsAuthenticated() const override;

    void Initialize() override {}
    // Removes every listener InitAsync added.
    void Dispose() override;

    const std::vector<Services::SavedGameMetadata>& fileIndex() const { return fileIndex_; }

private:
    Async::Observable<std::vector<Services::SavedGameMetadata>> FetchSaveList();

    Services::IAppleSavedGames& service_;
    std::vector<Services::SavedGameMetadata> fileIndex_;
    const std::shared_ptr<CloudSaveBundles> cachedFiles_ = std::make_shared<CloudSaveBundles>();
    bool isInited_ = false;
    std::vector<Engine::ScopedConnection> listeners_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace Kestrix::CloudSave
