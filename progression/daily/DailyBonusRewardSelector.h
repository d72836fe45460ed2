#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"
#include "platform/timer/Timer.h"

#include <vector>

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Timers
{
class TimerManager;
}

namespace Zoravel::Game::DailyReward
{

class IDailyBonusReward;

// Picks the daily reward flow the remote settings name, once per scene, and lets it show or
// hide its tab every second of game time.
class DailyBonusRewardSelector final : public Di::IInitializable
{
public:
    static constexpr float TickSeconds = 1.0f;

    using Interfaces = Di::Implements<Di::IInitializable>;
    using Inject = Di::Deps<Kestrix::Util::IServerSettings&, std::vector<IDailyBonusReward*>, Timers::TimerManager&>;
    DailyBonusRewardSelector(Kestrix::Util::IServerSettings& serverSettings,
                             std::vector<IDailyBonusReward*> rewards, Timers::TimerManager& timers);

    void Initialize() override;
    // The chosen flow; null only when none is bound.
    IDailyBonusReward* Chosen() const { return chosen_; }

private:
    IDailyBonusReward* chosen_ = nullptr;
    Timers::TimerManager& timers_;
    Timers::Timer timer_;
};

} // namespace Zoravel::Game::DailyReward
