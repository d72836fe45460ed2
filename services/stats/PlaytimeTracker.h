#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"
#include "platform/timer/Timer.h"

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Timers
{
class TimerManager;
}

namespace Zoravel::Game
{

// Counts play time into both records: every 5 seconds of game time, so a paused app adds none.
class PlaytimeTracker final : public Di::IInitializable
{
public:
    static constexpr int IntervalSeconds = 5;

    using Interfaces = Di::Implements<Di::IInitializable>;
    using Inject = Di::Deps<Kestrix::SaveData::ISaveManager&, Timers::TimerManager&>;

    PlaytimeTracker(Kestrix::SaveData::ISaveManager& saveManager, Timers::TimerManager& timers)
        : saveManager_(saveManager), timers_(timers)
    {
    }

    void Initialize() override;

private:
    void AddPlayTime();

    Kestrix::SaveData::ISaveManager& saveManager_;
    Timers::TimerManager& timers_;
    Timers::Timer timer_;
};

} // namespace Zoravel::Game
