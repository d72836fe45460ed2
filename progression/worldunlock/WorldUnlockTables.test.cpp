/*
 * Tests the per-world tables of the unlock feature: merge points, experience levels and gem
 * prices. Remote texts are pushed through the settings, and the tests check which table results,
 * which signals fire and which errors are logged. The expected values come from one small world
 * set, the built-in texts and the text a test sends. Forget separates the phases of a test, so
 * that later checks count only what happened after it.
 */
#include "progression/worldunlock/ExperienceLevelRequirements.h"
#include "progression/worldunlock/MergePointRequirements.h"
#include "progression/worldunlock/WorldUnlockFixture.test.h"
#include "progression/worldunlock/WorldUnlockGemCostCalculator.h"

#include <gtest/gtest.h>

#include <map>

namespace Zoravel::WorldUnlock
{
namespace
{

using Game::WorldId;
using Testing::World;
using Requirements = std::map<WorldId, std::int64_t>;

// The world data: two regular worlds, Christmas (id 4) and the house pets (id 5), which the
// built-in texts do not name.
const Data::WorldSet Worlds = Testing::MakeWorldSet({
    {WorldId::World1, 100, 3, 30, 6},
    {WorldId::World2, 200, 4, 40, 8},
    {WorldId::Christmas, 50, 5, 50, 10},
    {WorldId::World5HousePets, 300, 6, 600, 300},
});

// The merge-point table after the built-in text "0:500,1:500,2:10000,3:10000,4:10000".
const Requirements BuiltInMergePoints{{WorldId::World1, 500},      {WorldId::World2, 500},
                                      {WorldId::World3, 10000},    {WorldId::World4, 10000},
                                      {WorldId::Christmas, 10000}, {WorldId::World5HousePets, 300}};

// The services are built but not initialized: a test starts just those it needs, and the others
// add no signals or errors to its checks.
class Tables : public Testing::WorldUnlockBase, public ::testing::Test
{
protected:
    MergePointRequirements mergePoints{settings(), Worlds, signals};
    ExperienceLevelRequirements levels{settings(), Worlds, signals};
    WorldUnlockGemCostCalculator prices{settings(), Worlds, signals};
};

TEST_F(Tables, TheBuiltInTextsOverrideTheWorldDataOfTheWorldsTheyName)
{
    mergePoints.Initialize();
    levels.Initialize();
    // World3 and World4 are in the table although the world set lacks them, so a text can add
    // worlds. World5HousePets, which the text leaves out, keeps the 300 of its row.
    EXPECT_EQ(mergePoints.Requirements(), BuiltInMergePoints);
    // The 6 of World5HousePets is again from its row in the world data, here the value after the
    // merge points.
    EXPECT_EQ(levels.Requirements(), (Requirements{{WorldId::World1, 20},
                                                   {WorldId::World2, 20},
                                                   {WorldId::World3, 20},
                                                   {WorldId::World4, 20},
                                                   {WorldId::Christmas, 20},
                                                   {WorldId::World5HousePets, 6}}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(Tables, ARemoteTextReplacesTheTableOnlyWhenItParsesWholeAndChangesSomething)
{
    struct Case
    {
        const char* text;
        Requirements table; // empty: the table in force stays
        const char* error;  // nullptr: none
    };
    // Blanks around a number and a plus sign pass, as in " 1 : +20", while a blank inside it,
    // hexadecimal and exponent forms fail. "0:1:9" uses the 1 and ignores the 9, and in "0:7,0:8"
    // the last item wins. Negative values pass, and 9000000000 needs more than 32 bits. World3 and
    // World4 vanish from the changed tables, since only the built-in text named them.
    const Case cases[] = {
        {"", {}, "Could not parse world id "},
        {"0:1,9:100", {}, "Could not parse world id 9"}, // nothing of a failed parse applies
        {"0:1,x:100", {}, "Could not parse world id x"},
        {"0:1,1", {}, "World unlock requirement without a value: 1"},
        {"0:1,1:", {}, "Could not parse requirement value "},
        {"0:0x10", {}, "Could not parse requirement value 0x10"},
        {"0:1e3", {}, "Could not parse requirement value 1e3"},
        {"0:1 0", {}, "Could not parse requirement value 1 0"},
        {"0:500,1:500,2:10000,3:10000,4:10000", {}, nullptr}, // the same values: no change
        // Every parse starts from the world data: unnamed worlds return to it.
        {" 1 : +20",
         {{WorldId::World1, 100},
          {WorldId::World2, 20},
          {WorldId::Christmas, 50},
          {WorldId::World5HousePets, 300}},
         nullptr},
        {"0:1:9",
         {{WorldId::World1, 1},
          {WorldId::World2, 200},
          {WorldId::Christmas, 50},
          {WorldId::World5HousePets, 300}},
         nullptr},
        {"0:7,0:8",
         {{WorldId::World1, 8},
          {WorldId::World2, 200},
          {WorldId::Christmas, 50},
          {WorldId::World5HousePets, 300}},
         nullptr},
        {"0:-5,5:9000000000",
         {{WorldId::World1, -5},
          {WorldId::World2, 200},
          {WorldId::Christmas, 50},
          {WorldId::World5HousePets, 9000000000}},
         nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Each case gets a new table that starts from the built-in values, because the case before
        // it ends by sending that text again.
        MergePointRequirements table{settings(), Worlds, signals};
        table.Initialize();
        // Drops what Initialize itself caused, so that the count below belongs to the case's text
        // alone.
        Forget();
        remote->SetAndActivate({{"WorldMergePointsRequired", c.text}});
        const bool changes = !c.table.empty();
        EXPECT_EQ(table.Requirements(), changes ? c.table : BuiltInMergePoints);
        EXPECT_EQ(Fired("CriteriaChanged"), changes ? 1 : 0);
        EXPECT_EQ(Errors(), c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
        // Disposed before the built-in text returns, so this table does not react to it; the next
        // one reads it in Initialize.
        table.Dispose();
        remote->SetAndActivate({{"WorldMergePointsRequired", "0:500,1:500,2:10000,3:10000,4:10000"}});
    }
}

TEST_F(Tables, ADisposedTableHearsNoMoreUpdates)
{
    mergePoints.Initialize();
    mergePoints.Dispose();
    Forget();
    // A live table would answer both texts, the first with a change and a signal, the second with
    // a parse error.
    remote->SetAndActivate({{"WorldMergePointsRequired", "0:1"}});
    remote->SetAndActivate({{"WorldMergePointsRequired", "oops"}});
    EXPECT_EQ(mergePoints.Requirements(), BuiltInMergePoints);
    EXPECT_TRUE(probe.fired.empty());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(Tables, PricesFallInFourStepsWithTheProgress)
{
    prices.Initialize();
    // World1 now spans 100 to 20, so each quarter of the way takes off 20. World2 gets 7 and 2 to
    // show the truncation, and Christmas a reversed pair.
    remote->SetAndActivate({{"WorldGemCosts", "0:100:20,1:7:2,4:10:30"}});
    struct Case
    {
        std::int64_t current;
        std::int64_t target;
        WorldId world;
        int price;
    };
    // 899 and 900 of 1000 lie on either side of the last bound: 900/1000 in single precision
    // equals 0.9f, and the strict test sends it on to the lowest price. World5HousePets at half
    // way costs 600 - 300 x 0.5 = 450.
    const Case cases[] = {
        {0, 100, WorldId::World1, 100},
        {-5, 100, WorldId::World1, 100},
        {24, 100, WorldId::World1, 100},
        {25, 100, WorldId::World1, 80}, // exactly 25 %: the tests are strict "less than"
        {50, 100, WorldId::World1, 60},
        {75, 100, WorldId::World1, 40},
        {899, 1000, WorldId::World1, 40},
        {900, 1000, WorldId::World1, 20},
        {5000, 1000, WorldId::World1, 20},
        {5, 0, WorldId::World1, 20}, // an infinite ratio
        {0, 0, WorldId::World1, 20}, // no number at all
        {3, 10, WorldId::World2, 6}, // 7 - truncate(5 x 0.25)
        {8, 10, WorldId::World2, 4}, // 7 - truncate(5 x 0.75)
        // A lowest price above the initial one: the price rises with the progress.
        {0, 10, WorldId::Christmas, 10},
        {5, 10, WorldId::Christmas, 20},
        {9, 10, WorldId::Christmas, 30},
        // Worlds the text leaves out keep their world data.
        {5, 10, WorldId::World5HousePets, 450},
        // A world the set lacks has no price.
        {0, 10, WorldId::World3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(prices.GetGemCost(c.current, c.target, c.world), c.price)
            << c.current << "/" << c.target << " of " << Engine::EnumToString(c.world);
    // The entry holds the pair from the text, not the 40 and 8 of the world data.
    EXPECT_EQ(prices.GetGemCostEntry(WorldId::World2), (WorldUnlockGemCostCalculator::GemCostEntry{7, 2}));
}

TEST_F(Tables, APriceTextThatDoesNotParseWholeKeepsThePricesInForce)
{
    prices.Initialize();
    // Puts World1 at 100 and 20, unlike the 30 and 6 of its world data, so that a kept table can
    // be told from one rebuilt from that data.
    remote->SetAndActivate({{"WorldGemCosts", "0:100:20"}});
    Forget();
    struct Case
    {
        const char* text;
        const char* error;
    };
    // In "0:1:1,9:1:1" the first item is valid, yet its prices must not show, as the second one
    // fails. 99999999999 is too large for a 32-bit price. One error is expected per bad text,
    // because the parse stops at the first one.
    const Case cases[] = {
        {"", "Could not parse world id "},
        {"0:1:1,9:1:1", "Could not parse world id 9"},
        {"0:25", "World gem cost without two prices: 0:25"},
        {"0:a:5", "Could not parse costs a, 5"},
        {"0:5:99999999999", "Could not parse costs 5, 99999999999"},
        {"0:100:20", nullptr}, // the same prices: no change
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        remote->SetAndActivate({{"WorldGemCosts", c.text}});
        EXPECT_EQ(prices.GetGemCostEntry(WorldId::World1),
                  (WorldUnlockGemCostCalculator::GemCostEntry{100, 20}));
        // No text in this loop names World2, so it stays at its world data throughout.
        EXPECT_EQ(prices.GetGemCostEntry(WorldId::World2),
                  (WorldUnlockGemCostCalculator::GemCostEntry{40, 8}));
        // Holds for the last case too: a text that parses but gives equal prices fires nothing.
        EXPECT_TRUE(probe.fired.empty());
        EXPECT_EQ(Errors(), c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
        // One calculator serves the whole loop, so without this the errors of earlier cases would
        // add up.
        Forget();
    }
    // Naming only World2 sends World1 back from 100 and 20 to its world data. Two entries change,
    // yet one signal covers the whole table.
    remote->SetAndActivate({{"WorldGemCosts", "1:9:3"}});
    EXPECT_EQ(prices.GetGemCostEntry(WorldId::World1), (WorldUnlockGemCostCalculator::GemCostEntry{30, 6}));
    EXPECT_EQ(Fired("CriteriaChanged"), 1);

    prices.Dispose();
    remote->SetAndActivate({{"WorldGemCosts", "oops"}});
    EXPECT_TRUE(Errors().empty()) << "a disposed calculator hears no more updates";
}

} // namespace
} // namespace Zoravel::WorldUnlock
