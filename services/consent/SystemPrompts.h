#pragma once

#include "core/save/CoreSettings.h"
#include "platform/async/Routine.h"
#include "platform/di/Deps.h"

#include <vector>

namespace Kestrix::SaveData::Record
{
template <class T>
class ISaveManager;
}

namespace Kestrix::System
{
class IUserConsentService;
}

namespace Kestrix::Util
{

class IAsyncProcessor;
class IExceptionHandler;

// Starts the outside services that may run only after the player's privacy agreement: once the
// core settings hold the agreement, one service per fixed step, in ascending priority (ties in
// binding order). A service that throws is logged with its type name and the next one starts.
// Each instance starts them at most once.
class SystemPrompts final
{
public:
    using Interfaces = Di::Implements<>;
    using Inject = Di::Deps<SaveData::Record::ISaveManager<SaveData::CoreSettings>&, IAsyncProcessor&,
                            std::vector<System::IUserConsentService*>, IExceptionHandler&>;

    SystemPrompts(SaveData::Record::ISaveManager<SaveData::CoreSettings>& coreSettings,
                  IAsyncProcessor& asyncProcessor, std::vector<System::IUserConsentService*> services,
                  IExceptionHandler& exceptionHandler);

    // Called by the privacy screen once the agreement is stored.
    void Init();

    // The services in their start order.
    const std::vector<System::IUserConsentService*>& services() const { return services_; }

private:
    static Async::Routine InitServices(SystemPrompts& prompts);

    SaveData::Record::ISaveManager<SaveData::CoreSettings>& coreSettings_;
    IAsyncProcessor& asyncProcessor_;
    std::vector<System::IUserConsentService*> services_;
    IExceptionHandler& exceptionHandler_;
    bool initedServices_ = false;
};

} // namespace Kestrix::Util
