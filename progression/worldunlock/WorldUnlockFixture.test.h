#pragma once

#include "core/data/worlds/WorldSet.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/testing/SignalProbe.h"
#include "core/testing/TestRemoteSettings.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/LogType.h"
#include "platform/engine/Scene.h"
#include "platform/testing/Harness.h"
#include "progression/worldunlock/WorldUnlockSignals.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Zoravel::WorldUnlock::Testing
{

// One world of a test's world set.
struct World
{
    Game::WorldId id;
    int mergePoints = 0;
    int level = 0;
    int initialPrice = 0;
    int lowestPrice = 0;
};

inline Data::WorldSet MakeWorldSet(const std::vector<World>& worlds)
{
    Data::WorldSet set;
    for (const World& world : worlds)
    {
        Data::WorldData data;
        data.WorldId = world.id;
        data.MergePointsRequired = world.mergePoints;
        data.ExperiencePointUnlockRequirement.Level = world.level;
        data.InitialGemPrice = world.initialPrice;
        data.LowestGemPrice = world.lowestPrice;
        set.Worlds.push_back(data);
    }
    return set;
}

// What the world-unlock services of a scene stand on: a headless runtime with the real remote
// settings over a scripted configuration, the scene's bus with the three unlock signals declared
// as the run declares them, the player records in memory and a probe on the signals.
class WorldUnlockBase
{
public:
    WorldUnlockBase()
    {
        harness.RegisterScene("Run", 0, [](Engine::Scene&) {});
        harness.LoadScene("Run");
        remote = std::make_unique<Kestrix::Testing::TestRemoteSettings>(harness);
        signals.Declare<Commands::WorldUnlockSignal>();
        signals.Declare<Commands::WorldGemCostChangedSignal>();
        signals.Declare<Commands::WorldUnlockCriteriaChangedSignal>().OptionalSubscriber();
        probe.Record<Commands::WorldUnlockCriteriaChangedSignal>("CriteriaChanged");
        probe.Record<Commands::WorldGemCostChangedSignal>("GemCostChanged");
    }

    Kestrix::Util::IServerSettings& settings() { return remote->settings(); }

    std::vector<std::string> Errors() const { return harness.Messages(Engine::LogType::Error); }
    long Fired(const std::string& name) const
    {
        return std::count(probe.fired.begin(), probe.fired.end(), name);
    }
    void Forget()
    {
        harness.ClearLogs();
        probe.fired.clear();
    }

    Engine::Testing::Harness harness;
    std::unique_ptr<Kestrix::Testing::TestRemoteSettings> remote;
    Kestrix::Testing::RecordingSaveManager saves;
    Di::SignalBus signals;
    Kestrix::Testing::SignalProbe probe{signals};
};

} // namespace Zoravel::WorldUnlock::Testing
