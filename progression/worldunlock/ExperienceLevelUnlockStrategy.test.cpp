/*
 * Runs the experience-level rule inside the shared world-unlock scene and checks which worlds
 * open, in what order, with which signals, prices and labels. StartWith fills the remote settings
 * and the save before it starts the scene, because activation already runs a full pass over them.
 * LevelUpTo then plays a level-up in World1, and the tests read the recorded signals, errors and
 * popups. Several expectations depend on unlocks nesting: handling one signal runs the rule again
 * before the next signal is fired.
 */
#include "progression/worldunlock/ExperienceLevelUnlockStrategy.h"

#include "core/util/localization/StringTable.h"
#include "progression/worldunlock/WorldUnlockScene.test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Zoravel::WorldUnlock
{
namespace
{

using Data::RequirementType;
using Game::WorldId;
using Reason = Commands::WorldUnlockSignal::UnlockReason;

// Reads the game's own string file, so the label test checks real translations. Binary mode keeps
// the bytes as they are, and a file that cannot be opened gives Parse an empty text.
Kestrix::Localization::StringTable::Map ShippedTable(const char* language)
{
    std::ifstream in(std::filesystem::path(KX_ASSETS_DIR) / "Resources" / "Strings" /
                         (std::string(language) + ".txt"),
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return Kestrix::Localization::StringTable::Parse(text.str());
}

// The day world needs nothing; the night and the dinosaur worlds need a level in the day world,
// the sea world one in the night world; the house pets are sold only for gems.
Data::WorldSet LevelWorlds()
{
    Data::WorldSet set = Testing::MakeWorldSet({{WorldId::World1},
                                                {WorldId::World2},
                                                {WorldId::World3},
                                                {WorldId::World4},
                                                {WorldId::World5HousePets}});
    // Matched to the worlds by position, so the set may hold no more worlds than this array has
    // entries. World1 names itself, which has no effect because its type becomes None below.
    const WorldId prerequisites[] = {WorldId::World1, WorldId::World1, WorldId::World2, WorldId::World1,
                                     WorldId::World1};
    for (std::size_t i = 0; i < set.Worlds.size(); ++i)
    {
        set.Worlds[i].ExperiencePointUnlockRequirement.RequirementType = RequirementType::XpLevel;
        set.Worlds[i].ExperiencePointUnlockRequirement.WorldId = prerequisites[i];
    }
    set.Worlds[0].ExperiencePointUnlockRequirement.RequirementType = RequirementType::None;
    // With no requirement of its own, this world is held back purely by the exclusive list that
    // StartWith sets, which is what the activation test relies on.
    set.Worlds[4].ExperiencePointUnlockRequirement.RequirementType = RequirementType::None;
    // Names are needed just for World1 and World2, the two prerequisites whose labels are checked.
    set.Worlds[0].NameToken = "WORLD_NAME_DAY";
    set.Worlds[1].NameToken = "WORLD_NAME_NIGHT";
    return set;
}

class LevelRule : public Testing::WorldUnlockScene, public ::testing::Test
{
protected:
    LevelRule() : WorldUnlockScene(LevelWorlds())
    {
        saves.settings.WorldUnlockStrategy = WorldUnlockStrategyType::ExperienceLevel;
        saves.playerData.TutorialProgress = 6;
    }

    // The remote tables, the unlocked worlds and the day world's level, then the scene's start.
    void StartWith(const char* levels, std::vector<WorldId> unlocked, int dayLevel)
    {
        // The leading number in these tables is one less than the world's number: "1:20,2:1,3:30"
        // means level 20 for World2, level 1 for World3 and level 30 for World4.
        remote->SetAndActivate({{"AvailableWorlds", "World1,World2,World3,World4,World5HousePets"},
                                {"ExclusivelyPurchasableWorlds", "World5HousePets"},
                                {"WorldExperienceLevelRequired", levels},
                                {"WorldGemCosts", "1:25:5,2:250:50,3:250:50"}});
        saves.settings.UnlockedWorlds = std::move(unlocked);
        saves.settings.ExperienceLevel[WorldId::World1] = dayLevel;
        Start();
    }
    void LevelUpTo(int level)
    {
        // The save is written before the event is raised, because the rule takes the level from
        // the save and not from the event's argument.
        saves.settings.ExperienceLevel[WorldId::World1] = level;
        experience.levelUp.Invoke(level);
    }
    const Data::WorldData& Data(WorldId world) const { return *worlds.GetData(world); }
};

TEST_F(LevelRule, AWorldThatNeedsNothingUnlocksAtActivation)
{
    StartWith("1:20,2:20,3:30", {}, 1);
    EXPECT_EQ(holder.Get(), &levelRule);
    EXPECT_EQ(Unlocked(), std::vector<WorldId>{WorldId::World1}) << "the gem-only house pets stay locked";
    EXPECT_EQ(Reasons(), std::vector<Reason>{Reason::ExperienceLevel});
    // The rule leaves the merge-point target at its default, as levels have no such total.
    EXPECT_EQ(unlocks[0].MergePointTarget, 0);
    EXPECT_TRUE(unlocks[0].ShowNewBiomePopup);
    EXPECT_TRUE(levelRule.IsUnlockInProgress(WorldId::World2)) << "its prerequisite is unlocked now";
}

TEST_F(LevelRule, TheLevelUpToTheRequiredLevelUnlocksAndAWorldNeedingLevelOneFollowsInTheSameCall)
{
    // World3 needs level 1 in World2, so it can open the moment World2 does. World1 stands one
    // level short of the 20 that World2 needs.
    StartWith("1:20,2:1,3:30", {WorldId::World1}, 19);
    EXPECT_TRUE(levelRule.IsUnlockInProgress(WorldId::World2));
    EXPECT_FALSE(levelRule.IsUnlockInProgress(WorldId::World3)) << "its prerequisite is locked";
    // A world that is not in progress has never been priced, hence 0.
    EXPECT_EQ(levelRule.GetGemCost(Data(WorldId::World3)), 0);
    EXPECT_TRUE(unlocks.empty());

    LevelUpTo(20);
    // The outer pass notes World2 alone, since World3's prerequisite is still locked then. World3
    // is found by the nested pass that World2's unlock runs, so it is signalled once and nothing
    // is refused.
    EXPECT_EQ(Unlocked(), (std::vector<WorldId>{WorldId::World2, WorldId::World3}));
    EXPECT_EQ(Reasons(), (std::vector<Reason>{Reason::ExperienceLevel, Reason::ExperienceLevel}));
    EXPECT_EQ(saves.settings.UnlockedWorlds,
              (std::vector<WorldId>{WorldId::World1, WorldId::World2, WorldId::World3}));
    EXPECT_TRUE(Errors().empty());
    // The sea world is celebrated first: it unlocks inside the night world's unlock, before that
    // one's celebration.
    EXPECT_EQ(popup.shown, (std::vector<WorldId>{WorldId::World3, WorldId::World2}));
}

TEST_F(LevelRule, TwoWorldsOfOnePassUnlockOnceAndTheSecondSignalIsRefusedWithTheLog)
{
    // World2 and World4 both need level 20 in World1, so one pass notes both of them.
    StartWith("1:20,2:30,3:20", {WorldId::World1}, 19);
    LevelUpTo(20);
    // World2's unlock runs a nested pass that opens World4, then the outer pass fires the World4
    // it had noted earlier. That makes three signals but two unlocks, and so two analytics events.
    EXPECT_EQ(Unlocked(), (std::vector<WorldId>{WorldId::World2, WorldId::World4, WorldId::World4}));
    EXPECT_EQ(saves.settings.UnlockedWorlds,
              (std::vector<WorldId>{WorldId::World1, WorldId::World2, WorldId::World4}));
    EXPECT_EQ(Errors(), std::vector<std::string>{"World4 already unlocked"});
    EXPECT_EQ(analytics.events.size(), 2u);
}

TEST_F(LevelRule, TheTotalExperienceOfALevelAddsEachLevelsNeedInSinglePrecision)
{
    // Level 5 shows why each need is rounded by itself: 37 + 50 + 74 + 108 is 269, while rounding
    // the exact sum of 270.5 once would give 270. Levels up to 1 add nothing.
    const std::pair<int, std::int64_t> totals[] = {{-3, 0}, {0, 0},   {1, 0},      {2, 37},
                                                   {3, 87}, {5, 269}, {20, 13341}, {24, 23175}};
    for (const auto& [level, total] : totals)
        EXPECT_EQ(ExperienceLevelUnlockStrategy::GetTotalExperienceForLevel(level), total) << level;
}

TEST_F(LevelRule, ThePriceFollowsWholeLevelsFirstSilentlyThenWithOneSignalPerChange)
{
    // Level 20 needs 13341 points in all: 25 %, 50 % and 75 % of it are passed at levels 13, 16
    // and 19. The dinosaur world needs level 30 (45628 points): 25 % of it is passed at level 19
    // too, and its change is signalled in the same pass.
    StartWith("1:20,2:20,3:30", {WorldId::World1}, 12);
    EXPECT_EQ(levelRule.GetGemCost(Data(WorldId::World2)), 25);
    EXPECT_EQ(Fired("GemCostChanged"), 0);
    // Each step holds the level, World2's price and the running number of signals. Levels 15 and
    // 18 pass no new threshold, so price and count stay put. Level 19 adds two, one for World2 and
    // one for World4.
    const std::tuple<int, int, long> steps[] = {
        {13, 20, 1}, {15, 20, 1}, {16, 15, 2}, {18, 15, 2}, {19, 10, 4}};
    for (const auto& [level, price, changes] : steps)
    {
        LevelUpTo(level);
        EXPECT_EQ(levelRule.GetGemCost(Data(WorldId::World2)), price) << level;
        EXPECT_EQ(Fired("GemCostChanged"), changes) << level;
    }
    EXPECT_EQ(levelRule.GetGemCost(Data(WorldId::World4)), 200);
}

TEST_F(LevelRule, TheProgressLabelNamesThePrerequisiteWorldInThePlayersLanguage)
{
    // Replaced before the start, so the labels below come from the German table.
    texts = Kestrix::Localization::Tests::FakeTextProvider(ShippedTable("de"));
    StartWith("1:20,2:20,3:30", {WorldId::World1}, 7);
    std::int64_t current = 0;
    std::int64_t max = 0;
    std::string suffix;
    levelRule.GetProgress(Data(WorldId::World2), current, max, suffix);
    EXPECT_EQ(current, 7);
    EXPECT_EQ(max, 20);
    EXPECT_EQ(suffix, "Morgenlicht-Lichtung Stufe");
    // World2 is still locked here, which shows that progress can be asked for a world that is not
    // yet in progress.
    levelRule.GetProgress(Data(WorldId::World3), current, max, suffix);
    EXPECT_EQ(current, 0) << "the night world has no level yet";
    EXPECT_EQ(suffix, "Mondschein-Senke Stufe");
    EXPECT_EQ(levelRule.GetRequirementData(Data(WorldId::World3)).WorldId, WorldId::World2);
}

TEST_F(LevelRule, AfterTheSceneEndsALevelUpReachesNoRule)
{
    // One level short of the requirement, so the level-up below would unlock World2 if the rule
    // were still connected.
    StartWith("1:20,2:20,3:30", {WorldId::World1}, 19);
    Stop();
    LevelUpTo(20);
    EXPECT_TRUE(unlocks.empty());
    EXPECT_EQ(saves.settings.UnlockedWorlds, std::vector<WorldId>{WorldId::World1});
}

} // namespace
} // namespace Zoravel::WorldUnlock
