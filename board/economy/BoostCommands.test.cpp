/*
 * Fires the buy and use signals at commands built on BoostWorld, then reads the outcome from the
 * saved settings and the recorders. A purchase takes gems through the wallet and adds to the
 * inventory; a use takes from the inventory and adds to the running boosts, so both commands work
 * on the same saves.settings. Recorded lists are mostly compared with ElementsAre, which fixes
 * their order as well as their content.
 */
#include "board/celebrations/RecordingCelebrations.test.h"
#include "board/economy/ActiveBoosts.h"
#include "board/economy/BoostFixture.test.h"
#include "board/economy/BuyBoostCommand.h"
#include "board/economy/CurrencyTracker.h"
#include "board/economy/UseBoostCommand.h"
#include "core/analytics/FacebookWrapper.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/NoDynamicLinks.h"
#include "core/testing/TestRemoteSettings.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "platform/testing/FakeSocialSdk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Zoravel::Game::Tests
{
namespace
{

using Kestrix::Analytics::AnalyticsParameters;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The two boost commands over the records, the real wallet and the stand-in celebrations.
struct BoostCommandsTest : BoostWorld, ::testing::Test
{
    BoostCommandsTest()
    {
        texts.Set("NEW_BOOST", "New boost!");
        texts.Set("BOOST_ACTIVE", "Boost active!");
        texts.Set("NOTIFICATION_BOOST_EXPIRED_TITLE", "Boost over");
        texts.Set("NOTIFICATION_BOOST_EXPIRED_BODY", "Come back");
    }

    std::vector<std::string> EventNames() const
    {
        std::vector<std::string> names;
        for (const auto& event : analytics.events)
            names.push_back(event.name);
        return names;
    }
    // Takes the first event of that name, so a test that reports it twice must clear
    // analytics.events in between. An absent event gives empty parameters, which fail against a
    // filled list.
    AnalyticsParameters Parameters(const std::string& name) const
    {
        for (const auto& event : analytics.events)
            if (event.name == name)
                return event.parameters;
        return {};
    }

    Kestrix::Analytics::FakeAnalyticsProvider analytics;
    Kestrix::Localization::Tests::FakeTextProvider texts;
    RecordingShop shop;
    RecordingNotifications notifications;
    Commands::Tests::RecordingCelebrations celebrations;
    Kestrix::Testing::TestRemoteSettings remote{harness};
    Kestrix::Testing::NoDynamicLinks links;
    Engine::Testing::FakeSocialSdk sdk;
    Kestrix::Analytics::FacebookWrapper social{remote.settings(), analytics, links, sdk};
    // The wallet and the boosts go into the commands' constructors, so they must stay declared
    // above them. The saves and the declared signals come from a base class and are ready before
    // any member here is built.
    CurrencyTracker wallet{analytics, saves, signals};
    ActiveBoosts boosts{saves, gameData, signals, clock};
    Commands::BuyBoostCommand buy{signals, wallet, saves, shop, analytics, celebrations, texts, social};
    Commands::UseBoostCommand use{signals, saves, boosts, analytics, celebrations, texts, notifications};
};

TEST_F(BoostCommandsTest, ShortOfGemsTheGemShopOpensAndNothingElse)
{
    // The price is 5, so this balance is one gem short.
    saves.settings.GemBalance = 4;
    signals.Fire(Commands::BuyBoostSignal{Boost("5m2x")});
    EXPECT_THAT(shop.calls, ElementsAre("FilterGems", "QueueForDisplay"));
    EXPECT_THAT(saves.settings.BoostInventory, IsEmpty());
    EXPECT_EQ(saves.settings.GemBalance, 4);
    EXPECT_THAT(analytics.events, IsEmpty());
    EXPECT_THAT(celebrations.shown(), IsEmpty());
}

// Enough gems, or a price of 0: celebrated, in the inventory, paid for and reported.
TEST_F(BoostCommandsTest, ABoughtBoostIsCelebratedStoredPaidAndReported)
{
    struct Case
    {
        const char* boost;
        std::int64_t gems;
        const char* description;
        const char* debit;
    };
    // Each balance equals its price, so both purchases must end at 0: 5 - 5, then 0 - 0. The free
    // boost still reports a debit, of 0.
    const Case cases[] = {{"5m2x", 5, "2x 5m", "-5"}, {"free", 0, "4x 10m", "0"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.boost);
        saves.settings.GemBalance = c.gems;
        // Both cases share one fixture, so the lists compared exactly below must start empty each
        // time. Celebrations pile up and are read from the end; shop calls are checked once after
        // the loop.
        analytics.events.clear();
        probe.fired.clear();
        signals.Fire(Commands::BuyBoostSignal{Boost(c.boost)});

        ASSERT_FALSE(celebrations.shown().empty());
        const auto& shown = celebrations.shown().back();
        EXPECT_EQ(shown.title, "New boost!");
        EXPECT_EQ(shown.description, c.description);
        EXPECT_EQ(shown.icon, Boost(c.boost).Icon);
        EXPECT_TRUE(shown.autoDismiss);
        EXPECT_EQ(saves.settings.BoostInventory.at(c.boost).Qty, 1);
        EXPECT_EQ(saves.settings.GemBalance, 0);
        EXPECT_THAT(probe.fired, ElementsAre("UpdateInventory"));
        EXPECT_THAT(EventNames(), ElementsAre("GemDebit", "BuyBoost"));
        EXPECT_EQ(Parameters("GemDebit"),
                  (AnalyticsParameters{{"Reason", "BoostPurchase"}, {"Value", c.debit}}));
        EXPECT_EQ(Parameters("BuyBoost"), (AnalyticsParameters{{"Type", c.boost}}));
    }
    EXPECT_THAT(shop.calls, IsEmpty());
    EXPECT_GE(saves.Count(Kestrix::Testing::SaveCall::RequestSaveSettings), 2) << "the wallet's request";
}

TEST_F(BoostCommandsTest, AddingToTheInventoryCountsUpAndAsksForNoSave)
{
    // Called directly instead of by signal, so the price of 50 plays no part here. The second call
    // raises the same entry to 2.
    buy.AddBoostToInventory(Boost("1h3x"));
    buy.AddBoostToInventory(Boost("1h3x"));
    EXPECT_EQ(saves.settings.BoostInventory.at("1h3x"),
              (Kestrix::Data::BoostInventoryItem{Boost("1h3x"), 2}));
    EXPECT_THAT(probe.fired, ElementsAre("UpdateInventory", "UpdateInventory"));
    EXPECT_THAT(saves.calls, IsEmpty());
    buy.ShowBoostPurchase(Boost("1h3x"), false);
    EXPECT_FALSE(celebrations.shown().back().autoDismiss);
    EXPECT_EQ(celebrations.shown().back().description, "3x 1h");
}

// Using a boost starts it, celebrates it, schedules the notice of the first group's end and
// redraws the screen; using the last of a kind drops its entry, and using it again only logs.
TEST_F(BoostCommandsTest, UsingABoostStartsItUntilTheKindRunsOut)
{
    // At 10:00 the older 1h3x has 58 minutes left and the new 5m2x has 5, so the boost started
    // last is the first to end.
    Owned("5m2x", 1);
    Running("1h3x", At(9, 58)); // ends at 10:58, after the new boost's 10:05
    signals.Fire(Commands::UseBoostSignal{Boost("5m2x")});

    EXPECT_FALSE(saves.settings.BoostInventory.contains("5m2x"));
    // Multipliers of boosts running together add up: 3 + 2 gives 5, not 6.
    EXPECT_EQ(boosts.TotalMultiplier(), 5);
    ASSERT_EQ(celebrations.shown().size(), 1u);
    EXPECT_EQ(celebrations.shown()[0].title, "Boost active!");
    EXPECT_EQ(celebrations.shown()[0].description, "2x  +5m ");
    EXPECT_TRUE(celebrations.shown()[0].autoDismiss);
    ASSERT_EQ(notifications.scheduled.size(), 1u);
    EXPECT_EQ(notifications.scheduled[0].first.Identifier, "UseBoostBOOST_5m2x");
    EXPECT_EQ(notifications.scheduled[0].first.Title, "Boost over");
    EXPECT_EQ(notifications.scheduled[0].first.Body, "Come back");
    // The delay runs to the earlier end, 10:05 minus 10:00; the older boost would give 58 minutes.
    EXPECT_EQ(notifications.scheduled[0].second, Engine::TimeSpan::FromMinutes(5));
    EXPECT_THAT(probe.fired, ElementsAre("BoostsUsed", "UpdateActiveBoosts", "UpdateInventory"));
    EXPECT_THAT(EventNames(), ElementsAre("UseBoost"));
    EXPECT_EQ(Parameters("UseBoost"), (AnalyticsParameters{{"Type", "5m2x"}}));

    probe.fired.clear();
    signals.Fire(Commands::UseBoostSignal{Boost("5m2x")});
    // An entry with a count of 0 must be refused just like the missing entry above, hence the same
    // error twice.
    Owned("1h2x", 0);
    signals.Fire(Commands::UseBoostSignal{Boost("1h2x")});
    EXPECT_THAT(harness.Messages(Engine::LogType::Error),
                ElementsAre("No boost of this type available in inventory",
                            "No boost of this type available in inventory"));
    EXPECT_EQ(saves.settings.ActiveBoosts.size(), 2u);
    EXPECT_THAT(probe.fired, IsEmpty());
}

TEST_F(BoostCommandsTest, DisposedCommandsHearNoMore)
{
    buy.Dispose();
    use.Dispose();
    // With stock and gems at hand, either command would act if it still listened. If both did, the
    // purchase and the use would bring the count back to 1, so the empty ActiveBoosts list is the
    // check that catches that case.
    Owned("5m2x", 1);
    saves.settings.GemBalance = 100;
    signals.Fire(Commands::BuyBoostSignal{Boost("5m2x")});
    signals.Fire(Commands::UseBoostSignal{Boost("5m2x")});
    EXPECT_EQ(saves.settings.BoostInventory.at("5m2x").Qty, 1);
    EXPECT_THAT(saves.settings.ActiveBoosts, IsEmpty());
}

} // namespace
} // namespace Zoravel::Game::Tests
