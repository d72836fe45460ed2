/*
 * Checks when breaks get an interstitial, when the hold-ads offer takes its place, and that a
 * continuation runs once. The fixture starts with every rule met, and each case spoils one
 * condition, so a refusal can be traced to that condition. Signals are recorded as text in the
 * order they arrive, and a counter follows the continuation. The clock is set by hand, so all gaps
 * are exact. Nothing here answers a show signal by itself; a test that wants the continuation to
 * run fires VideoCompleted.
 */
#include "board/butterflies/ButterflyBonusData.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/session/IPlayerSessionData.h"
#include "core/testing/FakePlayerSessionData.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/testing/TestRemoteSettings.h"
#include "core/util/ads/FakeAdMediator.h"
#include "core/util/debug/TestSettings.h"
#include "core/views/IViewDisplayManager.h"
#include "monetisation/ads/AdTestKit.test.h"
#include "monetisation/ads/HoldAdsSignals.h"
#include "monetisation/ads/InterstitialController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace Kestrix::Util::Ads
{
namespace
{

using Mediation::AdErrorState;
using Mediation::AdSignals;
using P = AdPlacementType;
using Zoravel::Game::WorldId;

using FakeSession = Kestrix::Testing::FakePlayerSessionData;

using Frenzy = Zoravel::Game::ButterflyBonusData;

// Stands in for the display queue with a single switch, showing, that the pacing rule reads
// through NothingDisplayed.
class Queue final : public Views::IViewDisplayManager
{
public:
    void Show(Views::IAbstractView&) override {}
    void Hide(Views::IAbstractView&) override {}
    void Close(Views::IAbstractView&) override {}
    void Remove(Views::IAbstractView&) override {}
    // The controller has no business opening dialogs, so a request for one throws and fails the
    // test.
    Views::IPopupDialogView& NewPopupView() override { throw std::logic_error("no popups"); }
    Views::IUserPromptDialogView& NewUserPromptView() override { throw std::logic_error("no prompts"); }
    bool NothingDisplayed() const override { return !showing; }
    std::string ActiveViewName() const override { return showing ? "pnlBoosts" : ""; }
    bool showing = false;
};

// -1 and 1 make the store and world-switch counts pass at any value, leaving the other rules to
// decide.
const std::map<std::string, std::string> AllBreaksOn = {{"SwitchBiomeInterstitialEnabled", "true"},
                                                        {"CloseStoreViewInterstitialEnabled", "true"},
                                                        {"ClosePurchaseViewInterstitialEnabled", "true"},
                                                        {"AnimalUnlockInterstitialEnabled", "true"},
                                                        {"LevelUpInterstitialEnabled", "true"},
                                                        {"CloseJournalViewInterstitialEnabled", "true"},
                                                        {"CloseBoostViewInterstitialEnabled", "true"},
                                                        {"StoreViewOpenCountThreshold", "-1"},
                                                        {"BiomeSwitchCountThreshold", "1"}};

// Every break switched on and every rule met: the starting world at level 3, nothing bought,
// the last adverts ten minutes ago, an interstitial loaded, nothing on screen.
class InterstitialPacingTest : public ::testing::Test
{
public:
    InterstitialPacingTest()
    {
        // The controller reads the current time itself, so the clock must match the moment from
        // which Reset counts its times.
        harness.SetWallClock(now);
        // The prompt signal is declared on the bus before anything subscribes to it or fires it.
        probe.bus.Declare<HoldAdsPromptSignal>();
        remote.SetAndActivate(AllBreaksOn);
        Reset();
        prompts = probe.bus.Subscribe<HoldAdsPromptSignal>(
            [this](const HoldAdsPromptSignal& s)
            {
                heard.push_back("prompt " + Engine::EnumToString(s.PlacementType));
                // Kept so that a test can play the part of the offer and let the break go on.
                promptContinuation = s.OnAdComplete;
            });
        shows = probe.bus.Subscribe<AdSignals::ShowInterstitialVideo>(
            [this](const AdSignals::ShowInterstitialVideo& s)
            { heard.push_back("show " + Engine::EnumToString(s.type)); });
    }

    // Restores the state in which every rule is met. Remote settings stay as they were last set,
    // and continuations still waiting in the controller are not removed, so a test that counts
    // them has to answer its adverts first.
    void Reset()
    {
        saves.settings = {};
        saves.settings.SetCurrentWorld(WorldId::World1);
        saves.settings.StartingWorld = WorldId::World1;
        // A day back, so the offer is due as soon as a test enables it.
        saves.settings.LastHoldAdPromptTime = now.AddDays(-1);
        saves.playerData = {};
        saves.playerData.ExperienceLevel = 3;
        session = {};
        // Ten minutes clears both gaps, which the cases below place at about 5 minutes.
        session.lastInterstitial = now.AddMinutes(-10);
        session.lastRewarded = now.AddMinutes(-10);
        session.biomeSwitches = 3;
        session.storeOpens = 3;
        frenzy.SetIsBonusActive(false);
        queue.showing = false;
        mediator.available = true;
        tests.SetDisableInterstitials(false);
        heard.clear();
        continued = 0;
    }

    // Whether the break asked for an interstitial; the continuation ran at once otherwise.
    bool Shows(P placement)
    {
        heard.clear();
        continued = 0;
        // The counter shows whether the continuation ran inside this call or was kept for later.
        controller.InsertInterstitialIfNecessary(placement, [this] { ++continued; });
        // A prompt is recorded too but does not count as shown, so the first entry is checked by
        // its text.
        const bool shown = !heard.empty() && heard.front().starts_with("show");
        // If either signal went out, the continuation must still be waiting; if none did, it must
        // have run exactly once before the call returned.
        EXPECT_EQ(continued, shown || !heard.empty() ? 0 : 1);
        return shown;
    }

    // Noon keeps the date rule of the offer out of tests that do not move the clock.
    const Engine::DateTime now = Engine::DateTime(2026, 6, 10, 12, 0, 0, Engine::DateTimeKind::Local);
    Mediation::Testing::SceneHarness harness;
    Kestrix::Testing::TestRemoteSettings remote{harness};
    Mediation::Testing::AdSignalsProbe probe;
    Kestrix::Testing::RecordingSaveManager saves;
    Kestrix::Testing::TestSettings tests;
    FakeSession session;
    Frenzy frenzy;
    Queue queue;
    Mediation::FakeAdMediator mediator;
    // Declared after the objects it refers to, so it is built once they exist and destroyed before
    // them.
    InterstitialController controller{tests, remote.settings(), saves,   session, frenzy,
                                      queue, probe.bus,         mediator};
    std::vector<std::string> heard;
    std::function<void()> promptContinuation;
    int continued = 0;
    // The connections come last and so go first, before the list and the function their handlers
    // write to.
    Engine::ScopedConnection prompts;
    Engine::ScopedConnection shows;
};

// Changes one condition at a time and asks all seven placements, with separate expectations for
// the world switch because it alone skips the level gate.
TEST_F(InterstitialPacingTest,
       EachRuleOfTheGeneralTestHoldsBackEveryBreakButTheWorldSwitchIsFreeOfTheLevelGate)
{
    struct Case
    {
        const char* name;
        std::function<void(InterstitialPacingTest&)> change;
        bool others; // the breaks under the general rule
        bool worldSwitch;
    };
    // The times lie close to the limit on both sides. An interstitial 301 seconds ago passes
    // because that gap has to be longer than 5 minutes; a rewarded advert passes at exactly 5.
    const Case cases[] = {
        {"every rule met", [](auto&) {}, true, true},
        {"level 2 in the starting world", [](auto& t) { t.saves.playerData.ExperienceLevel = 2; }, false,
         true},
        {"level 2 in another world",
         [](auto& t)
         {
             t.saves.playerData.ExperienceLevel = 2;
             t.saves.settings.SetCurrentWorld(WorldId::World2);
         },
         true, true},
        {"a purchase", [](auto& t) { t.saves.settings.MarkAsPurchased(Data::PurchaseData::Id::TinyGemPack); },
         false, false},
        {"a trial",
         [](auto& t)
         { t.saves.settings.TrialUpgrade(Data::PurchaseData::Id::DoubleHearts, t.now.AddMinutes(5)); },
         false, false},
        {"the frenzy", [](auto& t) { t.frenzy.SetIsBonusActive(true); }, false, false},
        {"an interstitial 4 minutes ago", [](auto& t) { t.session.lastInterstitial = t.now.AddMinutes(-4); },
         false, false},
        {"an interstitial 5 minutes and a second ago",
         [](auto& t) { t.session.lastInterstitial = t.now.AddSeconds(-301); }, true, true},
        {"a rewarded advert 4 minutes ago", [](auto& t) { t.session.lastRewarded = t.now.AddMinutes(-4); },
         false, false},
        {"a rewarded advert 5 minutes ago", [](auto& t) { t.session.lastRewarded = t.now.AddMinutes(-5); },
         true, true},
        {"a view on screen", [](auto& t) { t.queue.showing = true; }, false, false},
        {"no interstitial loaded", [](auto& t) { t.mediator.available = false; }, false, false},
        {"the automated test", [](auto& t) { t.tests.SetDisableInterstitials(true); }, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without this the change made by the previous case would still hold and hide which rule
        // refused.
        Reset();
        c.change(*this);
        for (P placement :
             {P::CloseStoreViewInterstitial, P::ClosePurchaseViewInterstitial, P::AnimalUnlockInterstitial,
              P::LevelUpInterstitial, P::CloseJournalViewInterstitial, P::CloseBoostViewInterstitial})
            EXPECT_EQ(Shows(placement), c.others) << Engine::EnumToString(placement);
        EXPECT_EQ(Shows(P::SwitchBiomeInterstitial), c.worldSwitch);
    }
    // The last case switched interstitials off. They must be on again, or the request would stop
    // before its placement is looked at and the expected message would not be logged.
    Reset();
    EXPECT_FALSE(Shows(P::FreePlatform)) << "no rule for a rewarded placement";
    EXPECT_THAT(harness.Messages(Engine::LogType::Log),
                ::testing::Contains("placement type $FreePlatform not supported"));
}

TEST_F(InterstitialPacingTest, TheStoreOpenAndWorldSwitchThresholdsAndTheBreaksOwnConditions)
{
    struct Count
    {
        int threshold;
        int count;
        bool shows;
    };
    // Threshold, count, expected result. With 3, visits 1 and 2 leave a remainder and 3 and 6 do
    // not; with 0, only a count of 0 passes. No purchases are set, so the count alone decides.
    const Count storeOpens[] = {{-1, 5, true}, {0, 0, true},  {0, 1, false}, {1, 7, true},
                                {3, 1, false}, {3, 2, false}, {3, 3, true},  {3, 6, true}};
    // -1, 0 and 1 all lie below 2 and therefore pass without a modulo.
    const Count switches[] = {{-1, 1, true}, {0, 1, true}, {1, 1, true}, {3, 1, false},
                              {3, 2, false}, {3, 3, true}, {3, 6, true}};
    for (const Count& c : storeOpens)
    {
        SCOPED_TRACE("store " + std::to_string(c.threshold) + " " + std::to_string(c.count));
        remote.SetAndActivate({{"StoreViewOpenCountThreshold", std::to_string(c.threshold)}});
        Reset();
        session.storeOpens = c.count;
        EXPECT_EQ(Shows(P::CloseStoreViewInterstitial), c.shows);
    }
    for (const Count& c : switches)
    {
        SCOPED_TRACE("switch " + std::to_string(c.threshold) + " " + std::to_string(c.count));
        remote.SetAndActivate({{"BiomeSwitchCountThreshold", std::to_string(c.threshold)}});
        Reset();
        session.biomeSwitches = c.count;
        EXPECT_EQ(Shows(P::SwitchBiomeInterstitial), c.shows);
    }

    // With the default threshold the 1st and 2nd store visits show one only after a first-time buy.
    remote.SetAndActivate({{"StoreViewOpenCountThreshold", "3"}});
    Reset();
    // One visit against a threshold of 3 fails the count rule, so the two results below depend on
    // the purchases alone.
    session.storeOpens = 1;
    session.visitPurchases = {{2, 1}};
    // One was bought on the visit but three in total, so two are older and this is no first
    // purchase.
    saves.playerData.PurchaseCounts = {{2, 3}};
    EXPECT_FALSE(Shows(P::CloseStoreViewInterstitial)) << "the third of its kind";
    // Now 1 equals 1 for kind 2. Kind 4 was not bought on the visit, so its total of 5 plays no
    // part.
    saves.playerData.PurchaseCounts = {{2, 1}, {4, 5}};
    EXPECT_TRUE(Shows(P::CloseStoreViewInterstitial)) << "bought for the first time on this visit";

    Reset();
    session.accessoryAdded = true;
    EXPECT_FALSE(Shows(P::CloseJournalViewInterstitial));
    // Cleared again, so that the next refusal rests on the claimed achievement alone.
    session.accessoryAdded = false;
    session.achievementClaimed = true;
    EXPECT_FALSE(Shows(P::CloseJournalViewInterstitial));
    // A default entry is enough, since the rule only asks whether the list is empty.
    saves.settings.ActiveBoosts.emplace_back();
    EXPECT_FALSE(Shows(P::CloseBoostViewInterstitial)) << "a boost is running";
}

// Refusal, failure and success all have to let the game go on, because a break that waited for a
// watched advert alone could hang.
TEST_F(InterstitialPacingTest, TheContinuationRunsOnceOnTheFirstAnswerWhetherRefusedFailedOrWatched)
{
    struct Case
    {
        const char* name;
        AdSignals::VideoCompleted first;
    };
    // The last case answers for a different placement and still releases the break, as the
    // controller does not compare placements.
    const Case cases[] = {
        {"refused by the mediator", {P::LevelUpInterstitial, AdErrorState::Internal, false}},
        {"failed to show", {P::LevelUpInterstitial, AdErrorState::NetworkError, false}},
        {"watched", {P::LevelUpInterstitial, AdErrorState::None, false}},
        {"another advert's answer", {P::HoldAds, AdErrorState::None, true}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        ASSERT_TRUE(Shows(P::LevelUpInterstitial));
        probe.bus.Fire(c.first);
        EXPECT_EQ(continued, 1);
        // The first answer ended the subscription, so this one must find nobody listening.
        probe.bus.Fire(AdSignals::VideoCompleted{P::LevelUpInterstitial, AdErrorState::None, false});
        EXPECT_EQ(continued, 1) << "once only";
    }
}

TEST_F(InterstitialPacingTest,
       HoldAdsTakesTheStoreClosesInterstitialButNeverAWorldSwitchAndIsDueAcrossMidnight)
{
    remote.SetAndActivate({{"HoldAdsEnabled", "true"}});
    Reset();
    // False here means that no show signal came first; the next check proves that the offer went
    // out in its place.
    EXPECT_FALSE(Shows(P::CloseStoreViewInterstitial));
    EXPECT_THAT(heard, ::testing::ElementsAre("prompt CloseStoreViewInterstitial"));
    EXPECT_EQ(continued, 0) << "the offer carries the break on";
    ASSERT_TRUE(promptContinuation);
    // Runs what the signal carried, which shows that the controller passed on the break's own
    // continuation.
    promptContinuation();
    EXPECT_EQ(continued, 1);
    // The handler here records prompts without updating the last prompt time, so the offer is
    // still due and only the placement's exemption lets the interstitial through.
    EXPECT_TRUE(Shows(P::SwitchBiomeInterstitial));

    struct Case
    {
        const char* name;
        Engine::DateTime now;
        Engine::DateTime lastPrompt;
        int prompted;
        bool due;
    };
    const Engine::DateTime midnight(2026, 6, 11, 0, 0, 0, Engine::DateTimeKind::Local);
    // From 23:58 to 00:03 is 5 minutes and a new date, so a count of 4 no longer blocks. From
    // 23:58 to 00:01 is only 3 minutes, which blocks even with a count of 0. From 23:55 to 23:59
    // is exactly 4, which is enough.
    const Case cases[] = {
        {"the limit reached yesterday, 5 minutes later after midnight", midnight.AddMinutes(3),
         midnight.AddMinutes(-2), 4, true},
        {"the limit reached today", midnight.AddMinutes(-1), midnight.AddMinutes(-10), 4, false},
        {"below the limit today", midnight.AddMinutes(-1), midnight.AddMinutes(-10), 3, true},
        {"within 4 minutes, across midnight", midnight.AddMinutes(1), midnight.AddMinutes(-2), 0, false},
        {"exactly 4 minutes", midnight.AddMinutes(-1), midnight.AddMinutes(-5), 3, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        harness.SetWallClock(c.now);
        saves.settings.LastHoldAdPromptTime = c.lastPrompt;
        saves.settings.NumberOfHoldAdsPrompted = c.prompted;
        // Asks the rule directly, so the interstitial gaps and the other general rules cannot
        // affect the result.
        EXPECT_EQ(controller.ShouldShowHoldAdsPrompt(), c.due);
    }
}

} // namespace
} // namespace Kestrix::Util::Ads
