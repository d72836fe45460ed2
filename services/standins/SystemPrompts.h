#pragma once

#include "core/save/CoreSettings.h"
#include "core/save/record/ISaveManager.h"
#include "core/system/IUserConsentService.h"
#include "platform/di/Deps.h"
#include "platform/di/TypeName.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"

#include <algorithm>
#include <exception>
#include <typeinfo>
#include <vector>

namespace Kestrix::Util
{

// Stands in for the consent start-up until it lands: once the core settings hold the privacy
// agreement, the first Init starts the consent services in ascending priority (ties in binding
// order), all at once; one that throws is logged with "Init Service {0}" and the next starts.
// Bound once for the run and again in the world scene, as the real one is.
class SystemPrompts final
{
public:
    using Interfaces = Di::Implements<>;
    using Inject =
        Di::Deps<SaveData::Record::ISaveManager<SaveData::CoreSettings>&, std::vector<System::IUserConsentService*>>;

    SystemPrompts(SaveData::Record::ISaveManager<SaveData::CoreSettings>& coreSettings,
                  std::vector<System::IUserConsentService*> services)
        : coreSettings_(coreSettings), services_(std::move(services))
    {
        std::stable_sort(services_.begin(), services_.end(),
                         [](const auto* a, const auto* b) { return a->Priority() < b->Priority(); });
    }

    // Called by the privacy screen once the agreement is stored.
    void Init()
    {
        ++initCalls_;
        if (!coreSettings_.Data().AgreedToPrivacyPolicy || initedServices_)
            return;
        initedServices_ = true;
        for (System::IUserConsentService* service : services_)
        {
            try
            {
                service->ConsentGranted();
            }
            catch (const std::exception& e)
            {
                Engine::Debug::LogError(Engine::Format("Init Service {0}: {1}", Di::TypeName(typeid(*service)), e.what()));
            }
        }
    }
    int initCalls() const { return initCalls_; }

private:
    SaveData::Record::ISaveManager<SaveData::CoreSettings>& coreSettings_;
    std::vector<System::IUserConsentService*> services_;
    bool initedServices_ = false;
    int initCalls_ = 0;
};

} // namespace Kestrix::Util
