/*
 * Tests the debug screen for adverts and the rows it lists, one row for each advert unit. Row
 * tests build a row by hand, push its unit into a state, step a frame and read the texts, colours
 * and retry timer. The screen test lets the view create its rows through the container's factory,
 * then presses buttons and checks flags, signals and calls. Ticks drive the reload timing and
 * frames refresh the display, so a test has to step after changing a unit.
 */
#include "core/testing/FakeSharedOverlayView.h"
#include "core/views/AudioClips.h"
#include "monetisation/ads/AdFeatureFixture.test.h"
#include "monetisation/ads/MediationDebugItemView.h"
#include "monetisation/ads/MediationDebugView.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Kestrix::Util::Ads::Mediation
{
namespace
{

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Reports an empty screen at all times and counts Hide calls, which is how the screen test sees
// its close button work.
class EmptyQueue final : public Views::IViewDisplayManager
{
public:
    void Show(Views::IAbstractView&) override {}
    void Hide(Views::IAbstractView&) override { ++hides; }
    void Close(Views::IAbstractView&) override {}
    void Remove(Views::IAbstractView&) override {}
    Views::IPopupDialogView& NewPopupView() override { throw std::logic_error("no popups"); }
    Views::IUserPromptDialogView& NewUserPromptView() override { throw std::logic_error("no prompts"); }
    bool NothingDisplayed() const override { return true; }
    std::string ActiveViewName() const override { return {}; }
    int hides = 0;
};

// A row with every part.
void BuildRow(Engine::GameObject& root)
{
    // The component goes on the root and its parts on named children, so one function serves both
    // the registered template and rows built by hand.
    auto& row = root.AddComponent<MediationDebugItemView>();
    auto text = [&root](const char* name)
    { return Engine::Ref<Engine::UI::Text>(root.CreateChild(name).AddComponent<Engine::UI::Text>()); };
    row.txtType = text("Type");
    row.txtValue = text("Value");
    row.txtMediationClass = text("Class");
    row.txtState = text("State");
    row.txtErrorState = text("Error");
    row.resetButton = root.CreateChild("Reset").AddComponent<Engine::UI::Button>();
    row.showButton = root.CreateChild("Show").AddComponent<Engine::UI::Button>();
    row.statePip = root.CreateChild("Pip").AddComponent<Engine::UI::Image>();
    Engine::GameObject& retry = root.CreateChild("Retry");
    // The whole retry object is referenced as well as its image and text, because tests check that
    // it is switched on and off as one.
    row.retryTime = retry;
    row.imgRetryTimer = retry.AddComponent<Engine::UI::Image>();
    row.txtRetryTime = retry.CreateChild("Ticks").AddComponent<Engine::UI::Text>();
}

class MediationDebugTest : public Ads::Testing::AdFeatureFixture
{
protected:
    MediationDebugTest()
    {
        // Registered under the same path that the factory binding below uses; rows made by the
        // factory are built by BuildRow.
        harness.runtime().resources().RegisterTemplate(MediationDebugItemView::TemplatePath, BuildRow);
        container.AttachScene(harness.runtime(), &harness.activeScene());
        container.Bind<AdMediator>().FromInstance(mediator);
        container.BindFactory<MediationDebugItemView::Factory>().FromComponentInNewPrefabResource(
            MediationDebugItemView::TemplatePath);
        // The container starts after its bindings are in place, and the mediator after the
        // container.
        container.Start();
        StartMediator();
    }
    // Disposed here, while the scene and the mediator of the base fixture still exist.
    ~MediationDebugTest() override { container.Dispose(); }

    MediationDebugItemView& Row(AdType type)
    {
        Engine::GameObject& object = harness.activeScene().CreateGameObject("Row");
        BuildRow(object);
        auto& row = *object.GetComponent<MediationDebugItemView>();
        // Constructed by hand and not through the container, so a test can choose the type and
        // tier.
        row.Construct(mediator, type, AdValueTier::Standard);
        // One frame lets the row fill in its parts before a test reads them.
        harness.Step();
        return row;
    }

    Di::Container container;
};

// Follows one unit from loaded to a failed load, then checks the colour of each listed state
// without driving a unit through all of them.
TEST_F(MediationDebugTest, ARowShowsItsUnitsStateInTextAndColour)
{
    MediationDebugItemView& row = Row(AdType::Rewarded);
    EXPECT_EQ(row.txtType->text(), "Rewarded");
    EXPECT_EQ(row.txtValue->text(), "Standard (L)");
    EXPECT_EQ(row.txtState->text(), "Loaded");
    EXPECT_EQ(row.txtMediationClass->text(), "MedClass: " + Unit("r1").GetMediationClass());
    EXPECT_EQ(row.txtErrorState->text(), "");
    EXPECT_EQ(row.statePip->color(), Engine::Color::green());
    EXPECT_FALSE(row.retryTime->activeSelf());

    // Readiness is taken away before the failure is reported, so the suffix of the value text
    // changes from (L) to (u) along with the state.
    Unit("r1").ready = false;
    Unit("r1").network = "Other";
    Unit("r1").AdFailedToLoad(AdErrorState::NoFill, "204");
    harness.Step();
    EXPECT_EQ(row.txtValue->text(), "Standard (u)");
    EXPECT_EQ(row.txtState->text(), "ScheduledReload");
    EXPECT_EQ(row.statePip->color(), Engine::Color::yellow());
    EXPECT_TRUE(row.retryTime->activeSelf());

    struct Case
    {
        AdPlacementState state;
        Engine::Color color;
    };
    // Both failure states share red, while None and Completed share white, so colour alone does
    // not identify a state.
    const Case colours[] = {
        {AdPlacementState::None, Engine::Color::white()},
        {AdPlacementState::ScheduledReload, Engine::Color::yellow()},
        {AdPlacementState::Preloading, {0.0f, 1.0f, 1.0f, 1.0f}},
        {AdPlacementState::PreloadFailed, Engine::Color::red()},
        {AdPlacementState::GeneralFailure, Engine::Color::red()},
        {AdPlacementState::Loaded, Engine::Color::green()},
        {AdPlacementState::Completed, Engine::Color::white()},
        {AdPlacementState::Destroyed, Engine::Color::grey()},
    };
    for (const Case& c : colours)
        EXPECT_EQ(MediationDebugItemView::StateColor(c.state), c.color) << Engine::EnumToString(c.state);
}

// The row exists before the purchase and must go on showing its unit afterwards, although that
// unit has been destroyed.
TEST_F(MediationDebugTest, AUnitDestroyedByAPurchaseKeepsItsRowInGrey)
{
    MediationDebugItemView& row = Row(AdType::Interstitial);
    bus().Fire(AdSignals::PurchaseComplete{});
    harness.Step();
    EXPECT_EQ(row.txtState->text(), "Destroyed");
    EXPECT_EQ(row.statePip->color(), Engine::Color::grey());
}

// Fails three loads in a row and records the countdown and the timer's fill after each, to show
// that the wait grows from one failure to the next.
TEST_F(MediationDebugTest, AlwaysFailingLoadsCountDownAReloadThatDoublesFromFailureToFailure)
{
    MediationDebugItemView& row = Row(AdType::Rewarded);
    debugSettings.AlwaysFailAdLoading = true;
    Unit("r1").ready = false;
    // Puts the unit back to the beginning, so that the first round has to ask for a load under the
    // debug flag.
    Unit("r1").Reset();
    std::vector<std::string> countdowns;
    std::vector<float> fills;
    for (int failure = 0; failure < 3; ++failure)
    {
        // The load is asked for; the network's answer is turned into the debug failure.
        for (int tick = 0; tick < 20000 && Unit("r1").AdPlacementState() != AdPlacementState::Preloading; ++tick)
            Tick();
        // Reports a successful load, which the flag must turn into a failure and a scheduled
        // reload.
        Unit("r1").AdLoaded();
        harness.Step();
        EXPECT_EQ(row.txtState->text(), "ScheduledReload");
        EXPECT_EQ(row.statePip->color(), Engine::Color::yellow());
        countdowns.push_back(row.txtRetryTime->text());
        fills.push_back(row.imgRetryTimer->fillAmount());
        // Waits until the reload is no longer scheduled, so the next round meets a new load. The
        // cap of 20000 ticks makes a reload that does not come fail the checks and not hang the
        // test.
        for (int tick = 0; tick < 20000 && Unit("r1").AdPlacementState() == AdPlacementState::ScheduledReload;
             ++tick)
            Tick();
    }
    // Read one frame after each failure, before any tick has shortened the wait, so the doubling
    // shows as whole numbers.
    EXPECT_THAT(countdowns, ElementsAre("60", "120", "240"));
    // The fill is the wait divided by 90: 60 gives about 0.67, while 120 and 240 would exceed 1
    // and are held there.
    EXPECT_THAT(fills, ElementsAre(::testing::FloatEq(60.0f / 90.0f), 1.0f, 1.0f)) << "of 90 ticks, at most full";
}

TEST_F(MediationDebugTest, ARowsShowOfAnUnloadedUnitSendsNothingAndResetReloadsIt)
{
    MediationDebugItemView& row = Row(AdType::Rewarded);
    Unit("r1").ready = false;
    Unit("r1").AdFailedToLoad(AdErrorState::NoFill, "204");
    row.showButton->Press();
    // Neither a completion nor a show call may result: the press has to stop before it reaches the
    // unit.
    EXPECT_THAT(probe.completions, IsEmpty());
    EXPECT_THAT(Unit("r1").asked, ::testing::Not(Contains("show")));
    row.resetButton->Press();
    // Reset clears the scheduled reload at once, without waiting for its countdown.
    EXPECT_EQ(Unit("r1").AdPlacementState(), AdPlacementState::None);

    Engine::GameObject& bare = harness.activeScene().CreateGameObject("Bare");
    BuildRow(bare);
    // A rewarded unit of the high tier is asked for here. The row is expected to log an error and
    // leave the scene able to run its next frame.
    bare.GetComponent<MediationDebugItemView>()->Construct(mediator, AdType::Rewarded, AdValueTier::High);
    EXPECT_THAT(harness.Messages(Engine::LogType::Error), Contains("Failed to construct instance"));
    harness.Step();
}

// Builds the screen by hand with all its buttons and checks each one by its visible effect.
TEST_F(MediationDebugTest, TheScreenListsEveryUnitAndItsButtonsDriveTheFlagsAndTheAdverts)
{
    Kestrix::Testing::FakeSharedOverlayView overlay;
    EmptyQueue queue;
    auto& clips = harness.activeScene().CreateGameObject("Clips").AddComponent<Views::AudioClips>();
    Engine::GameObject& object = harness.activeScene().CreateGameObject("MediationDebugView");
    auto& view = object.AddComponent<MediationDebugView>();
    auto button = [&object](const char* name) -> Engine::Ref<Engine::UI::Button>
    {
        Engine::GameObject& child = object.CreateChild(name);
        // The flag buttons show their state through this image's colour, which the test reads back
        // from the same object.
        child.AddComponent<Engine::UI::Image>();
        return child.AddComponent<Engine::UI::Button>();
    };
    view.closeButton = button("Close");
    view.failLoadButton = button("FailLoad");
    view.failImpressionButton = button("FailImpression");
    view.showBannerButton = button("Banner");
    view.showInterButton = button("Inter");
    view.showRewardButton = button("Reward");
    view.sdkDebugButton = button("Sdk");
    view.TypeContainer = object.CreateChild("Rows").transform();
    view.Construct({{overlay, clips, queue},
                    mediator,
                    container.Resolve<MediationDebugItemView::Factory>(),
                    debugSettings,
                    bus(),
                    sdk});
    harness.Step();

    // The list and the scene are both checked, so a row that was created but not placed under the
    // container would be noticed.
    ASSERT_EQ(view.Rows().size(), 3u);
    EXPECT_EQ(view.TypeContainer->childCount(), 3);
    auto colour = [](Engine::Ref<Engine::UI::Button>& b)
    { return b->gameObject().GetComponent<Engine::UI::Image>()->color(); };
    // Green stands for a flag that is off and red for one that is on; each press has to change
    // both flag and colour.
    EXPECT_EQ(colour(view.failLoadButton), Engine::Color::green());
    view.failLoadButton->Press();
    EXPECT_TRUE(debugSettings.AlwaysFailAdLoading);
    EXPECT_EQ(colour(view.failLoadButton), Engine::Color::red());
    view.failImpressionButton->Press();
    EXPECT_TRUE(debugSettings.AlwaysFailAdImpressions);
    EXPECT_EQ(colour(view.failImpressionButton), Engine::Color::red());

    std::vector<std::string> heard;
    // Holds the connections until the end of the test, so all four handlers are in place for the
    // presses below.
    std::vector<Engine::ScopedConnection> listening;
    listening.push_back(bus().Subscribe<AdSignals::HideBanner>([&] { heard.push_back("HideBanner"); }));
    listening.push_back(bus().Subscribe<AdSignals::ShowBanner>(
        [&](const AdSignals::ShowBanner& s)
        { heard.push_back("ShowBanner " + Engine::EnumToString(s.type)); }));
    listening.push_back(bus().Subscribe<AdSignals::ShowInterstitialVideo>(
        [&](const AdSignals::ShowInterstitialVideo& s)
        { heard.push_back("ShowInterstitialVideo " + Engine::EnumToString(s.type)); }));
    listening.push_back(bus().Subscribe<AdSignals::TryShowRewardedVideo>(
        [&](const AdSignals::TryShowRewardedVideo& s)
        { heard.push_back("TryShowRewardedVideo " + Engine::EnumToString(s.type)); }));
    view.showBannerButton->Press();
    view.showInterButton->Press();
    view.showRewardButton->Press();
    // Three presses give four signals, because the banner button hides the banner before it shows
    // one again. The order is part of the check.
    EXPECT_THAT(heard, ElementsAre("HideBanner", "ShowBanner Debug", "ShowInterstitialVideo Debug",
                                   "TryShowRewardedVideo Debug"));
    view.sdkDebugButton->Press();
    EXPECT_EQ(sdk.debuggerOpened, 1);
    view.closeButton->Press();
    EXPECT_EQ(queue.hides, 1);
}

} // namespace
} // namespace Kestrix::Util::Ads::Mediation
