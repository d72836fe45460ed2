/*
 * Tests the wallet against records in memory, checking both the amounts and the order in which
 * others hear of a change. WalletWorld wires a real signal bus to fake analytics and a recording
 * save manager. Its callbacks note how many events and save requests existed when they ran, and
 * the tests turn those counts into proof of the order. Tables of cases build a new world for each
 * row, so every count starts from zero.
 */
#include "board/economy/CurrencyTracker.h"

#include "board/achievements/AchievementSignals.h"
#include "board/grid/BoardFixture.test.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "platform/di/Container.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace Zoravel::Game::Tests
{
namespace
{

using Kestrix::Achievement::CurrencySpendSignal;
using Kestrix::Data::CurrencyType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Event = Kestrix::Analytics::FakeAnalyticsProvider::Event;

// Prepares the container's bus and declares the spend signal on it before any wallet can fire one.
Di::SignalBus& Bus(Di::Container& container)
{
    container.InstallSignalBus();
    container.DeclareSignal<CurrencySpendSignal>().OptionalSubscriber();
    return *container.signals();
}

// The wallet over records in memory, with what it tells the achievements and the listeners.
struct WalletWorld
{
    // Both callbacks capture this, so the world has to stay where it was built.
    WalletWorld()
    {
        spendConnection = signals.Subscribe<CurrencySpendSignal>(
            [this](const CurrencySpendSignal& spend)
            {
                spends.push_back(spend);
                // The achievements hear of a spend before anything else is told.
                eventsAtSpend = analytics.events.size();
            });
        balanceConnection = wallet.OnBalanceUpdated().Add(
            [this]
            {
                ++balanceEvents;
                // The listeners come last: the analytics and the save request are done by then.
                eventsAtBalance = analytics.events.size();
                // Adds both kinds of save request, so one check fits gem and heart changes alike.
                requestsAtBalance = saves.saveRequests + saves.settingsSaveRequests;
            });
    }

    Engine::Testing::Harness harness;
    Kestrix::Testing::RecordingSaveManager saves;
    Kestrix::Analytics::FakeAnalyticsProvider analytics;
    Di::Container container;
    // Initialised through the container, which must therefore be declared above it; the wallet in
    // turn needs the bus.
    Di::SignalBus& signals = Bus(container);
    CurrencyTracker wallet{analytics, saves, signals};
    std::vector<CurrencySpendSignal> spends;
    int balanceEvents = 0;
    // Empty until a spend arrives, which tells no spend at all apart from a spend heard before any
    // analytics event.
    std::optional<std::size_t> eventsAtSpend;
    std::size_t eventsAtBalance = 0;
    int requestsAtBalance = 0;
    // The connections come last, so they are destroyed before the counters and lists that their
    // callbacks write to.
    Engine::ScopedConnection spendConnection;
    Engine::ScopedConnection balanceConnection;
};

// Covers a zero change, a debit and a credit. Only the first two are spends, and all three are
// logged, saved and announced once.
TEST(CurrencyTracker, GemChangesReachTheAchievementsThenAnalyticsThenTheSaveThenTheListeners)
{
    struct Case
    {
        std::int64_t amount;
        GemRewardReason reason;
        Event event;
        std::vector<CurrencySpendSignal> spends;
    };
    const Case cases[] = {
        // Zero counts as a debit.
        {0, GemRewardReason::Debug, {"GemDebit", {{"Reason", "Debug"}, {"Value", "0"}}}, {{CurrencyType::Gems, 0}}},
        {-5,
         GemRewardReason::BoostPurchase,
         {"GemDebit", {{"Reason", "BoostPurchase"}, {"Value", "-5"}}},
         {{CurrencyType::Gems, 5}}},
        {12, GemRewardReason::LevelUp, {"GemCredit", {{"Reason", "LevelUp"}, {"Value", "12"}}}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.amount);
        WalletWorld w;
        w.saves.settings.GemBalance = 20;
        w.wallet.RewardGems(c.amount, c.reason);

        EXPECT_EQ(w.wallet.GemBalance(), 20 + c.amount);
        EXPECT_THAT(w.harness.Messages(Engine::LogType::Warning),
                    ElementsAre("Gem balance: " + std::to_string(20 + c.amount)));
        EXPECT_THAT(w.analytics.events, ElementsAre(c.event));
        EXPECT_EQ(w.spends, c.spends);
        if (!c.spends.empty())
        {
            // No analytics event existed when the spend was heard, so the signal went out first.
            EXPECT_EQ(w.eventsAtSpend, 0u);
        }
        EXPECT_EQ(w.saves.settingsSaveRequests, 1);
        EXPECT_EQ(w.saves.saveRequests, 0);
        EXPECT_EQ(w.balanceEvents, 1);
        // The event was already recorded when the listeners ran, and the next check shows the same
        // for the save request.
        EXPECT_EQ(w.eventsAtBalance, 1u);
        EXPECT_EQ(w.requestsAtBalance, 1);
    }
}

// Halves go to the even neighbour: 2.5 is reported as 2 and 3.5 as 4. A spend of 0.25 is still
// signalled, with an amount of 0.
TEST(CurrencyTracker, HeartChangesAreMirroredCountedAndTheirSpendsRoundedHalfToEven)
{
    struct Case
    {
        float amount;
        std::vector<CurrencySpendSignal> spends;
    };
    const Case cases[] = {
        {0.0f, {}}, // no change, but still mirrored, saved and announced
        {-2.5f, {{CurrencyType::Hearts, 2}}},
        {-3.5f, {{CurrencyType::Hearts, 4}}},
        {-0.25f, {{CurrencyType::Hearts, 0}}},
        {7.25f, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.amount);
        WalletWorld w;
        w.saves.playerData.CoinBalance = 100.0f;
        w.saves.playerData.IncrementalGrindCurrency = 10.0f;
        w.wallet.AddCoins(c.amount);

        // The balance takes the unrounded amount; rounding touches only the signal. These
        // fractions are exact in a float, so plain equality works.
        EXPECT_EQ(w.wallet.CoinBalance(), 100.0f + c.amount);
        // The whole map is compared, which also proves that no other world got an entry.
        EXPECT_EQ(w.saves.settings.CoinBalance, (std::map<WorldId, float>{{WorldId::World1, 100.0f + c.amount}}));
        EXPECT_EQ(w.saves.playerData.IncrementalGrindCurrency, 10.0f + c.amount);
        EXPECT_EQ(w.spends, c.spends);
        EXPECT_EQ(w.saves.saveRequests, 1);
        EXPECT_EQ(w.saves.settingsSaveRequests, 0);
        EXPECT_EQ(w.balanceEvents, 1);
        EXPECT_EQ(w.requestsAtBalance, 1);
        EXPECT_THAT(w.analytics.events, IsEmpty()); // hearts are not reported
    }
}

TEST(CurrencyTracker, MergePointsAreSavedWithTheSettingsAndAnnouncedOnly)
{
    WalletWorld w;
    w.saves.settings.MergePoints = 40;
    w.wallet.AddMergePoints(3);
    EXPECT_EQ(w.saves.settings.MergePoints, 43);
    EXPECT_EQ(w.saves.settingsSaveRequests, 1);
    EXPECT_EQ(w.balanceEvents, 1);
    EXPECT_THAT(w.analytics.events, IsEmpty());
    EXPECT_THAT(w.spends, IsEmpty());
}

// A price of 2.9 needs 3 gems on hand but takes 2, so 1 is left, and the analytics and the spend
// signal both say 2.
TEST(CurrencyTracker, GemPricesAreAffordedExactlyButSpentInWholeGems)
{
    const Data::CostData price{CurrencyType::Gems, 2.9f};
    WalletWorld w;
    w.saves.settings.GemBalance = 2;
    EXPECT_FALSE(w.wallet.CanAfford(price));
    w.saves.settings.GemBalance = 3;
    EXPECT_TRUE(w.wallet.CanAfford(price));

    w.wallet.SpendCurrency(price, GemRewardReason::GiftUpgrade);
    EXPECT_EQ(w.wallet.GemBalance(), 1);
    EXPECT_THAT(w.harness.Messages(Engine::LogType::Log), ElementsAre("Spending 2.9 Gems"));
    EXPECT_THAT(w.analytics.events, ElementsAre(Event{"GemDebit", {{"Reason", "GiftUpgrade"}, {"Value", "-2"}}}));
    EXPECT_EQ(w.spends, (std::vector<CurrencySpendSignal>{{CurrencyType::Gems, 2}}));
}

TEST(CurrencyTracker, HeartPricesGoThroughTheHeartBalance)
{
    WalletWorld w;
    w.saves.playerData.CoinBalance = 10.0f;
    EXPECT_TRUE(w.wallet.CanAfford({CurrencyType::Hearts, 10.0f}));
    // Goes just past the balance, to show that the limit lies at exactly 10.
    EXPECT_FALSE(w.wallet.CanAfford({CurrencyType::Hearts, 10.01f}));
    w.wallet.SpendCurrency({CurrencyType::Hearts, 4.5f}, GemRewardReason::AnimalStorePurchase);
    EXPECT_EQ(w.wallet.CoinBalance(), 5.5f);
    EXPECT_EQ(w.saves.settings.CoinBalance.at(WorldId::World1), 5.5f);
    // The signal rounds 4.5 to the even 4, while the balance above lost the full 4.5.
    EXPECT_EQ(w.spends, (std::vector<CurrencySpendSignal>{{CurrencyType::Hearts, 4}}));
}

TEST(CurrencyTracker, AnUnsupportedCurrencyIsRefusedWhenAffordedAndIgnoredWhenSpent)
{
    WalletWorld w;
    w.saves.settings.GemBalance = 50;
    w.saves.playerData.CoinBalance = 50.0f;
    // The value 7 matches neither supported currency. Both balances are well above the price, so a
    // refusal cannot come from a lack of funds.
    const Data::CostData strange{static_cast<CurrencyType>(7), 1.0f};
    try
    {
        w.wallet.CanAfford(strange);
        // Reached only if CanAfford returns, which would otherwise let the test pass without an
        // exception.
        ADD_FAILURE() << "no exception";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "Currency type 7 not supported");
    }
    w.wallet.SpendCurrency(strange, GemRewardReason::Debug);
    EXPECT_EQ(w.wallet.GemBalance(), 50);
    EXPECT_EQ(w.wallet.CoinBalance(), 50.0f);
    // An ignored spend does not notify the balance listeners either.
    EXPECT_EQ(w.balanceEvents, 0);
}

TEST(CurrencyTracker, AfterAWorldSwitchTheOldWorldKeepsItsLastHeartsAndTheNewWorldGetsItsOwnKey)
{
    WalletWorld w;
    w.wallet.AddCoins(30.0f);
    // What a switch leaves: the other world's record, and the global record naming it.
    w.saves.playerData = Kestrix::SaveData::PlayerData();
    w.saves.playerData.CoinBalance = 2.0f;
    w.saves.settings.SetCurrentWorld(WorldId::World2);

    // The same wallet object now reports the new record; a balance kept inside it would still say
    // 30.
    EXPECT_EQ(w.wallet.CoinBalance(), 2.0f);
    w.wallet.AddCoins(5.0f);
    // The payment gives 2 + 5 = 7 under the second world's key, and the first world's 30 is not
    // touched.
    EXPECT_EQ(w.saves.settings.CoinBalance,
              (std::map<WorldId, float>{{WorldId::World1, 30.0f}, {WorldId::World2, 7.0f}}));
}

} // namespace
} // namespace Zoravel::Game::Tests
