/*
 * Drives the boost tutorial through fakes and a small scene, with no real shop or purchase. The
 * fixture builds the objects the manager needs, and its Start sets the remote values, creates the
 * manager and lets a frame pass. Tests then fire the same events a player would cause: a closed
 * level popup, clicks, and screens turning visible. They check the visible step object, the saved
 * progress, the active flag and the analytics events. A table covers when the lesson starts or is
 * skipped, one test plays it to the end, and one leaves the taught boost out.
 */
#include "board/tutorial/boost/BoostTutorialManager.h"

#include "board/economy/BoostInventoryItemView.h"
#include "board/economy/BoostView.h"
#include "board/economy/IDoubleCurrencyButton.h"
#include "board/economy/NewSpacePopup.h"
#include "board/purchases/IConfirmPurchaseCommand.h"
#include "board/tutorial/ITutorialOverlayController.h"
#include "board/tutorial/TutorialObjects.h"
#include "core/data/TutorialType.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/testing/TestRemoteSettings.h"
#include "core/views/dialogs/QuestionPopupView.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace Zoravel::Tutorial::Boost
{
namespace
{

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

// Sits on the same object as the real Button, so the manager can go from this interface to
// gameObject() and find the button to listen to.
class TestBoostButton final : public Engine::Behaviour, public UI::IDoubleCurrencyButton
{
public:
    // The qualified call matters: a plain gameObject() here would call this override again without
    // end.
    Engine::GameObject& gameObject() override { return Engine::Behaviour::gameObject(); }
    Engine::Sink<> OnPositionChanged() override { return moved; }
    Engine::Event<> moved;
};

// Lets a test announce a confirmation by invoking shown, without any purchase behind it.
class TestConfirmation final : public Commands::IConfirmPurchaseCommand
{
public:
    // Does nothing on purpose: the manager only listens to OnInvoke and does not call this.
    void Invoke(const std::string&, Engine::SpritePtr, const Data::CostData&, std::function<void()>) override {}
    Engine::Sink<Kestrix::Views::QuestionPopupView&> OnInvoke() override { return shown; }
    Engine::Event<Kestrix::Views::QuestionPopupView&> shown;
};

// Notes which object was fitted for which index, in call order, so a test can prove that each step
// got its overlay once.
class RecordingOverlay final : public ITutorialOverlayController
{
public:
    void ApplyOverlay(Engine::GameObject& tutorialObject, int index) override
    {
        fitted.emplace_back(tutorialObject.name(), index);
    }
    std::vector<std::pair<std::string, int>> fitted;
};

// The world scene as the boost tutorial sees it: the boost button, the boost screen with its two
// lists, a confirmation popup, the four step objects and, when asked, the "5m2x" inventory row.
class BoostTutorialWorld
{
public:
    BoostTutorialWorld()
    {
        harness.RegisterScene("World", 1, [](Engine::Scene&) {});
        harness.LoadScene("World");
        // Built in the body because it takes the harness, here with the World scene already
        // loaded.
        remote.emplace(harness);
        harness.runtime().device().SetScreenSize(1080, 1920);
        signals.Declare<Game::NewSpacePopup::Signal>();
        saves.settings.SetCurrentWorld(Game::WorldId::World1);
        saves.settings.MergePoints = 42;
        // The two play times differ, 600 in the settings and 300 in the player data, so an event
        // that mixed up its sources would fail the parameter check.
        saves.settings.TotalPlayTimeSeconds = 600;
        saves.playerData.TotalPlayTimeSeconds = 300;
        // Starts out false, so a true seen later must come from StartStep.
        saves.playerData.TutorialActive = false;

        Engine::Scene& scene = harness.activeScene();
        Engine::GameObject& canvas = scene.CreateGameObject("CameraCanvas");
        Engine::UI::RectTransform::Of(canvas);
        canvas.AddComponent<Engine::UI::Canvas>();
        Engine::GameObject& boostObject = Engine::UI::RectTransform::Create(canvas, "BoostButton").gameObject();
        boostButton = &boostObject.AddComponent<Engine::UI::Button>();
        boostObject.AddComponent<TestBoostButton>();

        Engine::UI::RectTransform& view = Engine::UI::RectTransform::Create(canvas, "BoostView");
        view.SetAnchors(Engine::Vector2::zero(), Engine::Vector2::one());
        view.SetSizeDelta(Engine::Vector2::zero());
        boostView = &view.gameObject().AddComponent<Views::BoostView>();
        boostView->BoostStoreScrollView =
            Engine::UI::RectTransform::Create(view.gameObject(), "Store").gameObject().AddComponent<Engine::UI::ScrollRect>();
        boostView->BoostInventoryScrollView =
            Engine::UI::RectTransform::Create(view.gameObject(), "Inventory").gameObject().AddComponent<Engine::UI::ScrollRect>();
        // Hidden at first, so that showing it is a real change and can raise OnVisible.
        view.gameObject().SetActive(false);

        Engine::UI::RectTransform& popupRect = Engine::UI::RectTransform::Create(canvas, "QuestionPopup");
        popupRect.SetSizeDelta({800.0f, 640.0f});
        popup = &popupRect.gameObject().AddComponent<Kestrix::Views::QuestionPopupView>();
        popup->GemButton = Engine::UI::RectTransform::Create(popupRect.gameObject(), "GemButton")
                               .gameObject()
                               .AddComponent<Engine::UI::Button>();
        // Hidden for the same reason: step 2 begins when this popup becomes visible, not when the
        // confirmation is announced.
        popupRect.gameObject().SetActive(false);

        for (int i = 0; i < 4; ++i)
        {
            Engine::GameObject& step = Engine::UI::RectTransform::Create(canvas, "BoostTutorialStep" + std::to_string(i)).gameObject();
            // All steps start inactive, which is why ShownStep gives -1 until the manager starts
            // one.
            step.SetActive(false);
            steps.emplace_back(step);
        }
    }

    // The remote values in force, then the manager made and started.
    void Start(std::map<std::string, std::string> values = {})
    {
        // The remote values go in before the manager exists, because its Start reads the switch
        // once to decide whether to subscribe at all.
        remote->SetAndActivate(values);
        tutorial = &harness.activeScene().CreateGameObject("BoostTutorialManager").AddComponent<BoostTutorialManager>();
        // The refs are copied but point at the same objects, so ShownStep sees what the manager
        // switches on and off.
        tutorial->TutorialSteps = steps;
        tutorial->Construct({signals, overlay, objects, *boostObjectButton(), saves, *boostView, confirmation,
                             remote->settings(), analytics});
        // The step objects and services are in place before this frame passes; without services
        // ShouldShowTutorial is false and the level popup would go unheard.
        harness.Step();
    }
    UI::IDoubleCurrencyButton* boostObjectButton() const
    {
        return boostButton->gameObject().GetComponent<TestBoostButton>();
    }

    void LevelPopupClosed(int level) { signals.Fire(Game::NewSpacePopup::Signal{0, level}); }
    // Turns the view off first because it stays on after an earlier call, and switching on an
    // active object would be no change. The frame that follows lets the visible handlers run.
    void ShowBoostScreen()
    {
        boostView->gameObject().SetActive(false);
        boostView->gameObject().SetActive(true);
        harness.Step();
    }
    // Adds a row under the boost view with its own use button. Call it before the inventory step
    // starts, since the manager looks for rows at that moment.
    void AddInventoryRow(const std::string& boost)
    {
        Engine::GameObject& row = Engine::UI::RectTransform::Create(boostView->gameObject(), "Row" + boost).gameObject();
        row.SetTag(TutorialObjects::Tag);
        auto& item = row.AddComponent<Views::BoostInventoryItemView>();
        item.Data.Name = boost;
        item.UseButton = Engine::UI::RectTransform::Create(row, "UseButton").gameObject().AddComponent<Engine::UI::Button>();
        // Points at the last row added. After adding "1h2x" and then "5m2x" it is the button of
        // "5m2x".
        useButton = item.UseButton.Get();
    }

    // Keeps a missing entry apart from a saved 0: switched off leaves nullopt, while starting step
    // 0 leaves 0.
    std::optional<int> Progress() const
    {
        const auto found = saves.settings.TutorialProgress.find(TutorialType::Boost);
        return found != saves.settings.TutorialProgress.end() ? std::optional(found->second) : std::nullopt;
    }
    // Gives the lowest active step, or -1 when none is active, as between two steps.
    int ShownStep() const
    {
        for (int i = 0; i < 4; ++i)
            if (steps[static_cast<std::size_t>(i)]->activeSelf())
                return i;
        return -1;
    }
    std::vector<std::string> Events() const
    {
        std::vector<std::string> names;
        for (const auto& event : analytics.events)
            names.push_back(event.name);
        return names;
    }

    // Plays the steps up to the inventory: boost button, the screen, a confirmation, its gems.
    void PlayToTheInventory()
    {
        boostButton->onClick().Invoke();
        ShowBoostScreen();
        // Comes before the popup is activated, because the handler of this event is what
        // subscribes to the popup's OnVisible. The other way round, the manager would miss the
        // popup showing and step 2 would not start.
        confirmation.shown.Invoke(*popup);
        popup->gameObject().SetActive(true);
        harness.Step();
        popup->GemButton->onClick().Invoke();
        ShowBoostScreen();
    }

    Engine::Testing::Harness harness;
    Di::SignalBus signals;
    Kestrix::Testing::RecordingSaveManager saves;
    std::optional<Kestrix::Testing::TestRemoteSettings> remote;
    Kestrix::Analytics::FakeAnalyticsProvider analytics;
    RecordingOverlay overlay;
    TestConfirmation confirmation;
    TutorialObjects objects{harness.runtime().scenes()};
    Engine::UI::Button* boostButton = nullptr;
    Engine::UI::Button* useButton = nullptr;
    Views::BoostView* boostView = nullptr;
    Kestrix::Views::QuestionPopupView* popup = nullptr;
    std::vector<Engine::Ref<Engine::GameObject>> steps;
    BoostTutorialManager* tutorial = nullptr;
};

// One row of the start table: the saved progress and remote switch before the run, the popup
// levels closed in order, and the step, progress and events expected afterwards. A shown of -1
// means no step is visible.
struct LevelCase
{
    const char* name;
    std::optional<int> saved;
    bool enabled;
    std::vector<int> levels;
    int shown;
    std::optional<int> progress;
    std::vector<std::string> events;
};

TEST(BoostTutorialManager, StartsAfterTheLevelThreePopupOnlyWhileStillToComeAndSkipsPastIt)
{
    for (const LevelCase& c : {
             // Level 2 is ignored but keeps the subscription, so 3 still starts step 0. In the
             // next row 4 skips and ends the subscription, so the 3 after it changes nothing and
             // just one event is sent.
             LevelCase{"LevelThree", std::nullopt, true, {2, 3}, 0, 0, {"BoostTutorialStarted"}},
             LevelCase{"AboveThreeSkips", std::nullopt, true, {4, 3}, -1, 3, {"BoostTutorialSkipped"}},
             LevelCase{"StoppedInStepZeroSkipsNext", 0, true, {5}, -1, 3, {"BoostTutorialSkipped"}},
             LevelCase{"StoppedInStepOneNeverAgain", 1, true, {3, 4}, -1, 1, {}},
             LevelCase{"Finished", 3, true, {3, 4}, -1, 3, {}},
             LevelCase{"SwitchedOff", std::nullopt, false, {3, 4}, -1, std::nullopt, {}},
         })
    {
        // A fresh world for each case, so that saves, events and subscriptions don't carry over.
        BoostTutorialWorld world;
        // With no saved value the entry is left out altogether, which is a different case from a
        // saved 0.
        if (c.saved)
            world.saves.settings.TutorialProgress[TutorialType::Boost] = *c.saved;
        world.Start({{"BoostTutorialEnabled", c.enabled ? "true" : "false"}});
        // Asked before any popup closes, because starting or skipping may change the progress the
        // answer depends on.
        EXPECT_EQ(world.tutorial->ShouldShowTutorial(), c.enabled && (!c.saved || *c.saved == 0)) << c.name;
        for (int level : c.levels)
            world.LevelPopupClosed(level);
        EXPECT_EQ(world.ShownStep(), c.shown) << c.name;
        EXPECT_EQ(world.Progress(), c.progress) << c.name;
        EXPECT_EQ(world.Events(), c.events) << c.name;
        // The active flag has to agree with the screen: true while a step is shown, false after a
        // skip or when nothing started.
        EXPECT_EQ(world.saves.playerData.TutorialActive, c.shown >= 0) << c.name;
    }
}

TEST(BoostTutorialManager, EachStepWaitsForThePlayersClickOrTheNextScreenAndTheUseFinishes)
{
    BoostTutorialWorld world;
    // The other boost comes first, so a manager that just took the first row would listen to the
    // wrong button and the last click would not finish.
    world.AddInventoryRow("1h2x");
    world.AddInventoryRow("5m2x");
    // Passes no remote values, so this test relies on the tutorial being on by default.
    world.Start();
    world.LevelPopupClosed(3);
    EXPECT_EQ(world.ShownStep(), 0);
    // One request, from the start of step 0. Ending a step makes none.
    EXPECT_EQ(world.saves.settingsSaveRequests, 1);

    world.boostButton->onClick().Invoke();
    EXPECT_EQ(world.ShownStep(), -1) << "between steps nothing is shown";
    EXPECT_FALSE(world.saves.playerData.TutorialActive);
    // A second click before the screen shows must do nothing, as the first one dropped the click
    // connection.
    world.boostButton->onClick().Invoke();
    world.ShowBoostScreen();
    EXPECT_EQ(world.ShownStep(), 1);
    EXPECT_EQ(world.Progress(), 1);
    EXPECT_FALSE(world.boostView->BoostStoreScrollView->vertical());

    // Any boost's confirmation ends step 1; step 2 waits for it to show.
    world.confirmation.shown.Invoke(*world.popup);
    // The confirmation was announced but its popup is still hidden, so step 1 has ended and step 2
    // has not begun.
    EXPECT_EQ(world.ShownStep(), -1);
    EXPECT_TRUE(world.boostView->BoostStoreScrollView->vertical());
    world.popup->gameObject().SetActive(true);
    world.harness.Step();
    EXPECT_EQ(world.ShownStep(), 2);
    EXPECT_EQ(world.Progress(), 2);

    world.popup->GemButton->onClick().Invoke();
    EXPECT_EQ(world.ShownStep(), -1);
    world.ShowBoostScreen();
    EXPECT_EQ(world.ShownStep(), 3);
    EXPECT_EQ(world.Progress(), 3) << "the finished value is saved as step 3 starts";
    EXPECT_TRUE(world.saves.playerData.TutorialActive);
    EXPECT_FALSE(world.boostView->BoostInventoryScrollView->vertical());

    world.useButton->onClick().Invoke();
    EXPECT_EQ(world.ShownStep(), -1);
    EXPECT_FALSE(world.saves.playerData.TutorialActive);
    EXPECT_TRUE(world.boostView->BoostInventoryScrollView->vertical());
    EXPECT_THAT(world.Events(), ElementsAre("BoostTutorialStarted", "BoostTutorialFinished"));
    // The values are those set in the fixture, turned into text: 42 merge points become "42".
    // Order counts too, since ElementsAre compares position by position.
    EXPECT_THAT(world.analytics.events.back().parameters,
                ElementsAre(Pair("World", "World1"), Pair("MergePoints", "42"), Pair("GameTimeSec", "600"),
                            Pair("TarnwickTimeSec", "300"), Pair("WorldUnlockStrategy", "None")));
    EXPECT_THAT(world.overlay.fitted,
                ElementsAre(Pair("BoostTutorialStep0", 0), Pair("BoostTutorialStep1", 1), Pair("BoostTutorialStep2", 2),
                            Pair("BoostTutorialStep3", 3)));
    // Repeats the screen and the click after the end; a connection left behind would start a step
    // or send a third event.
    world.ShowBoostScreen();
    world.useButton->onClick().Invoke();
    EXPECT_EQ(world.Events().size(), 2u) << "nothing listens any more";
}

// Only "1h2x" is in the inventory, so step 3 starts and ends within the same call and the list can
// scroll again. Progress is 3, but no finished event follows because nothing was used.
TEST(BoostTutorialManager, WithoutATaughtBoostInTheInventoryTheLastStepEndsAtOnce)
{
    BoostTutorialWorld world;
    world.AddInventoryRow("1h2x");
    world.Start();
    // Starts step 0 directly, without the level popup or the ShouldShowTutorial check.
    world.tutorial->DebugStartTutorial();
    world.PlayToTheInventory();
    EXPECT_EQ(world.ShownStep(), -1) << "no dark layer holds the game";
    EXPECT_FALSE(world.saves.playerData.TutorialActive);
    EXPECT_TRUE(world.boostView->BoostInventoryScrollView->vertical());
    EXPECT_EQ(world.Progress(), 3);
    EXPECT_THAT(world.Events(), ElementsAre("BoostTutorialStarted"));
    EXPECT_THAT(world.harness.Messages(Engine::LogType::Warning), Contains(HasSubstr("5m2x")));
}

} // namespace
} // namespace Zoravel::Tutorial::Boost
