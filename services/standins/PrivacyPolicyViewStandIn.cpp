#include "services/standins/PrivacyPolicyViewStandIn.h"

#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/save/record/ISaveManager.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "services/standins/SystemPrompts.h"

namespace Kestrix::StandIns
{

void PrivacyPolicyViewStandIn::Construct(Services services)
{
    services_.emplace(std::move(services));
}

void PrivacyPolicyViewStandIn::Start()
{
    if (!services_)
        return;
    if (services_->saveManager.Settings().AgreedToPrivacyPolicy || services_->option.agreeOnStart)
        ConsentGranted();
}

void PrivacyPolicyViewStandIn::ConsentGranted()
{
    const Services& s = services();
    SaveData::IPlayerSettings& settings = s.saveManager.Settings();
    if (!settings.AgreedToPrivacyPolicy)
    {
        settings.FirstInstallTime = s.time.Now();
        settings.FirstInstallVersion = s.application.version();
        settings.AgreedToPrivacyPolicy = true;
        s.saveManager.ForceSave();
    }
    else if (settings.FirstInstallTime == Engine::DateTime::MinValue())
    {
        settings.FirstInstallTime = s.time.Now();
        settings.FirstInstallVersion = "unknown";
    }
    SaveData::CoreSettings& core = s.coreSettings.Data();
    core.AgreedToPrivacyPolicy = true;
    core.HasPurchasedAnyItem = settings.HasPurchasedAnyItem();
    s.coreSettings.ForceSave();
    gameObject().SetActive(false);
    // Tracking authorisation completes at once on this platform.
    s.systemPrompts.Init();
}

void PrivacyPolicyViewStandIn::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

} // namespace Kestrix::StandIns
