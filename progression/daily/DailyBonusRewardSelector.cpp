/*
 * Chooses one reward flow from the server setting during construction; Initialize then starts a
 * looped timer that calls its Setup on each tick.
 */
#include "progression/daily/DailyBonusRewardSelector.h"

#include "core/settings/IServerSettings.h"
#include "platform/engine/Debug.h"
#include "platform/timer/TimerManager.h"
#include "progression/daily/IDailyBonusReward.h"

namespace Zoravel::Game::DailyReward
{

namespace
{
// A text that names neither flow, by name or number, counts as the card bonus.
DailyRewardType ParseType(const std::string& setting)
{
    const auto parsed = Engine::EnumParse<DailyRewardType>(setting);
    // A number can parse without matching an enumerator, so the value must also have a name to be
    // accepted.
    if (parsed && Engine::EnumName(*parsed))
        return *parsed;
    return DailyRewardType::Chance;
}
} // namespace

DailyBonusRewardSelector::DailyBonusRewardSelector(Kestrix::Util::IServerSettings& serverSettings,
                                                   std::vector<IDailyBonusReward*> rewards,
                                                   Timers::TimerManager& timers)
    : timers_(timers)
{
    const DailyRewardType type = ParseType(serverSettings.DailyRewardStrategy());
    // If several flows share the type, the last one wins; if none has it, chosen_ stays null and
    // Initialize starts no timer.
    for (IDailyBonusReward* reward : rewards)
        if (reward->ForType() == type)
            chosen_ = reward;
}

void DailyBonusRewardSelector::Initialize()
{
    if (chosen_ == nullptr)
        return;
    timer_ = timers_.Register(TickSeconds, [this] { chosen_->Setup(); }, {.looped = true});
}

} // namespace Zoravel::Game::DailyReward
