/*
 * Checks which rule the holder activates for saved and remote values, and when it writes the
 * choice. The recording rules append their calls to a log, so the tests compare the order of calls
 * as well as the outcome. SetAndActivate stands for the remote settings arriving: called before
 * Initialize it makes them ready, called after it triggers the update the holder waits for.
 */
#include "progression/worldunlock/ActiveWorldUnlockStrategy.h"

#include "progression/worldunlock/WorldUnlockFixture.test.h"

#include <gtest/gtest.h>

namespace Zoravel::WorldUnlock
{
namespace
{

using Log = std::vector<std::string>;

// The holder over two recording rules, bound as the scenes bind them: the experience-level rule
// first.
class Holder : public Testing::WorldUnlockBase, public ::testing::Test
{
protected:
    // Members are built in the order of declaration: the rules take the log and the holder takes
    // the rules, so this order must stay.
    Log log;
    Testing::RecordingRule level{WorldUnlockStrategyType::ExperienceLevel, "Level", log};
    Testing::RecordingRule mergePoints{WorldUnlockStrategyType::MergePoint, "MergePoints", log};
    ActiveWorldUnlockStrategy holder{settings(), {&level, &mergePoints}, signals, saves};

    // Every rule deactivated, in binding order, then the chosen one activated.
    static Log ActivationOf(const std::string& name)
    {
        return {"Level.Deactivate", "MergePoints.Deactivate", name + ".Activate"};
    }
};

TEST_F(Holder, AFirstRunChoosesAtTheFirstSettingsUpdateSavesTheChoiceAndKeepsIt)
{
    holder.Initialize();
    EXPECT_EQ(holder.Get(), nullptr) << "no rule before the remote settings are ready";
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Fired("CriteriaChanged"), 0);

    remote->SetAndActivate({{"WorldUnlockStrategyType", "ExperienceLevel"}});
    EXPECT_EQ(holder.Get(), &level);
    EXPECT_EQ(saves.settings.WorldUnlockStrategy, WorldUnlockStrategyType::ExperienceLevel);
    // The default written first is replaced in memory before the save, so one save is enough.
    EXPECT_EQ(saves.forcedSaves, 1);
    EXPECT_EQ(log, ActivationOf("Level"));
    EXPECT_EQ(Fired("CriteriaChanged"), 1);

    // The choice is made once per install: a later remote change does nothing.
    remote->SetAndActivate({{"WorldUnlockStrategyType", "MergePoint"}});
    // The holder dropped its subscription at the first update, so the rule, the log and both
    // counts stay as they were.
    EXPECT_EQ(holder.Get(), &level);
    EXPECT_EQ(log, ActivationOf("Level"));
    EXPECT_EQ(saves.forcedSaves, 1);
    EXPECT_EQ(Fired("CriteriaChanged"), 1);
}

TEST_F(Holder, TheSavedChoiceOutlivesARemoteChange)
{
    // The settings are ready and name the other rule, so only the saved value can lead to Level.
    remote->SetAndActivate({{"WorldUnlockStrategyType", "MergePoint"}});
    saves.settings.WorldUnlockStrategy = WorldUnlockStrategyType::ExperienceLevel;
    holder.Initialize();
    EXPECT_EQ(holder.Get(), &level);
    EXPECT_EQ(log, ActivationOf("Level"));
    // Following a saved choice writes nothing.
    EXPECT_EQ(saves.forcedSaves, 0);
    EXPECT_EQ(Fired("CriteriaChanged"), 1);
}

TEST_F(Holder, ARemoteValueWithoutARuleIsLoggedAndServedByTheMergePointRule)
{
    struct Case
    {
        const char* remote;
        // The type left in the settings, which also decides the rule expected from Get.
        WorldUnlockStrategyType chosen;
        const char* error; // nullptr: a rule exists, and the choice is written at once
    };
    // Numbers are read as enum values: "2" gives ExperienceLevel, while "0" parses to None, has no
    // rule and is reported by that name. Letter case counts, so "experiencelevel" does not parse
    // and the error repeats the text as it came.
    const Case cases[] = {
        {"MergePoint", WorldUnlockStrategyType::MergePoint, nullptr},
        {"ExperienceLevel", WorldUnlockStrategyType::ExperienceLevel, nullptr},
        {"2", WorldUnlockStrategyType::ExperienceLevel, nullptr},
        {"None", WorldUnlockStrategyType::MergePoint, "Unlock strategy None does not exist"},
        {"0", WorldUnlockStrategyType::MergePoint, "Unlock strategy None does not exist"},
        {"5", WorldUnlockStrategyType::MergePoint, "Unlock strategy 5 does not exist"},
        {"experiencelevel", WorldUnlockStrategyType::MergePoint,
         "Unlock strategy experiencelevel does not exist"},
        {"Bogus", WorldUnlockStrategyType::MergePoint, "Unlock strategy Bogus does not exist"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.remote);
        Log rules;
        Testing::RecordingRule byLevel{WorldUnlockStrategyType::ExperienceLevel, "Level", rules};
        Testing::RecordingRule byMergePoints{WorldUnlockStrategyType::MergePoint, "MergePoints", rules};
        // Fresh records for each row: a choice saved by an earlier row would be followed and the
        // remote value not read.
        Kestrix::Testing::RecordingSaveManager records;
        ActiveWorldUnlockStrategy chooser{settings(), {&byLevel, &byMergePoints}, signals, records};
        // Ready before Initialize, so the choice falls inside that call. The fixture's own holder
        // was not initialized here and does not react.
        remote->SetAndActivate({{"WorldUnlockStrategyType", c.remote}});
        // Without this, signals and errors from earlier rows would count towards this one.
        Forget();
        chooser.Initialize();

        const bool found = c.error == nullptr;
        EXPECT_EQ(chooser.Get(), c.chosen == WorldUnlockStrategyType::MergePoint
                                     ? static_cast<IWorldUnlockStrategy*>(&byMergePoints)
                                     : &byLevel);
        EXPECT_EQ(records.settings.WorldUnlockStrategy, c.chosen) << "in memory at least";
        EXPECT_EQ(records.forcedSaves, found ? 1 : 0) << "a fallback goes with the next save";
        EXPECT_EQ(Errors(), found ? Log{} : Log{c.error});
        EXPECT_EQ(Fired("CriteriaChanged"), 1);
        chooser.Dispose();
    }
}

TEST_F(Holder, TheSceneEndDeactivatesTheRuleAndDropsTheWaitForSettings)
{
    holder.Initialize();
    // Ends the scene while the holder still waits: no rule is active, so none is deactivated and
    // the log stays empty.
    holder.Dispose();
    // A subscription left over would choose Level here. The call also makes the settings ready for
    // the second holder.
    remote->SetAndActivate({{"WorldUnlockStrategyType", "ExperienceLevel"}});
    EXPECT_EQ(holder.Get(), nullptr);
    EXPECT_TRUE(log.empty()) << "nothing runs after the scene's end";

    Log rules;
    Testing::RecordingRule byLevel{WorldUnlockStrategyType::ExperienceLevel, "Level", rules};
    Testing::RecordingRule byMergePoints{WorldUnlockStrategyType::MergePoint, "MergePoints", rules};
    // The shared records still hold no choice, so this holder takes ExperienceLevel from the ready
    // settings.
    ActiveWorldUnlockStrategy active{settings(), {&byLevel, &byMergePoints}, signals, saves};
    active.Initialize();
    // Drops the entries of the activation, leaving just what Dispose adds.
    rules.clear();
    active.Dispose();
    // Unlike Activate, Dispose deactivates the active rule alone, so MergePoints does not appear.
    EXPECT_EQ(rules, Log{"Level.Deactivate"}) << "the rule the remote settings chose";
    EXPECT_EQ(active.Get(), nullptr);
}

} // namespace
} // namespace Zoravel::WorldUnlock
