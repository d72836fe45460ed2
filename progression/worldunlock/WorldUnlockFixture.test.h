#pragma once

#include "board/economy/IExperienceTracker.h"
#include "board/economy/StubExperienceTracker.test.h"
#include "board/worlds/IWorldSelectorView.h"
#include "board/worlds/INewBiomePopup.h"
#include "core/data/RequirementData.h"
#include "core/data/worlds/WorldSet.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/testing/SignalProbe.h"
#include "core/testing/TestRemoteSettings.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LogType.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Text.h"
#include "progression/worldunlock/IWorldUnlockStrategy.h"
#include "progression/worldunlock/WorldUnlockSignals.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zoravel::WorldUnlock::Testing
{

// One world of a test's world set.
struct World
{
    Game::WorldId id;
    // Zero is the default, so a test names just the values it depends on.
    int mergePoints = 0;
    int level = 0;
    int initialPrice = 0;
    int lowestPrice = 0;
};

// Keeps the order of the list, so tests can reach a world in the result by its index. Fields not
// set here keep the defaults of WorldData.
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

// A rule that records what it is asked, by its name, into a log the test shares among rules.
class RecordingRule final : public IWorldUnlockStrategy
{
public:
    RecordingRule(WorldUnlockStrategyType type, std::string name, std::vector<std::string>& log)
        : type_(type), name_(std::move(name)), log_(log)
    {
    }

    // Optional; lets a test look at the state at the very moment the rule is asked to complete an
    // unlock.
    std::function<void(const Commands::WorldUnlockSignal&)> onCompleteUnlock;

    WorldUnlockStrategyType UnlockType() const override { return type_; }
    // The table stays empty, since nothing in this class fills it.
    const std::map<Game::WorldId, std::int64_t>& Requirements() const override { return requirements_; }
    void Activate() override { log_.push_back(name_ + ".Activate"); }
    void Deactivate() override { log_.push_back(name_ + ".Deactivate"); }
    void CompleteUnlock(const Commands::WorldUnlockSignal& signal) override
    {
        log_.push_back(name_ + ".CompleteUnlock");
        if (onCompleteUnlock)
            onCompleteUnlock(signal);
    }
    // Leaves the three output arguments as the caller set them.
    void GetProgress(const Data::WorldData&, std::int64_t&, std::int64_t&, std::string&) override {}
    bool IsUnlockInProgress(Game::WorldId) const override { return false; }
    int GetGemCost(const Data::WorldData&) override { return 0; }
    Data::RequirementData GetRequirementData(const Data::WorldData&) const override { return {}; }

private:
    WorldUnlockStrategyType type_;
    std::string name_;
    // The log belongs to the test and must outlive the rule. Sharing it among rules shows their
    // calls in one common order.
    std::vector<std::string>& log_;
    std::map<Game::WorldId, std::int64_t> requirements_;
};

class RecordingNewBiomePopup final : public Views::INewBiomePopup
{
public:
    std::vector<Game::WorldId> shown;
    // Runs after the world is added to shown, so a hook can already find it there.
    std::function<void()> onShow;
    void ShowUnlock(Game::WorldId world) override
    {
        shown.push_back(world);
        if (onShow)
            onShow();
    }
};

// The experience of the current world, raising level-ups when told.
using FakeExperienceTracker = Game::Tests::StubExperienceTracker;

// The world selector as the unlock rules and commands drive it: a redraw only tells its listeners.
class FakeWorldSelector final : public Views::IWorldSelectorView
{
public:
    void QueueForDisplay() override {}
    void Refresh() override { onRefresh_.Invoke(*this); }
    Engine::Sink<Views::IWorldSelectorView&> OnRefresh() override { return onRefresh_; }
    Engine::GameObject* mergePointPanel() const override { return MergePointPanel.Get(); }
    Engine::UI::Text* mergePointCount() const override { return MergePointCount.Get(); }

    // Filled in by WorldUnlockBase once the scene exists.
    Engine::Ref<Engine::GameObject> MergePointPanel;
    Engine::Ref<Engine::UI::Text> MergePointCount;

private:
    Engine::Event<Views::IWorldSelectorView&> onRefresh_;
};

// What the world-unlock services of a scene stand on: a headless runtime with the real remote
// settings over a scripted configuration, the scene's bus with the three unlock signals declared
// as the run declares them, the player records in memory and a probe on the signals.
class WorldUnlockBase
{
public:
    WorldUnlockBase()
    {
        harness.RegisterScene("Run", 0, [](Engine::Scene&) {});
        // The scene has to be loaded before activeScene() can supply the selector's objects below.
        harness.LoadScene("Run");
        remote = std::make_unique<Kestrix::Testing::TestRemoteSettings>(harness);
        signals.Declare<Commands::WorldUnlockSignal>();
        signals.Declare<Commands::WorldGemCostChangedSignal>();
        signals.Declare<Commands::WorldUnlockCriteriaChangedSignal>().OptionalSubscriber();
        probe.Record<Commands::WorldUnlockCriteriaChangedSignal>("CriteriaChanged");
        probe.Record<Commands::WorldGemCostChangedSignal>("GemCostChanged");
        // An unlock is recorded twice: its name goes into the probe's list, and a copy of the
        // signal into unlocks, so tests can also check its target and reason.
        probe.Record<Commands::WorldUnlockSignal>("Unlock", [this](const Commands::WorldUnlockSignal& signal)
                                                  { unlocks.push_back(signal); });
        Engine::GameObject& selectorObject = harness.activeScene().CreateGameObject("WorldSelectorView");
        selector = &fakeSelector;
        selector->MergePointPanel = selectorObject.CreateChild("MergePointPanel");
        // Starts hidden, so a test can tell that a redraw has shown it.
        selector->MergePointPanel->SetActive(false);
        selector->MergePointCount =
            selectorObject.CreateChild("MergePointCount").AddComponent<Engine::UI::Text>();
    }

    Kestrix::Util::IServerSettings& settings() { return remote->settings(); }

    std::vector<std::string> Errors() const { return harness.Messages(Engine::LogType::Error); }
    long Fired(const std::string& name) const
    {
        // Counts exact matches of the names given to the probe above, such as "GemCostChanged"; a
        // misspelt name simply counts 0.
        return std::count(probe.fired.begin(), probe.fired.end(), name);
    }
    // Clears logs and signal names but keeps unlocks, so a test that needs an empty list must
    // begin without any.
    void Forget()
    {
        harness.ClearLogs();
        probe.fired.clear();
    }

    // The order of these members matters: remote is built on the harness and probe on signals, and
    // destruction runs in reverse, so each user goes before what it uses.
    Engine::Testing::Harness harness;
    std::unique_ptr<Kestrix::Testing::TestRemoteSettings> remote;
    Kestrix::Testing::RecordingSaveManager saves;
    Di::SignalBus signals;
    Kestrix::Testing::SignalProbe probe{signals};
    std::vector<Commands::WorldUnlockSignal> unlocks;
    FakeWorldSelector fakeSelector;
    // Points at fakeSelector, which this class owns; null until the constructor body sets it.
    FakeWorldSelector* selector = nullptr;
};

} // namespace Zoravel::WorldUnlock::Testing
