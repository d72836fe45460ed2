/*
 * Turns an agreement to the privacy policy into saved state and then starts the system prompts.
 * Construct has to run before Start, which uses the stored pointers without a test. Start calls
 * ConsentGranted for an agreement given earlier or one the option asks for, and ConsentGranted
 * brings both saved records into line.
 */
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

// Keeps addresses only, so the services must outlive this object.
void PrivacyPolicyViewStandIn::Construct(SaveData::ISaveManager& saveManager,
                                         SaveData::Record::ISaveManager<SaveData::CoreSettings>& coreSettings,
                                         Util::SystemPrompts& systemPrompts, Util::ITimeProvider& time,
                                         Engine::Application& application, PrivacyAgreementOption& option)
{
    saveManager_ = &saveManager;
    coreSettings_ = &coreSettings;
    systemPrompts_ = &systemPrompts;
    time_ = &time;
    application_ = &application;
    option_ = &option;
}

void PrivacyPolicyViewStandIn::Start()
{
    if (saveManager_->Settings().AgreedToPrivacyPolicy || option_->agreeOnStart)
        ConsentGranted();
}

void PrivacyPolicyViewStandIn::ConsentGranted()
{
    SaveData::IPlayerSettings& settings = saveManager_->Settings();
    if (!settings.AgreedToPrivacyPolicy)
    {
        // A first agreement also fixes the install time and version; later calls leave them alone.
        settings.FirstInstallTime = time_->Now();
        settings.FirstInstallVersion = application_->version();
        settings.AgreedToPrivacyPolicy = true;
        saveManager_->ForceSave();
    }
    else if (settings.FirstInstallTime == Engine::DateTime::MinValue())
    {
        // Here the agreement is stored but the install time is not. The present time fills the
        // gap, and the version then in use can no longer be told.
        settings.FirstInstallTime = time_->Now();
        settings.FirstInstallVersion = "unknown";
    }
    // Written on every call, so this record also catches up with an agreement or purchase stored
    // earlier.
    SaveData::CoreSettings& core = coreSettings_->Data();
    core.AgreedToPrivacyPolicy = true;
    core.HasPurchasedAnyItem = settings.HasPurchasedAnyItem();
    coreSettings_->ForceSave();
    gameObject().SetActive(false);
    // Tracking authorisation completes at once on this platform.
    systemPrompts_->Init();
}

void PrivacyPolicyViewStandIn::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

} // namespace Kestrix::StandIns
