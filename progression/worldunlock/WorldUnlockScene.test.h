/*
 * Wires the requirement tables, the price calculator, both unlock rules, their holder and the
 * unlock command into one object that tests can start and stop like a scene. The services share
 * the settings, signals and saves of the base class. Fields are built in declaration order and
 * take references to earlier ones, so their order is part of the wiring. Start and Stop walk the
 * services in the same order, and Reasons and Unlocked read back the unlocks recorded meanwhile.
 */
#pragma once

#include "core/save/NotificationsData.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "platform/timer/TimerManager.h"
#include "progression/requirements/RequirementProcessors.h"
#include "progression/worldunlock/ActiveWorldUnlockStrategy.h"
#include "progression/worldunlock/ExperienceLevelRequirements.h"
#include "progression/worldunlock/ExperienceLevelUnlockStrategy.h"
#include "progression/worldunlock/MergePointRequirements.h"
#include "progression/worldunlock/MergePointWorldUnlockStrategy.h"
#include "progression/worldunlock/WorldUnlockCommand.h"
#include "progression/worldunlock/WorldUnlockFixture.test.h"
#include "progression/worldunlock/WorldUnlockGemCostCalculator.h"

namespace Zoravel::WorldUnlock::Testing
{

// The world-unlock services of one scene, real from the tables to the unlock command, over the
// given world set, started as the world scene orders them once Start is called: the command
// first, so that it hears an unlock that the rule's activation fires.
class WorldUnlockScene : public WorldUnlockBase
{
public:
    // The set is moved into a field because the price calculator keeps a reference to it, which a
    // temporary argument would not outlive.
    explicit WorldUnlockScene(Data::WorldSet worldSet) : worlds(std::move(worldSet)) {}
    // The destructor body runs before the fields are destroyed, so the services are disposed while
    // everything they refer to still exists.
    ~WorldUnlockScene() { Stop(); }

    void Start()
    {
        command.Initialize();
        gemCosts.Initialize();
        mergePointTable.Initialize();
        levelTable.Initialize();
        // Last, because the rules it holds were given the tables and prices that the lines above
        // fill.
        holder.Initialize();
        started_ = true;
    }
    // The scene's end, in binding order.
    void Stop()
    {
        // A test may stop the scene itself before the destructor does so again, or may never start
        // it; both make this call do nothing.
        if (!started_)
            return;
        started_ = false;
        command.Dispose();
        gemCosts.Dispose();
        mergePointTable.Dispose();
        levelTable.Dispose();
        holder.Dispose();
    }

    // Entry i here and entry i of Unlocked describe the same unlock, as both copy the recorded
    // list in order.
    std::vector<Commands::WorldUnlockSignal::UnlockReason> Reasons() const
    {
        std::vector<Commands::WorldUnlockSignal::UnlockReason> reasons;
        for (const auto& unlock : unlocks)
            reasons.push_back(unlock.Reason);
        return reasons;
    }
    std::vector<Game::WorldId> Unlocked() const
    {
        std::vector<Game::WorldId> worldsUnlocked;
        for (const auto& unlock : unlocks)
            worldsUnlocked.push_back(unlock.WorldId);
        return worldsUnlocked;
    }

    Data::WorldSet worlds;
    Kestrix::Localization::Tests::FakeTextProvider texts;
    Requirements::AnimalLevelRequirement animalLevel{saves, texts};
    Requirements::NoRequirementProcessor none{saves, texts};
    Requirements::PrestigeLevelRequirement prestige{saves, texts};
    Requirements::PurchaseRequirementProcessor purchase{saves, texts};
    Requirements::WorldUnlockRequirement worldUnlock{saves, texts};
    Requirements::XpLevelRequirement xpLevel{saves, texts};
    // Plain pointers to the fields above, without ownership; both rules get the same list.
    std::vector<Requirements::RequirementProcessor*> processors{&animalLevel, &none,        &prestige,
                                                                &purchase,    &worldUnlock, &xpLevel};
    Timers::TimerManager timers{harness.runtime()};
    FakeExperienceTracker experience;
    WorldUnlockGemCostCalculator gemCosts{settings(), worlds, signals};
    MergePointRequirements mergePointTable{settings(), worlds, signals};
    ExperienceLevelRequirements levelTable{settings(), worlds, signals};
    ExperienceLevelUnlockStrategy levelRule{saves,      signals,    levelTable, gemCosts,  worlds,
                                            processors, experience, texts,      settings()};
    MergePointWorldUnlockStrategy mergePointRule{saves,      signals,   mergePointTable, gemCosts, worlds,
                                                 processors, *selector, settings(),      timers};
    ActiveWorldUnlockStrategy holder{settings(), {&levelRule, &mergePointRule}, signals, saves};
    RecordingNewBiomePopup popup;
    Kestrix::Analytics::FakeAnalyticsProvider analytics;
    Kestrix::Data::NotificationsData notifications{saves};
    // Built last because its constructor takes the holder, although Start initializes it first.
    Commands::WorldUnlockCommand command{signals,   saves,         *selector, popup,
                                         analytics, notifications, holder,    worlds};

private:
    bool started_ = false;
};

} // namespace Zoravel::WorldUnlock::Testing
