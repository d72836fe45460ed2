/*
 * Exercises the full-screen celebration from setup through display, playback and closing, with
 * stepped time and simulated taps. The fixture builds a view by hand with two one-second
 * timelines, injects it and leaves it inactive. A typical test prepares the view with SetupUnlock,
 * queues it for display and steps the harness, then reads the view's objects and its event
 * counters. The controller beside one of the timelines keeps a journal of the calls it receives,
 * so their order can be checked as well.
 */
#include "core/views/celebration/AbstractFancyUnlockView.h"

#include "core/util/lifecycle/AnimationManager.h"
#include "core/views/IconSprite.h"
#include "core/views/ViewsFixture.test.h"
#include "platform/engine/DeferAwake.h"
#include "platform/render/PlayableDirector.h"
#include "platform/render/TimelineAsset.h"
#include "platform/testing/PointerDriver.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Kestrix::Views::Tests
{
namespace
{

using ::testing::ElementsAre;

// Writes down the view's calls in order, so that comparing the journal with ElementsAre catches a
// missing call, a repeated one and a wrong order alike.
class RecordingController final : public PlayableDirectorController
{
public:
    void Show() override { journal.push_back("show"); }
    void Hide() override { journal.push_back("hide"); }
    void PrepareToPlay(Engine::PlayableDirector& director, IFancyUnlockView&) override
    {
        // The entry depends on the state at the moment of the call: time 0 and the object still
        // inactive. If the view activated the timeline first, the journal would hold "prepare?"
        // and the comparison would fail.
        journal.push_back(director.time() == 0.0 && !director.gameObject().activeSelf() ? "prepare"
                                                                                        : "prepare?");
    }

    std::vector<std::string> journal;
};

// A celebration with two timelines of one second: "Critter" with a controller, "BuyItem" without.
class TestCelebration final : public AbstractFancyUnlockView
{
public:
    Engine::Color ActiveWorldColor() const override { return Engine::Color::green(); }

    Engine::Ref<Engine::PlayableDirector> critter;
    Engine::Ref<Engine::PlayableDirector> buyItem;

protected:
    void SetDirectors() override
    {
        directors["Critter"] = critter;
        directors["BuyItem"] = buyItem;
    }
};

// The members stand in dependency order: the animation manager takes the tween system and the
// pointer driver takes the event system, so each must be constructed after the one it refers to.
class CelebrationTest : public ViewsFixture
{
protected:
    CelebrationTest()
    {
        {
            // Built and injected before it wakes, as a pool makes it.
            Engine::DeferAwake deferred(harness.runtime());
            // The part references, the timelines and the services must all be set before Awake
            // runs, and the deferral holds it back until this scope ends.
            Build();
        }
        view->gameObject().SetActive(false);
    }

    // The view's objects go before the services it holds on to.
    ~CelebrationTest() override { harness.runtime().Shutdown(); }

    void Build()
    {
        auto& root = Engine::UI::RectTransform::Create(*cameraCanvas, "FancyUnlockView").gameObject();
        view = &root.AddComponent<TestCelebration>();
        const auto part = [&root](const char* name) -> Engine::GameObject&
        { return Engine::UI::RectTransform::Create(root, name).gameObject(); };
        view->rootCanvasGroup = root.AddComponent<Engine::UI::CanvasGroup>();
        view->txtTitle = part("Title").AddComponent<Engine::UI::Text>();
        view->txtDescription = part("Description").AddComponent<Engine::UI::Text>();
        Engine::GameObject& panel = part("pnlDescription");
        panel.AddComponent<Engine::UI::Image>().SetColor(descColor);
        view->pnlDescription = panel;
        view->descBackgroundColor = descColor;
        view->subjectParent = part("Subject");
        view->btnClose = part("Close").AddComponent<Engine::UI::Button>();
        view->imgBackground = part("Background").AddComponent<Engine::UI::Image>();
        view->critter = MakeDirector(root, "Critter", true);
        view->buyItem = MakeDirector(root, "BuyItem", false);
        controller = view->critter->GetComponent<RecordingController>();
        view->Construct({{*overlay, *audio, *display}, animations, tweens, events});
    }

    // Adds a child whose timeline lasts 1 s and does not start by itself. The controller goes on
    // the same object as the director, because the view looks for it beside the timeline; without
    // one, SetupUnlock answers null.
    Engine::PlayableDirector& MakeDirector(Engine::GameObject& root, const char* name, bool withController)
    {
        Engine::GameObject& object = root.CreateChild(name);
        auto& director = object.AddComponent<Engine::PlayableDirector>();
        auto asset = std::make_shared<Engine::TimelineAsset>();
        asset->duration = 1.0f;
        director.SetPlayableAsset(asset);
        director.SetPlayOnAwake(false);
        director.SetExtrapolationMode(Engine::PlayableDirector::WrapMode::None);
        if (withController)
            object.AddComponent<RecordingController>();
        return director;
    }

    bool Showing() const { return view->gameObject().activeSelf(); }

    const Engine::Color descColor{0.2f, 0.3f, 0.4f, 0.9f};
    Tweens::TweenSystem tweens{harness.runtime()};
    Util::AnimationManager animations{tweens};
    Engine::EventSystem events{harness.runtime()};
    Engine::Testing::PointerDriver pointer{harness, events};
    TestCelebration* view = nullptr;
    RecordingController* controller = nullptr;
};

TEST_F(CelebrationTest, SetupPutsTheSubjectInTheMiddleAndHandsTheParametersToTheController)
{
    PlayableDirectorController* answer =
        view->SetupUnlock("Critter", "New animal!", "Meet Pip", IconSprite("Pip"), Engine::Color::red(),
                          {{"AutoDismiss", true}, {"NewLevel", 7}});
    ASSERT_EQ(answer, controller);
    // The values keep the type they were stored with: NewLevel is the int 7, which the text getter
    // formats as "7". GemAward was not passed, so it covers the results for a missing key.
    EXPECT_TRUE(controller->GetBoolParam("AutoDismiss"));
    EXPECT_EQ(controller->GetIntParam("NewLevel"), 7);
    EXPECT_EQ(controller->GetStringParam("NewLevel"), "7");
    EXPECT_EQ(controller->GetIntParam("GemAward"), 0);
    EXPECT_EQ(controller->GetStringParam("GemAward"), "");
    EXPECT_FLOAT_EQ(controller->GetFloatParam("GemAward"), 0.0f);
    EXPECT_EQ(controller->GetParam("GemAward"), nullptr);

    const Engine::Transform& middle = view->subjectParent->transform();
    ASSERT_EQ(middle.childCount(), 1);
    Engine::GameObject& subject = middle.GetChild(0).gameObject();
    EXPECT_EQ(subject.name(), "subject");
    const auto& rect = Engine::UI::RectTransform::Of(subject);
    EXPECT_EQ(rect.sizeDelta(), (Engine::Vector2{275.0f, 275.0f}));
    EXPECT_EQ(rect.anchoredPosition(), Engine::Vector2::zero());
    EXPECT_EQ(subject.GetComponent<Engine::UI::Image>()->sprite()->id(), "Pip");
    EXPECT_EQ(view->txtTitle->text(), "New animal!");
    EXPECT_EQ(view->txtDescription->text(), "Meet Pip");
    EXPECT_EQ(view->imgBackground->color(), Engine::Color::red());
    EXPECT_FALSE(view->critter->gameObject().activeSelf());
    EXPECT_FALSE(view->buyItem->gameObject().activeSelf());

    // A timeline without a controller plays without parameters.
    EXPECT_EQ(view->SetupUnlock("BuyItem", "Bought", "", Engine::Color::white()), nullptr);
}

TEST_F(CelebrationTest, AnEmptyDescriptionHidesItsPanelUntilReinitialize)
{
    view->SetupUnlock("BuyItem", "Bought", "", Engine::Color::white());
    const auto* panel = view->pnlDescription->GetComponent<Engine::UI::Image>();
    // The background's alpha is what tells here: descColor starts at 0.9, and the empty
    // description takes it to 0.
    EXPECT_EQ(panel->color().a, 0.0f);
    int hides = 0;
    int shows = 0;
    view->HideAction().Add([&] { ++hides; }).Release();
    view->ShowAction().Add([&] { ++shows; }).Release();
    // Priority, closing flag and alpha are moved off their resting values first, so the checks
    // below prove a reset: 4 returns to 1, true to false and 0 to 1.
    view->SetPriority(4);
    view->SetIsClosing(true);
    view->rootCanvasGroup->SetAlpha(0.0f);

    view->Reinitialize();
    EXPECT_EQ(panel->color(), descColor);
    EXPECT_EQ(view->Priority(), 1);
    EXPECT_FALSE(view->IsClosing());
    EXPECT_EQ(view->rootCanvasGroup->alpha(), 1.0f);
    view->SetupUnlock("BuyItem", "Bought", "Gems", Engine::Color::white());
    view->QueueForDisplay();
    view->Hide();
    EXPECT_EQ(hides, 0); // removed by Reinitialize
    EXPECT_EQ(shows, 1); // kept
}

TEST_F(CelebrationTest, ShowHoldsTheFirstFrameAndPlayingEndsOnce)
{
    view->SetupUnlock("Critter", "New animal!", "Meet Pip", Engine::Color::white());
    int shows = 0;
    int ended = 0;
    view->ShowAction().Add([&] { ++shows; }).Release();
    view->AnimEnded().Add([&] { ++ended; }).Release();
    view->QueueForDisplay();
    EXPECT_TRUE(Showing());
    EXPECT_EQ(shows, 1);
    EXPECT_THAT(controller->journal, ElementsAre("prepare"));
    Engine::PlayableDirector& timeline = *view->critter;
    EXPECT_TRUE(timeline.gameObject().activeSelf());
    EXPECT_FALSE(timeline.isPlaying());
    // Two seconds is twice the timeline's length, so a timeline left running would have moved and
    // ended by now.
    harness.StepSeconds(2.0);
    EXPECT_EQ(timeline.time(), 0.0);
    EXPECT_EQ(ended, 0);

    view->PlayActiveDirector();
    // The first step reaches 0.5 s, half of the timeline. The next brings the total to 1.5 s, past
    // the end at 1.0 s, and the count must stay at 1 although the end can be noticed in two ways.
    harness.StepSeconds(0.5);
    EXPECT_EQ(ended, 0);
    harness.StepSeconds(1.0); // the end, where the timeline also reports that it stopped
    EXPECT_EQ(ended, 1);
    harness.StepSeconds(0.5);
    EXPECT_EQ(ended, 1);
}

TEST_F(CelebrationTest, TapsCountOnlyWhileShownAndNotFading)
{
    // Of the three taps only the middle one is recorded: the first comes before the view is
    // queued, the last after TapToClose has begun the fade.
    std::vector<Engine::Vector2> taps;
    view->TapAction().Add([&](Engine::Vector2 at) { taps.push_back(at); }).Release();
    pointer.Tap({10.0f, 20.0f}); // not shown yet
    view->SetupUnlock("Critter", "New animal!", "", Engine::Color::white());
    view->QueueForDisplay();
    pointer.Tap({300.0f, 400.0f});
    view->TapToClose();
    harness.Step();
    pointer.Tap({500.0f, 600.0f}); // fading
    EXPECT_THAT(taps, ElementsAre(Engine::Vector2{300.0f, 400.0f}));
}

TEST_F(CelebrationTest, TapToCloseFadesThenHidesAndClearsTheSubject)
{
    view->SetupUnlock("Critter", "New animal!", "", IconSprite("Pip"), Engine::Color::white());
    int hides = 0;
    view->HideAction().Add([&] { ++hides; }).Release();
    view->QueueForDisplay();

    view->btnClose->Press();
    EXPECT_TRUE(view->IsClosing());
    EXPECT_EQ(animations.NumActiveObject(), 1);
    // The fade must still be running at 0.15 s and be over by 0.4 s, so these steps pin its length
    // only to a range. A change of the duration within that range keeps the test valid.
    harness.StepSeconds(0.15);
    EXPECT_TRUE(Showing());
    EXPECT_LT(view->rootCanvasGroup->alpha(), 1.0f);
    // A second press while it fades starts no second fade.
    view->btnClose->Press();
    harness.StepSeconds(0.25);
    EXPECT_FALSE(Showing());
    EXPECT_TRUE(display->NothingDisplayed());
    EXPECT_EQ(hides, 1);
    EXPECT_THAT(controller->journal, ElementsAre("prepare", "hide"));
    harness.Step();
    EXPECT_EQ(view->subjectParent->transform().childCount(), 0);
    // This brings the total to about 0.6 s. A second fade begun by the press at 0.15 s would have
    // finished by then and raised HideAction again.
    harness.StepSeconds(0.2);
    EXPECT_EQ(hides, 1);
}

TEST_F(CelebrationTest, HideSkipsTheFadeAndPutsTheTimelinesAway)
{
    view->SetupUnlock("Critter", "New animal!", "", Engine::Color::white());
    view->QueueForDisplay();
    view->PlayActiveDirector();
    // Stops partway, about 0.3 s into the timeline, so that the time of 0 below proves a rewind.
    // The alpha of 1 matters for the next use of the view, which would otherwise appear faded.
    harness.StepSeconds(0.3);
    view->Hide();
    EXPECT_FALSE(Showing());
    EXPECT_EQ(view->rootCanvasGroup->alpha(), 1.0f);
    EXPECT_FALSE(view->critter->gameObject().activeSelf());
    EXPECT_EQ(view->critter->time(), 0.0);
    EXPECT_FALSE(view->critter->isPlaying());
}

} // namespace
} // namespace Kestrix::Views::Tests
