/*
 * Runs the manager and the real command together over one signal bus, with test doubles around
 * them for the save, tabs, clock, analytics and celebrations. A test prepares the save, calls
 * Make, asks for a trial and then plays the advert's part itself by firing the completion through
 * Answer. Two clocks move separately: the wall clock dates trials and cool-downs, while Pass moves
 * the game time that sets off the checks, so a trial running out needs both. The probe keeps the
 * fired signals in order, which lets a test check the sequence as well as the result.
 */
#include "monetisation/store/UpgradeTrialManager.h"

#include "board/celebrations/RecordingCelebrations.test.h"
#include "board/purchases/IPurchasesView.h"
#include "board/purchases/ShopSignals.h"
#include "core/data/GameData.h"
#include "core/save/NotificationsData.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/FakeClock.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/testing/SignalProbe.h"
#include "core/testing/TestRemoteSettings.h"
#include "core/util/ads/AdSignals.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "monetisation/store/CatalogItem.h"
#include "monetisation/store/DeliveryFakes.test.h"
#include "monetisation/store/StoreTestKit.test.h"
#include "platform/di/SignalBus.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Zoravel::Game
{
namespace
{

using ::testing::ElementsAre;
using Kestrix::Util::Ads::Mediation::AdErrorState;
using Kestrix::Util::Ads::AdPlacementType;
using Kestrix::Util::Ads::Mediation::AdSignals;
using ProductId = Kestrix::Data::PurchaseData::Id;
using Kestrix::Views::TabId;


// Members are built in the order they are declared, so the bus comes before the probe and the
// command that take it.
class TrialTest : public ::testing::Test
{
public:
    TrialTest()
    {
        for (ProductId id : {ProductId::NoAds, ProductId::FasterBundles, ProductId::DoubleHearts})
        {
            gameData.Purchases.push_back(Kestrix::Store::Tests::Product(id, Kestrix::Data::ProductType::NonConsumable));
            // The three products cover the three limits: NoAds 0, FasterBundles 1 and, through the
            // line after the loop, DoubleHearts 2.
            gameData.Purchases.back().MaxTrials = id == ProductId::NoAds ? 0 : 1;
        }
        gameData.Purchases.back().MaxTrials = 2;
        signals.Declare<AdSignals::VideoCompleted>().OptionalSubscriber();
        signals.Declare<AdSignals::TryShowRewardedVideo>().OptionalSubscriber();
        signals.Declare<TrialStartedSignal>().OptionalSubscriber();
        signals.Declare<Kestrix::Views::CloseShopSignal>().OptionalSubscriber();
        signals.Declare<Kestrix::Views::ShowUpgradeShopSignal>().OptionalSubscriber();
        probe.Record<Kestrix::Views::CloseShopSignal>("close shop");
        probe.Record<Kestrix::Views::ShowUpgradeShopSignal>("open upgrades");
        signals.Declare<TrialEndedSignal>().OptionalSubscriber();
        probe.Record<TrialStartedSignal>("started", [this](const TrialStartedSignal& s) { started.push_back(s.UpgradeId); });
        probe.Record<TrialEndedSignal>("ended", [this](const TrialEndedSignal& s) { ended.push_back(s.UpgradeId); });
        probe.Record<AdSignals::TryShowRewardedVideo>("advert");
        harness.SetWallClock(start);
        // A default date lies far in the past, so the cool-down is over unless a test sets a later
        // last use.
        saves.settings.LastProductTrialUse = Engine::DateTime();
    }

    // Call it after filling the save with trials that should already be running: Initialize reads
    // them here, once.
    UpgradeTrialManager& Make()
    {
        manager.emplace(remote.settings(), saves, gameData, tabs, notifications, signals, clock, command);
        manager->Initialize();
        return *manager;
    }
    Kestrix::Store::CatalogItem Item(ProductId id)
    {
        Services::StoreProduct product;
        product.definition.key = Engine::EnumToString(id);
        product.metadata.localizedTitle = "Faster (Tarnwick)";
        // Works for FasterBundles and DoubleHearts only; any other id would be paired with the
        // DoubleHearts entry at index 2.
        return Kestrix::Store::CatalogItem(product, gameData.Purchases[id == ProductId::FasterBundles ? 1 : 2], true, false);
    }
    void Answer(AdPlacementType placement, bool granted, AdErrorState error = AdErrorState::None)
    {
        // The signal takes the error before the reward flag, the reverse of this helper's
        // parameters.
        signals.Fire(AdSignals::VideoCompleted{placement, error, granted});
    }
    // A second of game time.
    void Pass(double seconds = 1.1)
    {
        // The default of 1.1 is just over the one-second check interval, which must be exceeded
        // and not merely reached. The wall clock stays where it is.
        clock.gameTime += static_cast<float>(seconds);
        manager->Tick();
    }
    int RedDot() { return notifications.GetStatus(Kestrix::Data::NotificationType::UpgradeTrialAvailable).Count; }

    const Engine::DateTime start = Engine::DateTime(2026, 6, 1, 9, 0, 0, Engine::DateTimeKind::Local);
    Engine::Testing::Harness harness;
    Kestrix::Testing::TestRemoteSettings remote{harness};
    Kestrix::Testing::RecordingSaveManager saves;
    Zoravel::Data::GameData gameData;
    Testing::RecordingTabs tabs;
    Kestrix::Data::NotificationsData notifications{saves};
    Di::SignalBus signals;
    Kestrix::Testing::SignalProbe probe{signals};
    std::vector<ProductId> started, ended;
    Kestrix::Testing::FakeClock clock;
    Kestrix::Analytics::FakeAnalyticsProvider analytics;
    Commands::Tests::RecordingCelebrations celebrations;
    Kestrix::Localization::Tests::FakeTextProvider texts{{{"FREE_TRY", "Free trial!"}}};
    Commands::UpgradeTrialCommand command{signals, analytics, celebrations, texts};
    // Declared last and so destroyed first, while the objects it refers to still exist. Being
    // optional, it can be built after a test has prepared the save.
    std::optional<UpgradeTrialManager> manager;
};

TEST_F(TrialTest, AvailabilityNeedsTheSwitchTheCoolDownNoRunningTrialAndATrialLeft)
{
    UpgradeTrialManager& trials = Make();
    EXPECT_FALSE(trials.IsTrialAvailable(ProductId::NoAds)) << "MaxTrials 0";
    EXPECT_TRUE(trials.IsTrialAvailable(ProductId::FasterBundles));
    EXPECT_TRUE(trials.AnyTrialAvailable());

    struct Case
    {
        const char* name;
        double minutesSinceLastTrial;
        int used;
        bool running;
        bool available;
    };
    // The cases use DoubleHearts, whose limit is 2, so a count of 2 fails and 1 passes. The last
    // three put the last use 2000 minutes back, past the cool-down, so that only the running trial
    // or the count can decide.
    for (const Case& c : {Case{"cool-down not over", 1439.0, 0, false, false},
                          Case{"exactly at the cool-down", 1440.0, 0, false, false},
                          Case{"after the cool-down", 1440.5, 0, false, true},
                          Case{"running", 2000.0, 0, true, false},
                          Case{"used up", 2000.0, 2, false, false},
                          Case{"one of two used", 2000.0, 1, false, true}})
    {
        // Last use, count and running trial are all set anew, so no case inherits anything from
        // the one before.
        saves.settings.LastProductTrialUse = start.AddMinutes(-c.minutesSinceLastTrial);
        saves.settings.UpgradeTrialUseCounts[ProductId::DoubleHearts] = c.used;
        saves.settings.ActiveUpgradeTrialEndTimes.clear();
        if (c.running)
            saves.settings.ActiveUpgradeTrialEndTimes[ProductId::DoubleHearts] = start.AddMinutes(3);
        EXPECT_EQ(trials.IsTrialAvailable(ProductId::DoubleHearts), c.available) << c.name;
    }

    saves.settings.ActiveUpgradeTrialEndTimes.clear();
    // The cool-down and the running trial are taken out of play, which leaves the switch as the
    // only reason for a refusal.
    saves.settings.LastProductTrialUse = Engine::DateTime();
    remote.SetAndActivate({{"ProductTrialsEnabled", "false"}});
    // The manager works from its own copy of the switch, renewed when the settings report an
    // update, so the steps come before the checks.
    harness.Step(3);
    EXPECT_FALSE(trials.IsTrialAvailable(ProductId::FasterBundles)) << "trials switched off";
    EXPECT_FALSE(trials.AnyTrialAvailable());
    Pass(16.0);
    EXPECT_EQ(RedDot(), 0);
}

TEST_F(TrialTest, AGrantedTrialAdvertStartsTheTrialWithItsTabAndCelebration)
{
    UpgradeTrialManager& trials = Make();
    // This Tick runs the red dot check. FasterBundles and DoubleHearts both have trials left, yet
    // the count is 1: it is a flag, not a number of products.
    Pass(16.0);
    EXPECT_EQ(RedDot(), 1);
    trials.TrialProduct(Item(ProductId::FasterBundles));
    // Asking for a trial only requests the advert; nothing is stored until the answer comes.
    EXPECT_THAT(probe.fired, ElementsAre("advert"));
    Answer(AdPlacementType::UpgradeTrial, true);
    EXPECT_THAT(started, ElementsAre(ProductId::FasterBundles));
    EXPECT_TRUE(trials.IsTrialActive(ProductId::FasterBundles));
    // A running trial makes the product active although it has not been bought.
    EXPECT_TRUE(saves.settings.IsProductActive(ProductId::FasterBundles));
    EXPECT_EQ(saves.settings.UpgradeTrialUseCounts[ProductId::FasterBundles], 1);
    EXPECT_EQ(saves.settings.ActiveUpgradeTrialEndTimes[ProductId::FasterBundles], start.AddMinutes(5));
    EXPECT_EQ(saves.settings.LastProductTrialUse, start);
    // No Tick has run since the answer: OnTrialSuccess refreshes the red dot itself. DoubleHearts
    // still has trials left, so it is the new last use that brings the count to 0.
    EXPECT_EQ(RedDot(), 0) << "the cool-down runs for every product";
    EXPECT_TRUE(tabs.IsShown(TabId::UpgradeTrial));
    EXPECT_EQ(tabs.images[TabId::UpgradeTrial], "icon_FasterBundles");
    EXPECT_EQ(tabs.times[TabId::UpgradeTrial], Engine::TimeSpan::FromMinutes(5));
    EXPECT_EQ(trials.tabId(), ProductId::FasterBundles);
    ASSERT_EQ(celebrations.shown().size(), 1u);
    EXPECT_EQ(celebrations.shown()[0].title, "Free trial!");
    // The bracketed part of the store title is gone, but the space before it stays.
    EXPECT_EQ(celebrations.shown()[0].description, "Faster ");
    EXPECT_EQ(celebrations.shown()[0].priority, -1);
    EXPECT_TRUE(celebrations.shown()[0].autoDismiss);
    EXPECT_EQ(analytics.events.back().name, "ProductTrial");
    tabs.Click(TabId::UpgradeTrial);
    // The start comes before the closing of the shop because the command calls the manager back
    // before it fires its own signal.
    EXPECT_THAT(probe.fired, ElementsAre("advert", "started", "close shop", "open upgrades"));

    Answer(AdPlacementType::UpgradeTrial, true);
    EXPECT_EQ(started.size(), 1u) << "the first answer ends the command's wait";

    harness.SetWallClock(start.AddMinutes(2));
    Pass();
    // The trial ends at 09:05 and the clock says 09:02, which leaves three minutes.
    EXPECT_EQ(tabs.times[TabId::UpgradeTrial], Engine::TimeSpan::FromMinutes(3));
    // One second past the end, because a trial whose end equals the current time is still running.
    harness.SetWallClock(start.AddMinutes(5).AddSeconds(1));
    Pass();
    EXPECT_THAT(ended, ElementsAre(ProductId::FasterBundles));
    EXPECT_FALSE(trials.IsTrialActive(ProductId::FasterBundles));
    EXPECT_FALSE(tabs.IsShown(TabId::UpgradeTrial));
}

TEST_F(TrialTest, AFailedRefusedOrForeignAnswerStartsNothing)
{
    UpgradeTrialManager& trials = Make();
    struct Case
    {
        AdPlacementType placement;
        bool granted;
        AdErrorState error;
    };
    // Each case breaks just one of the three conditions: the reward, the error, then the
    // placement.
    for (const Case& c : {Case{AdPlacementType::UpgradeTrial, false, AdErrorState::None},
                          Case{AdPlacementType::UpgradeTrial, true, AdErrorState::NetworkError},
                          Case{AdPlacementType::FreeCurrencyGems, true, AdErrorState::None}})
    {
        trials.TrialProduct(Item(ProductId::FasterBundles));
        Answer(c.placement, c.granted, c.error);
    }
    // This answer would qualify, but the command no longer listens: even the foreign placement
    // used up its wait.
    Answer(AdPlacementType::UpgradeTrial, true);
    EXPECT_TRUE(started.empty()) << "each wait ended with its first answer";
    // Refused requests leave no entry behind, not even a zero, since the manager looks counts up
    // without inserting.
    EXPECT_FALSE(saves.settings.UpgradeTrialUseCounts.contains(ProductId::FasterBundles));
}

TEST_F(TrialTest, ABoughtProductIsNeverTrialledAndAPurchaseEndsItsTrialWithinASecond)
{
    UpgradeTrialManager& trials = Make();
    saves.settings.MarkAsPurchased(ProductId::DoubleHearts);
    trials.TrialProduct(Item(ProductId::DoubleHearts));
    // Not even the advert was requested: the purchase is checked before the command is called.
    EXPECT_TRUE(probe.fired.empty());

    trials.TrialProduct(Item(ProductId::FasterBundles));
    Answer(AdPlacementType::UpgradeTrial, true);
    saves.settings.MarkAsPurchased(ProductId::FasterBundles);
    // The wall clock has not moved and the trial has five minutes left, so only the purchase can
    // end it here.
    Pass();
    EXPECT_THAT(ended, ElementsAre(ProductId::FasterBundles));
    EXPECT_TRUE(saves.settings.IsProductActive(ProductId::FasterBundles)) << "now bought";
}

TEST_F(TrialTest, ARestartFollowsARunningTrialAndEndsAnExpiredOne)
{
    saves.settings.ActiveUpgradeTrialEndTimes[ProductId::DoubleHearts] = start.AddMinutes(2);
    // This trial ended a minute before the start. Initialize has to drop it before choosing a
    // trial for the tab, which leaves DoubleHearts as the one to follow.
    saves.settings.ActiveUpgradeTrialEndTimes[ProductId::NoAds] = start.AddMinutes(-1);
    UpgradeTrialManager& trials = Make();
    EXPECT_THAT(ended, ElementsAre(ProductId::NoAds));
    EXPECT_TRUE(tabs.IsShown(TabId::UpgradeTrial));
    EXPECT_EQ(trials.tabId(), ProductId::DoubleHearts);
    // Dropping the expired trial changed the settings, so a save must have been requested.
    EXPECT_GE(saves.Count(Kestrix::Testing::SaveCall::RequestSaveSettings), 1);
}

// With a cool-down shorter than a trial two trials can run; when the followed one ends the tab
// follows the other instead of counting down a trial that is gone.
TEST_F(TrialTest, TheTabFollowsTheFirstRunningTrialWhenItsOwnEnds)
{
    saves.settings.ActiveUpgradeTrialEndTimes[ProductId::FasterBundles] = start.AddMinutes(1);
    UpgradeTrialManager& trials = Make();
    // Added after Make, so that Initialize could only pick FasterBundles and the tab has to switch
    // later.
    saves.settings.ActiveUpgradeTrialEndTimes[ProductId::DoubleHearts] = start.AddMinutes(4);
    harness.SetWallClock(start.AddMinutes(2));
    Pass();
    EXPECT_EQ(trials.tabId(), ProductId::DoubleHearts);
    // ShowTab first writes the full trial length; the same Tick then replaces it with the real
    // remainder, 09:04 less 09:02.
    EXPECT_EQ(tabs.times[TabId::UpgradeTrial], Engine::TimeSpan::FromMinutes(2));
    EXPECT_TRUE(tabs.IsShown(TabId::UpgradeTrial));
}

} // namespace
} // namespace Zoravel::Game
