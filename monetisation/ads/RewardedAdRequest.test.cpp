/*
 * Tests a rewarded request from its first signal to its answer, and the guard that disables a
 * button while no rewarded advert is available. The first fixture joins the cover, the command and
 * the mediator on one bus, so a single fired signal runs through them and the probe collects the
 * completions. The second drives the guard alone, with availability set by hand. Both advance
 * frames and time through the harness.
 */
#include "core/save/IPlayerSettings.h"
#include "core/util/ads/FakeAdMediator.h"
#include "monetisation/ads/AdFeatureFixture.test.h"
#include "monetisation/ads/AdLoadingView.h"
#include "monetisation/ads/DisableIfNoAds.h"
#include "monetisation/ads/TryShowRewardedCommand.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Kestrix::Util::Ads
{
namespace
{

using Data::PurchaseData;
using Mediation::AdErrorState;
using Mediation::AdSignals;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The loading cover and the request command of a world scene, subscribed in that order, on the
// real mediator with every unit filled.
class RewardedRequestTest : public Testing::AdFeatureFixture
{
protected:
    RewardedRequestTest()
    {
        // The trial case works out its end from DateTime::Now, so the clock is set to a known time
        // first.
        harness.SetWallClock(Engine::DateTime(2026, 3, 1, 12, 0, 0, Engine::DateTimeKind::Local));
        Engine::GameObject& cover = harness.activeScene().CreateGameObject("AdLoadingView");
        Engine::GameObject& close = cover.CreateChild("CloseButton");
        closeButton = &close.AddComponent<Engine::UI::Button>();
        Engine::GameObject& icon = cover.CreateChild("PopUpAdIcon");
        view = &cover.AddComponent<AdLoadingView>();
        view->CloseButton = close;
        view->PopUpAdIcon = icon;
        view->Construct({bus(), timers, mediator, harness.runtime()});
        // The cover starts inactive, so a test that later finds it active knows that a request has
        // shown it.
        cover.SetActive(false);
        // The cover has to hear a request before the command does. With the ad pass the command
        // answers inside the same call, and in the other order the cover could be shown after the
        // completion that should hide it.
        view->Initialize();
        command.Initialize();
        shows = bus().Subscribe<AdSignals::ShowRewardedVideo>([this] { ++showRequests; });
        // Started last, once the cover, the command and the counter are all listening.
        StartMediator();
    }
    ~RewardedRequestTest() override
    {
        // This body runs before the members and the base fixture are destroyed, so both objects
        // can still reach the bus.
        command.Dispose();
        view->Dispose();
    }

    bool Covered() const { return view->gameObject().activeSelf(); }
    bool CloseShown() const { return view->CloseButton->activeSelf(); }
    bool AudioPaused() const { return harness.runtime().audio().paused(); }

    TryShowRewardedCommand command{saves, bus()};
    AdLoadingView* view = nullptr;
    Engine::UI::Button* closeButton = nullptr;
    int showRequests = 0;
    // Declared after the counter its handler increments, and therefore destroyed before it.
    Engine::ScopedConnection shows;
};

TEST_F(RewardedRequestTest, TheAdPassPaysEachRequestAtOnceWithoutAnAdvertAndUncoversInTheSameCall)
{
    struct Case
    {
        const char* name;
        bool bought;
        bool trial;
    };
    for (const Case& c : {Case{"bought", true, false}, Case{"on trial", false, true}})
    {
        SCOPED_TRACE(c.name);
        // Without this reset the purchase from the first case would carry over, and the trial case
        // would pass whatever the trial did.
        saves.settings = {};
        if (c.bought)
            saves.settings.MarkAsPurchased(PurchaseData::Id::AdPass);
        if (c.trial)
            saves.settings.TrialUpgrade(PurchaseData::Id::AdPass, Engine::DateTime::Now().AddMinutes(5));
        probe.completions.clear();

        bus().Fire(AdSignals::TryShowRewardedVideo{AdPlacementType::FreePlatform});

        // An ASSERT because entry 0 is read next; a failure leaves the whole test, so a remaining
        // case does not run.
        ASSERT_EQ(probe.completions.size(), 1u);
        EXPECT_EQ(probe.completions[0].type, AdPlacementType::FreePlatform);
        EXPECT_EQ(probe.completions[0].error, AdErrorState::None);
        EXPECT_TRUE(probe.completions[0].grantReward);
        EXPECT_EQ(showRequests, 0) << "no advert is asked for";
        EXPECT_FALSE(Covered()) << "the cover it had just shown is gone again";
        EXPECT_FALSE(AudioPaused());
    }
    // One check covers both cases, because the loop does not clear what the unit was asked.
    EXPECT_THAT(Unit("r1").asked, ::testing::Not(Contains("show")));
}

TEST_F(RewardedRequestTest, WithoutThePassTheAdvertPlaysUnderTheCoverUntilItsFirstAnswer)
{
    bus().Fire(AdSignals::TryShowRewardedVideo{AdPlacementType::MegaDrop});
    // All of this happens before Fire returns: the command passes the request on as
    // ShowRewardedVideo, the unit is told to show, and the cover pauses the sound.
    EXPECT_EQ(showRequests, 1);
    EXPECT_THAT(Unit("r1").asked, Contains("show"));
    EXPECT_TRUE(Covered());
    EXPECT_TRUE(AudioPaused());
    EXPECT_FALSE(view->PopUpAdIcon->activeSelf()) << "the advert icon belongs to interstitials";
    EXPECT_THAT(probe.completions, IsEmpty());

    FinishRewarded(true);
    // One finished advert yields two completions, and the first already carries the reward and
    // lifts the cover. A listener that pays on an answer must therefore stop listening after the
    // first.
    ASSERT_EQ(probe.completions.size(), 2u);
    EXPECT_TRUE(probe.completions[0].grantReward);
    EXPECT_FALSE(Covered());
    EXPECT_FALSE(AudioPaused());
}

TEST_F(RewardedRequestTest, TheCloseButtonComesAfterSixSecondsOfGameTimeAndClosingEndsTheAdvertUnpaid)
{
    bus().Fire(AdSignals::ShowInterstitialVideo{AdPlacementType::LevelUpInterstitial});
    EXPECT_TRUE(view->PopUpAdIcon->activeSelf());
    harness.StepSeconds(3.0);
    // A second request starts the six seconds again.
    Unit("i1").UserClosed();
    FillAll();
    bus().Fire(AdSignals::TryShowRewardedVideo{AdPlacementType::HoldAds});
    // Together with the 3 seconds of the interstitial this makes 8.9, well past six, so a timer
    // that had not started again would already show the button here.
    harness.StepSeconds(5.9);
    EXPECT_FALSE(CloseShown());
    EXPECT_TRUE(AudioPaused());
    // 5.9 and 0.2 make 6.1 seconds since the second request, just past the limit.
    harness.StepSeconds(0.2);
    ASSERT_TRUE(CloseShown());
    EXPECT_FALSE(AudioPaused()) << "the offer to close brings the sound back";

    // Drops whatever the interstitial reported, so the single completion below comes from the
    // press.
    probe.completions.clear();
    // Stopped on purpose, so that the scale of 1 checked below has to come from closing the cover.
    harness.runtime().time().SetTimeScale(0.0f);
    closeButton->Press();
    ASSERT_EQ(probe.completions.size(), 1u);
    EXPECT_EQ(probe.completions[0].type, AdPlacementType::HoldAds);
    EXPECT_FALSE(probe.completions[0].grantReward);
    EXPECT_FALSE(Covered());
    EXPECT_EQ(harness.runtime().time().timeScale(), 1.0f);

    // Nothing runs: a second close aborts nothing.
    view->gameObject().SetActive(true);
    view->Close();
    EXPECT_EQ(probe.completions.size(), 1u);
}

// The guard on a rewarded button, with a scripted mediator.
class DisableIfNoAdsTest : public ::testing::Test
{
protected:
    DisableIfNoAdsTest()
    {
        harness.RegisterScene("Run", 0, [](Engine::Scene&) {});
        harness.LoadScene("Run");
        Engine::GameObject& object = harness.activeScene().CreateGameObject("WatchButton");
        button = &object.AddComponent<Engine::UI::Button>();
        indicator = &object.CreateChild("Loading");
        shine = &object.CreateChild("Shine").AddComponent<Engine::UI::Button>();
        guard = &object.AddComponent<DisableIfNoAds>();
        // The references are set before the first step, because a guard that finds no button
        // switches itself off.
        guard->button = *button;
        guard->loadingIndicator = *indicator;
        guard->shinyComponent = Engine::Ref<Engine::Behaviour>(*shine);
        guard->Construct({mediator, saves});
        harness.Step();
    }

    // The loading indicator is the opposite of the button and its shine, so one flag settles all
    // three. The text in when names the failing stage in the output.
    void Expect(bool pressable, const char* when = "")
    {
        SCOPED_TRACE(when);
        EXPECT_EQ(button->interactable(), pressable);
        EXPECT_EQ(indicator->activeSelf(), !pressable);
        EXPECT_EQ(shine->enabled(), pressable);
    }

    Engine::Testing::Harness harness;
    Mediation::FakeAdMediator mediator;
    Kestrix::Testing::RecordingSaveManager saves;
    Engine::UI::Button* button = nullptr;
    Engine::GameObject* indicator = nullptr;
    Engine::UI::Button* shine = nullptr;
    DisableIfNoAds* guard = nullptr;
};

TEST_F(DisableIfNoAdsTest, TheButtonFollowsRewardedAvailabilityFromTheNextFrame)
{
    // The fake mediator starts with no rewarded advert, so the button is off after the fixture's
    // own step.
    Expect(false);
    mediator.available = true;
    harness.Step();
    Expect(true);
    mediator.available = false;
    harness.Step();
    Expect(false);
    // Rewarded availability is still false here, so a guard that accepted a banner would be
    // caught.
    mediator.bannerAvailable = true;
    harness.Step();
    Expect(false, "only a rewarded unit counts");

    // The mediator still has no rewarded advert, so only the pass can turn the button on.
    saves.settings.MarkAsPurchased(PurchaseData::Id::AdPass);
    harness.Step();
    Expect(true, "the ad pass needs no advert");
}

TEST_F(DisableIfNoAdsTest, AGuardWithoutAButtonSwitchesItselfOff)
{
    Engine::GameObject& object = harness.activeScene().CreateGameObject("Bare");
    auto& bare = object.AddComponent<DisableIfNoAds>();
    // The services are supplied as usual, which leaves the missing button as the reason for
    // switching off.
    bare.Construct({mediator, saves});
    harness.Step();
    EXPECT_FALSE(bare.enabled());
}

} // namespace
} // namespace Kestrix::Util::Ads
