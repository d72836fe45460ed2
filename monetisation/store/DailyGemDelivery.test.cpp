/*
 * Plays deliveries through from purchase to last collection and checks the gems paid, the tab and
 * the panel's figures. Buy sets the flag and grants the product, Collect fires the panel's signal
 * and returns the gems it added, and At moves the fake clock and refreshes the panel. Day 0 is the
 * fixture's start date, and nothing here waits for real time. The delivery works on the same
 * settings, wallet and view that the tests inspect.
 */
#include "monetisation/store/DailyGemDelivery.h"

#include "board/celebrations/RecordingCelebrations.test.h"
#include "core/data/GameData.h"
#include "core/data/PackData.h"
#include "core/testing/FakeClock.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "monetisation/packs/IApplyPackCommand.h"
#include "monetisation/packs/ApplyPackCommand.h"
#include "monetisation/packs/PackFakes.test.h"
#include "monetisation/store/ConsumablesController.h"
#include "monetisation/store/DeliveryFakes.test.h"
#include "monetisation/store/FakePurchases.test.h"
#include "monetisation/store/StoreTestKit.test.h"
#include "platform/di/SignalBus.h"
#include "platform/testing/Harness.h"
#include "platform/timer/TimerManager.h"

#include <gtest/gtest.h>

namespace Zoravel::Game
{
namespace
{

using Kestrix::Data::PurchaseData;
using ProductId = PurchaseData::Id;
using Kestrix::Views::TabId;
using Type = Kestrix::Data::ProductType;

// A delivery bought on an injected clock: the real consumables controller pays it out through the
// pack command, the delivery keeps its state in the recording save manager.
class DeliveryTest : public ::testing::Test
{
protected:
    // The signal is declared and the products are listed before Initialize, which subscribes to
    // the signal. MediumGemPack is given no gem amount; the last test relies on that.
    DeliveryTest()
    {
        gameData.Purchases.push_back(Kestrix::Store::Tests::Product(ProductId::GemDelivery, Type::Subscription, 100));
        gameData.Purchases.push_back(Kestrix::Store::Tests::Product(ProductId::VipGemDelivery, Type::Subscription, 250));
        gameData.Purchases.push_back(Kestrix::Store::Tests::Product(ProductId::SmallGemPack, Type::Consumable, 100));
        gameData.Purchases.push_back(Kestrix::Store::Tests::Product(ProductId::MediumGemPack, Type::Consumable));
        gameData.GemsIcon = "icon_gems";
        signals.Declare<DailyGemDelivery::CollectDeliverySignal>();
        clock.now = Engine::DateTime(2026, 3, 1, 10, 0, 0, Engine::DateTimeKind::Local);
        delivery.Initialize();
    }
    ~DeliveryTest() override { delivery.Dispose(); }

    // As the store grants it: flagged, then the success the controller hears.
    void Buy(ProductId id)
    {
        // The flag comes first, since UpdateDeliveryData starts a state only for a flagged
        // product; the settings change at the end runs CheckDailyDelivery, which shows the tab.
        saves.settings.MarkAsPurchased(id);
        store.Grant(id);
        saves.RaiseSettingsChanged();
    }
    // Collects through the panel's button, as the player does.
    std::int64_t Collect()
    {
        // The difference leaves out gems from before, such as the pack's instant 100.
        const std::int64_t before = wallet.gems;
        signals.Fire(DailyGemDelivery::CollectDeliverySignal{});
        return wallet.gems - before;
    }
    void At(int day, int hour, int minute = 0)
    {
        clock.now = Engine::DateTime(2026, 3, 1, 0, 0, 0, Engine::DateTimeKind::Local).AddDays(day).AddHours(hour).AddMinutes(minute);
        // Takes the place of a tick of the one second timer, so the panel's figures match the new
        // time at once.
        delivery.UpdateView();
    }

    // Members are built from top to bottom and destroyed in reverse, so what applyPack,
    // consumables and delivery refer to must stay above them.
    Engine::Testing::Harness harness;
    Zoravel::Data::GameData gameData;
    Kestrix::Testing::RecordingSaveManager saves;
    Kestrix::Testing::FakeClock clock;
    Testing::GemWallet wallet;
    Commands::Tests::RecordingCelebrations celebrations;
    Kestrix::Localization::Tests::FakeTextProvider texts{{{"DAILY_DELIVERY", "Daily delivery"}}};
    Testing::RecordingTabs tabs;
    Testing::RecordingDeliveryView view;
    Di::SignalBus signals;
    Timers::TimerManager timers{harness.runtime()};
    Kestrix::Store::Tests::FakePurchases store;
    Kestrix::Packs::Tests::CountingShop shop;
    Kestrix::Packs::Tests::FixedIncome income;
    Kestrix::Packs::Tests::RecordingAccessories accessories;
    Kestrix::Packs::Tests::RecordingBoosts boosts;
    Commands::ApplyPackCommand applyPack{store, saves, shop, income, wallet, accessories, gameData, boosts};
    ConsumablesController consumables{store, gameData, saves, clock, applyPack};
    DailyGemDelivery delivery{saves, clock, wallet, celebrations, texts, gameData, tabs, view, signals, timers};
};

TEST_F(DeliveryTest, ABoughtDeliveryPaysItsInstantGemsShowsItsTabAndOffersTheFirstDayAtOnce)
{
    EXPECT_FALSE(tabs.IsShown(TabId::DailyDelivery));
    Buy(ProductId::GemDelivery);
    EXPECT_EQ(wallet.gems, 100) << "the pack's instant gems";
    EXPECT_FALSE(saves.settings.HasPurchasedItem(ProductId::GemDelivery)) << "the flag is cleared";
    EXPECT_TRUE(saves.settings.HasPurchasedAnyItem());
    EXPECT_TRUE(saves.settings.DailyDeliveries.contains(ProductId::GemDelivery));
    EXPECT_GE(saves.forcedSaves, 1);
    EXPECT_TRUE(tabs.IsShown(TabId::DailyDelivery));
    // The state starts with yesterday as its last collection, so one day of 15 is pending out of
    // 15 * 30 = 450.
    EXPECT_EQ(view.last.toCollect, 15);
    EXPECT_EQ(view.last.remaining, 450);
    EXPECT_EQ(view.last.days, 30);
    EXPECT_EQ(view.last.daily, 15);
    tabs.Click(TabId::DailyDelivery);
    EXPECT_TRUE(view.showing);

    EXPECT_EQ(Collect(), 15);
    // Stops here on an empty list, which the index below could not read.
    ASSERT_EQ(celebrations.shown().size(), 1u);
    EXPECT_EQ(celebrations.shown()[0].title, "Daily delivery");
    EXPECT_EQ(celebrations.shown()[0].description, "15 Gems");
    EXPECT_EQ(celebrations.shown()[0].icon, "icon_gems");
    EXPECT_EQ(celebrations.shown()[0].priority, 2);
    EXPECT_FALSE(celebrations.shown()[0].autoDismiss);
    EXPECT_EQ(view.last.toCollect, 0) << "collected today";
    EXPECT_EQ(view.last.daily, 15);
    // The clock stands at 10:00, so midnight is 14 hours off.
    EXPECT_EQ(view.last.untilNext, Engine::TimeSpan::FromHours(14));
}

TEST_F(DeliveryTest, CollectingAt2359AndAgainAt0001PaysADayEachTime)
{
    At(0, 23, 59);
    Buy(ProductId::GemDelivery);
    EXPECT_EQ(Collect(), 15);
    // Two minutes later, but a new calendar day: days are counted from midnight, so one is
    // pending.
    At(1, 0, 1);
    EXPECT_EQ(view.last.toCollect, 15);
    EXPECT_EQ(Collect(), 15);
}

TEST_F(DeliveryTest, ThirtyDailyCollectionsThenTheDeliveryEnds)
{
    Buy(ProductId::GemDelivery);
    std::int64_t total = 0;
    for (int day = 0; day < 30; ++day)
    {
        // Days 0 to 29: the collection on day 29 pays its 15 and then erases the state, which
        // hides the tab.
        At(day, 10, 30);
        ASSERT_TRUE(tabs.IsShown(TabId::DailyDelivery)) << day;
        const std::int64_t paid = Collect();
        EXPECT_EQ(paid, 15) << day;
        total += paid;
    }
    EXPECT_EQ(total, 450);
    EXPECT_FALSE(saves.settings.DailyDeliveries.contains(ProductId::GemDelivery));
    EXPECT_FALSE(tabs.IsShown(TabId::DailyDelivery));
}

TEST_F(DeliveryTest, MissedDaysAddUpButNeverPastThirtyDaysWorth)
{
    // Day 10 pays 10 * 15 = 150. Day 40 has the full 30 days pending, 450, but day 0's 15 is
    // already paid, leaving 435, and being past day 29 it ends the delivery.
    struct Case
    {
        int returnDay;
        std::int64_t paid;
        bool ends;
    };
    // Collected on day 0, then back on the given day.
    for (const Case& c : {Case{10, 150, false}, Case{40, 435, true}})
    {
        // The first case leaves its delivery running, and a state that exists is not replaced, so
        // without clearing it the second purchase would start nothing.
        saves.settings.DailyDeliveries.clear();
        saves.settings.PurchaseStatus.clear();
        At(0, 10);
        Buy(ProductId::GemDelivery);
        ASSERT_EQ(Collect(), 15);
        At(c.returnDay, 10, 30);
        EXPECT_EQ(view.last.toCollect, c.paid) << c.returnDay;
        EXPECT_EQ(Collect(), c.paid) << c.returnDay;
        EXPECT_EQ(saves.settings.DailyDeliveries.contains(ProductId::GemDelivery), !c.ends) << c.returnDay;
    }
}

// Collecting days 0 to 28 and coming back on day 58 used to pay the full pending 30 days: 59
// days' gems for a 30-day delivery.
TEST_F(DeliveryTest, ADeliveryPaysThirtyDaysWorthInAllHoweverItIsCollected)
{
    Buy(ProductId::GemDelivery);
    std::int64_t total = 0;
    for (int day = 0; day <= 28; ++day)
    {
        At(day, 10, 30);
        total += Collect();
    }
    EXPECT_EQ(total, 435);
    // 29 days are paid by now, so of the 30 days pending only 450 - 435 = 15 gems are left.
    At(58, 10, 30);
    EXPECT_EQ(view.last.toCollect, 15);
    total += Collect();
    EXPECT_EQ(total, 450);
    EXPECT_FALSE(tabs.IsShown(TabId::DailyDelivery));
}

TEST_F(DeliveryTest, BothDeliveriesTogetherPay45ADayOnOnePanel)
{
    Buy(ProductId::GemDelivery);
    Buy(ProductId::VipGemDelivery);
    // Instant gems are 100 + 250; the remaining gems are 15 * 30 + 30 * 30 = 1350 and a day's are
    // 15 + 30 = 45.
    EXPECT_EQ(wallet.gems, 350);
    EXPECT_EQ(view.last.daily, 45);
    EXPECT_EQ(view.last.remaining, 1350);
    EXPECT_EQ(view.last.toCollect, 45);
    EXPECT_EQ(Collect(), 45);
    At(1, 10, 30);
    EXPECT_EQ(Collect(), 45);
    EXPECT_EQ(view.last.remaining, 1350 - 90);
}

TEST_F(DeliveryTest, ConsumablesPayOutOnceAndOneWithoutPackDataKeepsItsFlag)
{
    Buy(ProductId::SmallGemPack);
    EXPECT_EQ(wallet.gems, 100);
    ASSERT_EQ(wallet.rewards.size(), 1u);
    EXPECT_EQ(wallet.rewards[0].second, GemRewardReason::CurrencyPack);
    EXPECT_FALSE(saves.settings.HasPurchasedItem(ProductId::SmallGemPack));
    EXPECT_FALSE(tabs.IsShown(TabId::DailyDelivery)) << "a gem pack is no delivery";

    // A second purchase raises success and the settings change again, which must not pay the small
    // pack twice; the flag that stays shows the medium one was not applied.
    Buy(ProductId::MediumGemPack);
    EXPECT_TRUE(saves.settings.HasPurchasedItem(ProductId::MediumGemPack));
    EXPECT_EQ(wallet.gems, 100) << "nothing paid twice";
}

} // namespace
} // namespace Zoravel::Game
