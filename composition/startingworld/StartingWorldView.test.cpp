/*
 * Drives the starting-world screen through a test runtime and checks what it shows, records and
 * enters. The fixture registers Build as scene 0, so loading that scene makes a fresh screen,
 * splash and remote settings, while the save manager, analytics and cloud save fakes live on in
 * the fixture. A test sets its records and server values, then uses Agree to start the screen and
 * MakeRemoteSettingsReady to let its coroutines past their waits, in either order. The harness
 * moves time, so what follows a wait needs a step before it is checked.
 */
#include "composition/startingworld/StartingWorldView.h"

#include "board/worlds/IWorldSelectorView.h"
#include "board/worlds/AssetBundleLoader.h"
#include "board/worlds/SplashTimelineControl.h"
#include "board/worlds/WorldAssets.h"
#include "core/cloudsave/FakeCloudSave.h"
#include "core/data/worlds/WorldSet.h"
#include "core/settings/FirebaseServerSettings.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/FakeApplicationLifecycle.h"
#include "core/testing/FakeSharedOverlayView.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/util/lifecycle/AnimationManager.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/AudioClips.h"
#include "core/views/ISharedOverlayView.h"
#include "core/views/IViewDisplayManager.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/render/PlayableDirector.h"
#include "platform/render/TimelineAsset.h"
#include "platform/testing/FakeRemoteConfig.h"
#include "platform/testing/Harness.h"
#include "platform/timer/TimerManager.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/worldunlock/ActiveWorldUnlockStrategy.h"
#include "progression/worldunlock/IWorldUnlockStrategy.h"
#include "progression/worldunlock/WorldUnlockSignals.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Zoravel::Views
{
namespace
{

using Game::WorldId;
using ::testing::ElementsAre;
using ::testing::Pair;

// Texts as "[TOKEN]", except the requirement texts, which carry the "XXX" to fill in.
class BracketTexts final : public Kestrix::Localization::ILocalizedTextProvider
{
public:
    const std::map<std::string, std::string, std::less<>>& LocalStrings() const override { return table_; }
    Kestrix::Localization::Language DetectLanguage() const override
    {
        return Kestrix::Localization::Language::en;
    }
    // The key in brackets shows an assertion which text was asked for. The two requirement texts
    // need a real XXX, because ShowRequirement replaces it: "XXX merges" becomes "250 merges".
    std::string GetLocalString(std::string_view key) const override
    {
        if (key == "REQUIRED_MERGES")
            return "XXX merges";
        if (key == "REQUIRED_LEVEL")
            return "level XXX";
        return "[" + std::string(key) + "]";
    }

private:
    std::map<std::string, std::string, std::less<>> table_;
};

// The screen shows itself; the queue only has to exist.
class NoDisplayQueue final : public Kestrix::Views::IViewDisplayManager
{
public:
    void Show(Kestrix::Views::IAbstractView&) override {}
    void Hide(Kestrix::Views::IAbstractView&) override {}
    void Close(Kestrix::Views::IAbstractView&) override {}
    void Remove(Kestrix::Views::IAbstractView&) override {}
    // Throwing turns an unexpected popup into a test failure, and there is no dialog object here
    // to return by reference.
    Kestrix::Views::IPopupDialogView& NewPopupView() override { throw std::logic_error("no popups here"); }
    Kestrix::Views::IUserPromptDialogView& NewUserPromptView() override
    {
        throw std::logic_error("no prompts here");
    }
    bool NothingDisplayed() const override { return true; }
    std::string ActiveViewName() const override { return {}; }
};

// A merge-point rule that asks 0 merge points for the day world and 250 for the night world.
class MergePointRule final : public WorldUnlock::IWorldUnlockStrategy
{
public:
    WorldUnlock::WorldUnlockStrategyType UnlockType() const override
    {
        // This type makes the view's RequirementText ask for REQUIRED_MERGES, so the level text
        // plays no part in these tests.
        return WorldUnlock::WorldUnlockStrategyType::MergePoint;
    }
    const std::map<WorldId, std::int64_t>& Requirements() const override { return requirements_; }
    void Activate() override {}
    void Deactivate() override {}
    void CompleteUnlock(const Commands::WorldUnlockSignal&) override {}
    void GetProgress(const Data::WorldData&, std::int64_t&, std::int64_t&, std::string&) override {}
    bool IsUnlockInProgress(WorldId) const override { return false; }
    int GetGemCost(const Data::WorldData&) override { return 0; }
    Data::RequirementData GetRequirementData(const Data::WorldData&) const override { return {}; }

private:
    // Zero for the day world is a real entry, shown as "0 merges", and not the fallback for a
    // world without one.
    std::map<WorldId, std::int64_t> requirements_{{WorldId::World1, 0}, {WorldId::World2, 250}};
};

// The world selector: counts how often it is queued.
class QueuedSelector final : public IWorldSelectorView
{
public:
    int queued = 0;
    void QueueForDisplay() override { ++queued; }
    void Refresh() override {}
    Engine::Sink<IWorldSelectorView&> OnRefresh() override { return refreshed_; }
    Engine::GameObject* mergePointPanel() const override { return nullptr; }
    Engine::UI::Text* mergePointCount() const override { return nullptr; }

private:
    Engine::Event<IWorldSelectorView&> refreshed_;
};

// The starting-world screen as the world chooser holds it, with the splash and the world
// selector, over fakes of the records, analytics and cloud save and the real remote settings
// over a scripted remote configuration.
class StartingWorldViewTest : public ::testing::Test
{
protected:
    StartingWorldViewTest()
    {
        // The two backgrounds differ, so a test can tell from the sprite which world the splash
        // was played for.
        for (WorldId world : {WorldId::World1, WorldId::World2})
        {
            Data::WorldData data;
            data.WorldId = world;
            data.SplashBackground = world == WorldId::World1 ? "splash_bg_day" : "splash_bg_night";
            worlds.Worlds.push_back(data);
        }
        // Signals are declared before the scene is loaded, because Build creates and activates the
        // unlock strategy on this bus.
        signals.Declare<Commands::WorldUnlockSignal>();
        // Release lets go of the returned connection without ending the subscription, so unlocks
        // are still collected after this statement.
        signals.Subscribe<Commands::WorldUnlockSignal>([this](const Commands::WorldUnlockSignal& signal)
                                                       { unlocks.push_back(signal); }).Release();
        // Nothing in the fixture listens for this signal, so it is declared as one that may go
        // without a subscriber.
        signals.Declare<Commands::WorldUnlockCriteriaChangedSignal>().OptionalSubscriber();
        // A portrait screen of 9:16, which the launch test expects to be reported as the "Normal"
        // aspect.
        harness.runtime().device().SetScreenSize(1080, 1920);
        harness.RegisterScene("WorldChooser", 0, [this](Engine::Scene& scene) { Build(scene); });
        harness.LoadScene(0);
        harness.Step();
    }
    // The scene's objects go while the services their hooks use still stand.
    ~StartingWorldViewTest() override { harness.runtime().Shutdown(); }

    // Runs on each load of scene 0, and so more than once in a test that reloads. The raw pointers
    // are then set to the new scene's components, and emplace replaces the strategy that was tied
    // to the old settings. A component pointer that a test copied before a load must not be used
    // after it.
    void Build(Engine::Scene& scene)
    {
        settings = &scene.CreateGameObject("Settings").AddComponent<Kestrix::Util::FirebaseServerSettings>();
        settings->Construct(analytics, lifecycle, remoteConfig, nullptr);
        strategy.emplace(*settings, std::vector<WorldUnlock::IWorldUnlockStrategy*>{&rule}, signals,
                         saveManager);
        strategy->Activate(rule);

        Engine::GameObject& splashObject = scene.CreateGameObject("AnimatedSplash");
        auto& director = splashObject.AddComponent<Engine::PlayableDirector>();
        auto timeline = std::make_shared<Engine::TimelineAsset>();
        timeline->duration = 2.0f;
        director.SetPlayableAsset(timeline);
        splash = &splashObject.AddComponent<UI::SplashTimelineControl>();
        splash->timeline = director;
        splash->SwapBg = splashObject.CreateChild("Bg").AddComponent<Engine::UI::Image>();
        splash->Construct({worlds, timers});


        Engine::GameObject& object = scene.CreateGameObject("StartingWorldView");
        // SetAlpha looks for this group on the view's own object, and the alpha checks read it
        // from there.
        object.AddComponent<Engine::UI::CanvasGroup>();
        view = &object.AddComponent<StartingWorldView>();
        // Lays out one side of the choice and points the view's references at it. The requirement
        // panel is a sibling of the button and not its child, so hiding one leaves the other
        // alone. The checkmark sits under the button and is seen only along with it.
        auto side = [&](const char* name, Engine::Ref<Engine::UI::Button>& button,
                        Engine::Ref<Engine::GameObject>& checkmark,
                        Engine::Ref<Engine::GameObject>& requirement)
        {
            Engine::GameObject& panel = object.CreateChild(name);
            Engine::GameObject& buttonObject = panel.CreateChild("Button");
            button = buttonObject.AddComponent<Engine::UI::Button>();
            // Inactive at the start, so a test that finds the button active knows that Choice got
            // past its wait.
            buttonObject.SetActive(false);
            checkmark = buttonObject.CreateChild("Checkmark");
            Engine::GameObject& needs = panel.CreateChild("RequiredMerges");
            needs.CreateChild("Text").AddComponent<Engine::UI::Text>();
            requirement = needs;
        };
        side("DayPanel", view->DayButton, view->DayCheckmark, view->DayRequiredMerges);
        side("NightPanel", view->NightButton, view->NightCheckmark, view->NightRequiredMerges);
        Engine::GameObject& ready = object.CreateChild("ReadyButton");
        view->ReadyButton = ready.AddComponent<Engine::UI::Button>();
        // The caption is a child because the view finds it by searching under the button.
        // ReadyText is a separate text, whose words change with the chosen world.
        ready.CreateChild("Caption").AddComponent<Engine::UI::Text>();
        ready.SetActive(false);
        view->ReadyText = object.CreateChild("ReadyText").AddComponent<Engine::UI::Text>();
        view->nightBG = object.CreateChild("NightBG").AddComponent<Engine::UI::CanvasGroup>();
        auto& audio = scene.CreateGameObject("AudioClips").AddComponent<Kestrix::Views::AudioClips>();
        // The braces follow the order of Services, with the inner group for the base view's part.
        view->Construct({{overlay, audio, displayQueue}, worldAssets, saveManager, cloudSave, *settings,
                         analytics, texts, animations, tweens, selector, *splash, *strategy, signals,
                         harness.runtime().device()});
        // Construct has already subscribed, so the inactive screen still hears the settings
        // change. Starting inactive also lets a test see the moment of activation.
        object.SetActive(false);
    }

    // Analytics becomes ready and the remote settings fetch and activate once.
    void MakeRemoteSettingsReady()
    {
        analytics.ready = true;
        // Each wait is bounded, so a fetch that is never asked for fails the assertion and does
        // not hang the test.
        ASSERT_TRUE(harness.StepUntil([&] { return remoteConfig.pendingFetches() > 0; }, 10));
        remoteConfig.CompleteFetch();
        ASSERT_TRUE(harness.StepUntil([&] { return settings->IsReady(); }, 10));
    }

    // The player agrees, which writes the settings and raises their change event.
    void Agree()
    {
        // The flag goes first, since the event runs Initialize at once, and that returns early
        // while the flag is false.
        saveManager.settings.AgreedToPrivacyPolicy = true;
        saveManager.RaiseSettingsChanged();
    }

    // The panels are hidden at first, so the search has to include inactive children.
    Engine::UI::Text& RequirementText(const Engine::Ref<Engine::GameObject>& panel)
    {
        return *panel->GetComponentInChildren<Engine::UI::Text>(true);
    }
    float CaptionAlpha()
    {
        return view->ReadyButton->GetComponentInChildren<Engine::UI::Text>(true)->color().a;
    }

    Data::WorldSet worlds;
    Kestrix::Testing::RecordingSaveManager saveManager;
    Kestrix::Analytics::FakeAnalyticsProvider analytics;
    Kestrix::Testing::FakeApplicationLifecycle lifecycle;
    Engine::Testing::FakeRemoteConfig remoteConfig;
    BracketTexts texts;
    Kestrix::CloudSave::FakeCloudSave cloudSave;
    Kestrix::Testing::FakeSharedOverlayView overlay;
    NoDisplayQueue displayQueue;
    MergePointRule rule;
    std::optional<WorldUnlock::ActiveWorldUnlockStrategy> strategy;
    Di::SignalBus signals;
    std::vector<Commands::WorldUnlockSignal> unlocks;
    // Declared ahead of the timers, tweens and bundle loader that take its runtime, so it is built
    // before them and destroyed after them.
    Engine::Testing::Harness harness{{.assetsRoot = KX_ASSETS_DIR}};
    Timers::TimerManager timers{harness.runtime()};
    Tweens::TweenSystem tweens{harness.runtime()};
    Kestrix::Util::AnimationManager animations{tweens};
    Game::AssetBundleLoader loader{harness.runtime()};
    Game::WorldAssets worldAssets{loader};
    // The scene owns this component, as it does the splash and the view below; the pointers are
    // null until Build has run.
    Kestrix::Util::FirebaseServerSettings* settings = nullptr;
    UI::SplashTimelineControl* splash = nullptr;
    QueuedSelector selector;
    StartingWorldView* view = nullptr;
};

TEST_F(StartingWorldViewTest, WaitsForThePrivacyAgreementAndStartsOnTheFirstSettingsWriteAfterIt)
{
    MakeRemoteSettingsReady();
    // A settings change without the agreement reaches Initialize, which returns early and keeps
    // the subscription for the next one.
    saveManager.RaiseSettingsChanged();
    harness.Step(3);
    EXPECT_FALSE(view->gameObject().activeSelf()) << "nothing of the screen before the agreement";

    Agree();
    // Holds before any step, because the screen is activated inside the event itself. The buttons
    // come from a coroutine and are checked after two steps.
    EXPECT_TRUE(view->gameObject().activeSelf());
    harness.Step(2);
    EXPECT_TRUE(view->DayButton->gameObject().activeSelf()) << "the choice is offered";

    // Started once: a later settings write changes nothing.
    view->NightOnClick();
    saveManager.RaiseSettingsChanged();
    harness.Step(2);
    EXPECT_EQ(view->chosenWorld(), WorldId::World2);
}

TEST_F(StartingWorldViewTest, AFirstRunOffersDayAndNightWithTheirRequirementsAndAReadyButtonStillOff)
{
    Agree();
    // The remote settings have not been fetched, so Choice stays in its wait loop through these
    // steps.
    harness.Step(3);
    EXPECT_FALSE(view->DayButton->gameObject().activeSelf()) << "the choice waits for the remote settings";
    MakeRemoteSettingsReady();
    harness.Step();

    EXPECT_EQ(view->GetComponent<Engine::UI::CanvasGroup>()->alpha(), 1.0f);
    // The texts are filled in as soon as the choice opens, though both panels stay hidden until a
    // world is picked.
    EXPECT_EQ(RequirementText(view->DayRequiredMerges).text(), "0 merges");
    EXPECT_EQ(RequirementText(view->NightRequiredMerges).text(), "250 merges");
    EXPECT_FALSE(view->DayRequiredMerges->activeSelf());
    EXPECT_FALSE(view->NightRequiredMerges->activeSelf());
    EXPECT_FALSE(view->DayCheckmark->activeSelf());
    EXPECT_TRUE(view->ReadyButton->gameObject().activeSelf());
    EXPECT_FALSE(view->ReadyButton->interactable());
    EXPECT_FLOAT_EQ(CaptionAlpha(), 0.2f);

    // Night is pressed first because World1 is also the initial value of chosenWorld_. Only after
    // a change to World2 does the return to World1 show that the day button did it.
    view->NightButton->Press();
    EXPECT_EQ(view->chosenWorld(), WorldId::World2);
    EXPECT_EQ(view->ReadyText->text(), "[NIGHT_START]");
    view->DayButton->Press();
    EXPECT_EQ(view->chosenWorld(), WorldId::World1);
    EXPECT_TRUE(view->NightRequiredMerges->activeSelf()) << "the world not chosen shows what unlocks it";
    EXPECT_FALSE(view->DayRequiredMerges->activeSelf());
    EXPECT_TRUE(view->DayCheckmark->activeSelf());
    EXPECT_FALSE(view->NightCheckmark->activeSelf());
    EXPECT_FALSE(view->DayButton->interactable());
    EXPECT_TRUE(view->NightButton->interactable());
    EXPECT_TRUE(view->ReadyButton->interactable());
    EXPECT_FLOAT_EQ(CaptionAlpha(), 1.0f);
    EXPECT_EQ(view->ReadyText->text(), "[DAY_START]");
    // Gives the fade a visible start, so the 0 below is the fade's doing. Stepping 0.3 s goes just
    // past its 0.25 s.
    view->nightBG->SetAlpha(1.0f);
    harness.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(view->nightBG->alpha(), 0.0f) << "the night background fades out over 0.25 s";
}

TEST_F(StartingWorldViewTest, ReadyRecordsTheStartingWorldOnceAnalyticsIsReadyThenPlaysTheSplashAndEnters)
{
    Agree();
    MakeRemoteSettingsReady();
    harness.Step();
    view->NightButton->Press();
    // MakeRemoteSettingsReady turned analytics on, so it is turned off again to hold Launch in its
    // wait.
    analytics.ready = false;
    // The first press starts the launch and the second returns at the launching_ check, so the
    // unlock below is counted once.
    view->ReadyButton->Press();
    view->ReadyButton->Press();
    harness.Step(5);
    EXPECT_EQ(saveManager.settings.StartingWorld, WorldId::None) << "the launch waits for analytics";

    analytics.ready = true;
    harness.Step();
    EXPECT_EQ(saveManager.settings.StartingWorld, WorldId::World2);
    ASSERT_EQ(unlocks.size(), 1u) << "one launch, however often Ready is pressed";
    EXPECT_EQ(unlocks[0].WorldId, WorldId::World2);
    EXPECT_EQ(unlocks[0].Reason, Commands::WorldUnlockSignal::UnlockReason::StartingWorld);
    EXPECT_EQ(unlocks[0].MergePointTarget, 0);
    EXPECT_FALSE(unlocks[0].ShowNewBiomePopup);
    // The remote settings' fetch set "Build" before.
    EXPECT_THAT(analytics.userProperties,
                ElementsAre(Pair("Build", "Release"), Pair("StartingWorld", "World2"),
                            Pair("DeviceAspect", "Normal"), Pair("TestGroup", "None")));
    EXPECT_EQ(saveManager.settingsSaveRequests, 1);
    ASSERT_FALSE(analytics.events.empty());
    // The event's value is the number behind the enum member, which is 1 for World2.
    EXPECT_EQ(analytics.events.back(),
              (Kestrix::Analytics::FakeAnalyticsProvider::Event{"StartingWorld", {{"value", "1"}}}));
    EXPECT_FALSE(view->gameObject().activeSelf());
    // The background is already in place here, before the second of splash time has been stepped
    // through.
    EXPECT_EQ(splash->SwapBg->sprite()->id(), "splash_bg_night");

    // The two steps bracket the one-second mark: no switch at 0.9 s, and the switch done by 1.1 s.
    harness.StepSeconds(0.9);
    EXPECT_TRUE(saveManager.switches.empty()) << "the splash plays for one second of game time";
    harness.StepSeconds(0.2);
    EXPECT_THAT(saveManager.switches, ElementsAre(WorldId::World2));
    // The loaded bundle shows that the splash's callback ran Load as well as SwitchWorld.
    ASSERT_NE(worldAssets.Main(), nullptr);
    EXPECT_EQ(worldAssets.Main()->name(), "night-main");
}

TEST_F(StartingWorldViewTest, WithoutTheChoiceTheFirstRunTakesTheCurrentWorldAtOnceUnseen)
{
    // Set before the fetch completes, so the fetched configuration carries it.
    remoteConfig.SetServerValue("ChooseStartingWorld", "false");
    saveManager.settings.CloudSaveEnabled = true;
    Agree();
    MakeRemoteSettingsReady();
    harness.Step();
    EXPECT_EQ(view->GetComponent<Engine::UI::CanvasGroup>()->alpha(), 0.0f);
    EXPECT_FALSE(view->DayButton->gameObject().activeSelf());
    // No button was pressed. Choice put the current world into chosenWorld_ and called
    // ReadyOnClick itself, and Launch then recorded it.
    EXPECT_EQ(saveManager.settings.StartingWorld, WorldId::World1);
    EXPECT_THAT(cloudSave.calls, ElementsAre("InitService", "AutoSaveAsync"))
        << "cloud save starts on a first run with the player's switch on";
    harness.StepSeconds(1.1);
    EXPECT_THAT(saveManager.switches, ElementsAre(WorldId::World1));
}

TEST_F(StartingWorldViewTest, LaterRunsOpenTheWorldSelectorOrEnterTheCurrentWorldAsTheRemoteSettingsSay)
{
    // Either sign of an earlier run is enough. The first two cases have a recorded world and no
    // exit time; the third has an exit time and no recorded world.
    const struct
    {
        const char* name;
        WorldId startingWorld;
        bool lastExitSet;
        const char* selectWorldOnStartup;
    } cases[] = {
        {"a recorded start, selector", WorldId::World1, false, "true"},
        {"a recorded start, no selector", WorldId::World1, false, "false"},
        {"an older install with a last exit time", WorldId::None, true, "false"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        saveManager.settings.StartingWorld = c.startingWorld;
        // World2 differs from both the recorded starting world and the initial chosenWorld_, so a
        // switch to it shows that the current world was used.
        saveManager.settings.SetCurrentWorld(WorldId::World2);
        saveManager.playerData.LastExitTime =
            c.lastExitSet ? Engine::DateTime(2023, 1, 1) : Engine::DateTime::MinValue();
        remoteConfig.SetServerValue("SelectWorldOnStartup", c.selectWorldOnStartup);
        // The fakes outlive the scene, so what the previous case left in them is cleared before
        // the next one.
        saveManager.switches.clear();
        unlocks.clear();
        selector.queued = 0;

        // From the second case on the agreement flag is already set, but the fresh view still
        // waits for the change event, which Agree raises.
        Agree();
        MakeRemoteSettingsReady();
        harness.Step();
        EXPECT_FALSE(view->DayButton->gameObject().activeSelf()) << "no choice on a later run";
        EXPECT_TRUE(unlocks.empty());
        EXPECT_EQ(saveManager.settings.StartingWorld, c.startingWorld) << "left as it was";
        // When a world is entered directly, the object stays active with its alpha at 0; it is
        // deactivated only when the selector takes over.
        EXPECT_EQ(view->gameObject().activeSelf(), std::string(c.selectWorldOnStartup) == "false")
            << "the screen hands over to the world selector";
        harness.StepSeconds(1.1);
        const bool selects = std::string(c.selectWorldOnStartup) == "true";
        EXPECT_EQ(selector.queued, selects ? 1 : 0);
        if (selects)
            EXPECT_TRUE(saveManager.switches.empty()) << "the player picks the world in the selector";
        else
            EXPECT_THAT(saveManager.switches, ElementsAre(WorldId::World2));
        // One path per screen: start the next case on a fresh scene.
        harness.LoadScene(0);
        harness.Step();
    }
}

} // namespace
} // namespace Zoravel::Views
