/*
 * Runs HoldAdsCommand with a real HoldAdsView and TryShowRewardedCommand over recording fakes,
 * from the prompt signal to the pay-out or the interstitial. Each Prompt hands over a continuation
 * that increments continued, which is how the tests see that the interrupted break goes on exactly
 * once. Advert answers are fired by hand, except where the ad pass makes the rewarded command
 * reply on its own. Interstitials are only recorded, so a test must call the stored continuation
 * to play their end.
 */
#include "board/hud/CommonUISprites.h"
#include "core/save/IPlayerSettings.h"
#include "core/testing/FakeSharedOverlayView.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/testing/TestRemoteSettings.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "core/views/AudioClips.h"
#include "monetisation/ads/AdOfferFakes.test.h"
#include "monetisation/ads/AdTestKit.test.h"
#include "monetisation/ads/HoldAdsCommand.h"
#include "monetisation/ads/HoldAdsView.h"
#include "monetisation/ads/TryShowRewardedCommand.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace Kestrix::Util::Ads
{
namespace
{

using Mediation::AdErrorState;
using Mediation::AdSignals;
using ::testing::ElementsAre;

class HoldAdsTest : public ::testing::Test
{
protected:
    HoldAdsTest()
    {
        // Ten minutes past midnight, so a prompt at 23:59 the day before is only eleven minutes
        // old yet belongs to another day.
        harness.SetWallClock(Engine::DateTime(2026, 6, 10, 0, 10, 0, Engine::DateTimeKind::Local));
        // Both signals are declared before Initialize, where the command subscribes to them.
        probe.bus.Declare<HoldAdsPromptSignal>();
        probe.bus.Declare<HoldAdsWatchAdSignal>();
        // The expected texts show XXX replaced by the setting's number, as in "No adverts for 5
        // minutes" and "1 gems".
        text.Set("HOLD_ADS_BODY", "No adverts for XXX minutes");
        text.Set("HOLD_ADS_REWARD", "XXX gems");
        text.Set("FREE_GIFT", "Free gift!");
        text.Set("GEMS", "gems");
        auto& clips = harness.activeScene().CreateGameObject("Clips").AddComponent<Views::AudioClips>();
        sprites = &harness.activeScene()
                       .CreateGameObject("Sprites")
                       .AddComponent<Zoravel::Views::CommonUISprites>();
        sprites->Gem = std::make_shared<const Engine::Sprite>("icon_gem", Engine::Vector2{10, 10}, 1.0f);
        Engine::GameObject& object = harness.activeScene().CreateGameObject("pnlHoldAds");
        view = &object.AddComponent<HoldAdsView>();
        // The scene references are filled in before Construct, as a loaded scene would have them.
        view->watchAdBody = object.CreateChild("Body").AddComponent<Engine::UI::Text>();
        view->gemsLabel = object.CreateChild("Gems").AddComponent<Engine::UI::Text>();
        view->watchAdButton = object.CreateChild("Watch").AddComponent<Engine::UI::Button>();
        view->closeButton = object.CreateChild("Close").AddComponent<Engine::UI::Button>();
        view->Construct({{overlay, clips, queue}, remote.settings(), text, probe.bus, interstitials});
        command = std::make_unique<HoldAdsCommand>(*view, remote.analytics, wallet, saves, probe.bus,
                                                   remote.settings(), celebrations, text, *sprites);
        command->Initialize();
        rewarded.Initialize();
        harness.Step();
    }
    ~HoldAdsTest() override
    {
        // Both commands let go of the bus here, while the bus, the view and the fakes still exist.
        rewarded.Dispose();
        command->Dispose();
    }

    void Prompt()
    {
        probe.bus.Fire(
            HoldAdsPromptSignal{AdPlacementType::CloseStoreViewInterstitial, [this] { ++continued; }});
        // The prompt only queues the view, so a step follows before a test reads its labels or
        // presses its buttons.
        harness.Step();
    }
    bool EventSent(const std::string& name) const
    {
        for (const auto& event : remote.analytics.events)
            if (event.name == name)
                return true;
        return false;
    }

    Mediation::Testing::SceneHarness harness;
    Kestrix::Testing::TestRemoteSettings remote{harness};
    Mediation::Testing::AdSignalsProbe probe;
    Kestrix::Testing::RecordingSaveManager saves;
    Kestrix::Testing::FakeSharedOverlayView overlay;
    Localization::Tests::FakeTextProvider text;
    Testing::CountingQueue queue;
    Testing::RecordingWallet wallet;
    Testing::RecordingCelebrations celebrations;
    Testing::RecordingInterstitials interstitials;
    Zoravel::Views::CommonUISprites* sprites = nullptr;
    HoldAdsView* view = nullptr;
    std::unique_ptr<HoldAdsCommand> command;
    // Built from saves and the probe's bus, so it has to stay declared after both.
    TryShowRewardedCommand rewarded{saves, probe.bus};
    int continued = 0;
};

TEST_F(HoldAdsTest, APromptCountsTheDaysPromptsAndANewDayStartsAgainAtOne)
{
    saves.settings.LastHoldAdPromptTime =
        Engine::DateTime(2026, 6, 9, 23, 59, 0, Engine::DateTimeKind::Local);
    // With the date ignored this count would go on to 5; the earlier date makes it 1, and the
    // second prompt of the same day makes it 2.
    saves.settings.NumberOfHoldAdsPrompted = 4;
    Prompt();
    EXPECT_EQ(saves.settings.NumberOfHoldAdsPrompted, 1) << "yesterday's limit does not count today";
    EXPECT_EQ(saves.settings.LastHoldAdPromptTime.Date(), Engine::DateTime::Now().Date());
    Prompt();
    EXPECT_EQ(saves.settings.NumberOfHoldAdsPrompted, 2);
    // Two prompts give two save requests, one for each.
    EXPECT_EQ(saves.Count(Kestrix::Testing::SaveCall::RequestSaveSettings), 2);
    EXPECT_TRUE(EventSent("HoldAdsDisplayed"));
    // The first event sent is the prompt's own, and it names the interstitial the offer came
    // before, not the HoldAds placement.
    EXPECT_EQ(remote.analytics.events.front().parameters,
              (Analytics::AnalyticsParameters{{"AdPlacementType", "CloseStoreViewInterstitial"}}));
    EXPECT_EQ(view->watchAdBody->text(), "No adverts for 5 minutes");
    EXPECT_EQ(view->gemsLabel->text(), "1 gems");
    EXPECT_EQ(continued, 0);
}

TEST_F(HoldAdsTest, AWatchedAdvertPaysOnceThoughItAnswersTwiceAndTheBreakGoesOnOnce)
{
    Prompt();
    view->watchAdButton->Press();
    EXPECT_TRUE(EventSent("HoldAdsAccepted"));
    probe.bus.Fire(AdSignals::VideoCompleted{AdPlacementType::HoldAds, AdErrorState::None, true});
    // The first answer ended the subscription, so this one neither pays nor runs the continuation,
    // and the single reward and continued == 1 both hold.
    probe.bus.Fire(AdSignals::VideoCompleted{AdPlacementType::HoldAds, AdErrorState::None, false});
    EXPECT_THAT(wallet.rewards,
                ElementsAre(std::make_pair(std::int64_t{1}, Zoravel::Game::GemRewardReason::HoldAds)));
    ASSERT_EQ(celebrations.shown.size(), 1u);
    EXPECT_EQ(celebrations.shown[0].title, "Free gift!");
    EXPECT_EQ(celebrations.shown[0].description, "1 gems");
    EXPECT_EQ(celebrations.shown[0].icon, "icon_gem");
    EXPECT_EQ(celebrations.shown[0].priority, 1);
    EXPECT_FALSE(celebrations.shown[0].autoDismiss);
    EXPECT_EQ(continued, 1);
}

TEST_F(HoldAdsTest, TheAdPassPaysAtOnce)
{
    saves.settings.MarkAsPurchased(Data::PurchaseData::Id::AdPass);
    Prompt();
    // No answer is fired here: the rewarded command replies within the press, so the payment and
    // the continuation are done when Press returns.
    view->watchAdButton->Press();
    EXPECT_EQ(wallet.gems, 1);
    EXPECT_EQ(continued, 1);
}

TEST_F(HoldAdsTest, DecliningAsksForTheInterstitialAndTheBreakGoesOnAfterIt)
{
    Prompt();
    view->closeButton->Press();
    // The interstitial asked for is the placement carried by the prompt, passed through the view.
    ASSERT_THAT(interstitials.placements, ElementsAre(AdPlacementType::CloseStoreViewInterstitial));
    EXPECT_EQ(continued, 0) << "not before the interstitial";
    interstitials.continuations[0]();
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(wallet.gems, 0);
}

TEST_F(HoldAdsTest, AFailedAdvertGoesOnWithTheBreakOnceAndClosingLaterOnlyAsksForTheInterstitial)
{
    Prompt();
    view->watchAdButton->Press();
    // A failed advert pays nothing but still lets the break go on, so the player is not held up by
    // it.
    probe.bus.Fire(AdSignals::VideoCompleted{AdPlacementType::HoldAds, AdErrorState::NetworkError, false});
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(wallet.gems, 0);
    view->closeButton->Press();
    ASSERT_EQ(interstitials.placements.size(), 1u) << "closing still asks for the interstitial";
    // Calling an empty std::function throws, so the stored continuation is tested first; either
    // way the count must stay at one.
    if (interstitials.continuations[0])
        interstitials.continuations[0]();
    EXPECT_EQ(continued, 1) << "the break went on once";
}

} // namespace
} // namespace Kestrix::Util::Ads
