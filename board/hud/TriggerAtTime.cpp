/*
 * Polls on each update whether the bonus gift is due and turns the answer into two events, one
 * when it becomes due and one when it no longer is. Update leads to TryTrigger, which compares
 * TimeElapsed with triggered_ and raises an event just when they differ. Until Construct has run,
 * polling does nothing.
 */
#include "board/hud/TriggerAtTime.h"

#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "platform/di/Container.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/TimeSpan.h"

namespace Zoravel::UI
{

void TriggerAtTime::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void TriggerAtTime::Construct(Services services)
{
    services_.emplace(services);
}

void TriggerAtTime::Update()
{
    TryTrigger();
}

bool TriggerAtTime::TimeElapsed() const
{
    if (!services_ || timeValue != TimeValue::LastBonusGiftTime)
        return false;
    const Kestrix::SaveData::IPlayerData& world = services_->saveManager.PlayerData();
    const double hours = services_->settings.BonusGiftIntervalHours();
    // With an interval of 4 hours and a gift taken at 10:00, it is due just after 14:00, not at
    // 14:00 itself.
    return Engine::DateTime::Now() > world.LastBonusGiftTime + Engine::TimeSpan::FromHours(hours);
}

void TriggerAtTime::TryTrigger()
{
    if (!services_)
        return;
    Kestrix::SaveData::ISaveManager& saves = services_->saveManager;
    const Kestrix::SaveData::IPlayerData& world = saves.PlayerData();
    // This return and the next leave triggered_ as it is.
    if (world.ExperienceLevel <= 1 && saves.Settings().CurrentWorld() == saves.Settings().StartingWorld)
        return;
    if (world.MaxUnlockLevel < 2)
        return;
    const bool elapsed = TimeElapsed();
    if (elapsed && !triggered_)
        Trigger();
    else if (triggered_ && !elapsed)
        UnTrigger();
}

void TriggerAtTime::Trigger()
{
    triggered_ = true;
    onTrigger_.Invoke();
}

void TriggerAtTime::UnTrigger()
{
    triggered_ = false;
    onUnTrigger_.Invoke();
}

} // namespace Zoravel::UI
