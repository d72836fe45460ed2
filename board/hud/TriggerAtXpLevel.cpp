/*
 * Reports the player's level to analytics and raises onTrigger_ for levels that qualify. Construct
 * stores the services and sets the parameter at once; Start subscribes to level-ups and makes the
 * first attempt, and each level-up then refreshes the parameter before trying again. OnDestroy
 * ends the subscription.
 */
#include "board/hud/TriggerAtXpLevel.h"

#include "board/economy/IExperienceTracker.h"
#include "core/analytics/GlobalAnalyticsParameter.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "platform/di/Container.h"
#include "platform/runtime/Enum.h"
#include "platform/runtime/Invariant.h"

namespace Zoravel::UI
{

void TriggerAtXpLevel::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void TriggerAtXpLevel::Construct(Services services)
{
    services_.emplace(services);
    SetLevelParameter();
}

void TriggerAtXpLevel::SetLevelParameter()
{
    const std::string name(Engine::EnumName(Kestrix::Analytics::GlobalAnalyticsParameter::XPLevel).value_or("XPLevel"));
    services_->analytics.SetGlobalParameter(
        name, Engine::Invariant::ToString(services_->saveManager.PlayerData().ExperienceLevel));
}

void TriggerAtXpLevel::Start()
{
    if (!services_)
        return;
    levelUp_ = services_->experience.OnLevelUp().Add([this](int level) { LevelUp(level); });
    TryTrigger();
}

void TriggerAtXpLevel::OnDestroy()
{
    levelUp_.Disconnect();
}

void TriggerAtXpLevel::LevelUp(int)
{
    if (!services_)
        return;
    // Goes first, so that a listener of onTrigger_ that sends analytics finds the parameter
    // already refreshed.
    SetLevelParameter();
    TryTrigger();
}

void TriggerAtXpLevel::TryTrigger()
{
    if (!services_)
        return;
    const Kestrix::SaveData::IPlayerSettings& settings = services_->saveManager.Settings();
    // With TriggerAtLevel at 10, level 9 stops here in the starting world and 10 goes on; in
    // another world level 1 goes on too.
    if (services_->experience.CurrentLevel() < TriggerAtLevel && settings.CurrentWorld() == settings.StartingWorld)
        return;
    if (IsEnabled)
        onTrigger_.Invoke();
}

void TriggerAtXpLevel::Trigger()
{
    onTrigger_.Invoke();
}

} // namespace Zoravel::UI
