/*
 * Drives ForcedUpdate and the review requests against fakes in a stepped harness. UpdateWorld
 * builds a scene, a container and an update check for one app version; the tests then change the
 * save, the remote values, the clock or the pause state and count the popups still open.
 * ReviewRequestTest does the same with a local review service that records its launches.
 */
#include "core/data/GameData.h"
#include "core/save/PlayerData.h"
#include "core/testing/BareQuestionPopup.h"
#include "core/testing/FakeApplicationLifecycle.h"
#include "core/testing/FakeClock.h"
#include "core/testing/FakeSharedOverlayView.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/testing/TestRemoteSettings.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/lifecycle/AsyncProcessor.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "core/views/AudioClips.h"
#include "core/views/dialogs/QuestionPopupView.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/services/review/LocalReviewService.h"
#include "platform/testing/Harness.h"
#include "platform/testing/UiObjects.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/prompts/AndroidReviewRequest.h"
#include "services/prompts/ForcedUpdate.h"
#include "core/testing/FakeViewDisplayManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace Kestrix::System
{
namespace
{

using Views::QuestionPopupView;

// Sets the version alone; the store link expected further down relies on the default identifier of
// these options.
Engine::Application::Options AppOf(const std::string& version)
{
    Engine::Application::Options options;
    options.version = version;
    return options;
}

// The update check in a world scene of a game at the given version, past its tutorial, with the
// built-in remote defaults until a test hands over values.
struct UpdateWorld
{
    // The order matters: the template and scene come first, then the bindings that use them, then
    // the started container, from which the popup factory is resolved for the update check.
    explicit UpdateWorld(const std::string& version) : application(AppOf(version))
    {
        harness.runtime().resources().RegisterTemplate(QuestionPopupView::TemplatePath,
                                                        Kestrix::Testing::BuildBareQuestionPopup);
        harness.RegisterScene("Main", 0,
                              [this](Engine::Scene& scene)
                              {
                                  // NewPrompt looks for a canvas by this name, and a test checks
                                  // that the popup hangs below it.
                                  Engine::Testing::CreateCanvas(scene, "CameraCanvas");
                                  // Filled in when the scene is built, so audio is null until
                                  // LoadScene has run and can be bound only after it.
                                  audio = &scene.CreateGameObject("AudioClips").AddComponent<Views::AudioClips>();
                              });
        harness.LoadScene(0);
        remote = std::make_unique<Kestrix::Testing::TestRemoteSettings>(harness);
        // The lowest progress that lets questions through, with no tutorial running. Tests of the
        // tutorial rule overwrite both fields before they call Initialize.
        saves.playerData.TutorialProgress = 6;
        saves.playerData.TutorialActive = false;
        gameData.DownloadIcon = "icon_download";
        container.AttachScene(harness.runtime(), &harness.activeScene());
        container.Bind<Views::ISharedOverlayView>().FromInstance<Views::ISharedOverlayView>(overlay);
        container.Bind<Views::AudioClips>().FromInstance(*audio);
        container.Bind<Views::IViewDisplayManager>().FromInstance<Views::IViewDisplayManager>(display);
        container.Bind<Zoravel::Data::GameData>().FromInstance(gameData);
        container.Bind<Util::NumberFormatter>().FromInstance(formatter);
        container.BindFactory<QuestionPopupView::Factory>().FromComponentInNewPrefabResource(
            QuestionPopupView::TemplatePath);
        container.Start();
        // Construction only subscribes and asks nothing, so a test can still change the save or
        // the clock before the first check.
        update = std::make_unique<ForcedUpdate>(remote->settings(), lifecycle,
                                                container.Resolve<QuestionPopupView::Factory>(), gameData, texts,
                                                saves, clock, application);
    }
    // The destructor body runs before the members are destroyed, so the container is disposed
    // while the harness and the bound instances still exist.
    ~UpdateWorld() { container.Dispose(); }

    // Leaves out popups marked for destruction, the same rule as PromptOpen, so a count of one
    // means one question still open. The scene owns the popups; do not keep the pointers once a
    // popup has closed.
    std::vector<QuestionPopupView*> Popups() const
    {
        std::vector<QuestionPopupView*> open;
        for (auto* popup : harness.activeScene().FindComponents<QuestionPopupView>(true))
            if (!popup->gameObject().IsMarkedForDestroy())
                open.push_back(popup);
        return open;
    }
    // Sends the pause as well as the return, as a real switch between apps would. Only the second
    // call runs a check.
    void Resume()
    {
        lifecycle.paused.Invoke(true);
        lifecycle.paused.Invoke(false);
        harness.Step();
    }
    void Settings(const std::map<std::string, std::string>& values)
    {
        remote->SetAndActivate(values);
        harness.Step();
    }
    const std::vector<std::string>& Urls() const { return application.openedUrls(); }

    // Declared first and so destroyed last, after the container and the fakes that work with its
    // scene.
    Engine::Testing::Harness harness;
    Engine::Application application; // the app of the version under test
    std::unique_ptr<Kestrix::Testing::TestRemoteSettings> remote;
    Views::AudioClips* audio = nullptr;
    Kestrix::Testing::FakeSharedOverlayView overlay;
    Kestrix::Testing::FakeViewDisplayManager display;
    Kestrix::Testing::RecordingSaveManager saves;
    Kestrix::Testing::FakeClock clock;
    Kestrix::Testing::FakeApplicationLifecycle lifecycle;
    Localization::Tests::FakeTextProvider texts{
        {{"FORCED_UPDATE", "Please update"}, {"OPTIONAL_UPDATE", "An update is out"}}};
    // Takes texts by the time it is built, so it must stay declared below it.
    Util::NumberFormatter formatter{texts};
    Zoravel::Data::GameData gameData;
    Di::Container container;
    // Declared last so that it goes first, while the lifecycle and remote settings it subscribed
    // to are still alive.
    std::unique_ptr<ForcedUpdate> update;
};

// Reads the button's own flag, which says whether the popup hid it, whatever the state of its
// parents.
bool Shown(const Engine::Ref<Engine::UI::Button>& button)
{
    return button->gameObject().activeSelf();
}

// Runs all three triggers for each version: start, resume and a settings update with no values. As
// 1.0.0 is the lowest in the list, neither built-in version may lie above it.
TEST(ForcedUpdateTest, TheBuiltInVersionsNeverAskAnyReleasedVersion)
{
    for (const char* version : {"1.0.0", "1.0.0.0", "1.2.0", "2.0.0.1"})
    {
        SCOPED_TRACE(version);
        UpdateWorld world(version);
        world.update->Initialize();
        world.Resume();
        world.Settings({});
        EXPECT_THAT(world.Popups(), ::testing::IsEmpty());
    }
}

// 1.3 lies above 1.2.0, so the forced branch applies although the texts have different numbers of
// parts. Initialize runs before the value arrives, so it is the settings update that asks.
TEST(ForcedUpdateTest, AForcedVersionAsksWithOnlyYesNeverTwiceAtOnceAndAgainAfterTheStore)
{
    UpdateWorld world("1.2.0");
    world.update->Initialize();
    world.Settings({{"ForcedVersion", "1.3"}});
    auto popups = world.Popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->Message->text(), "Please update");
    EXPECT_EQ(popups[0]->Icon->sprite()->id(), "icon_download");
    EXPECT_TRUE(Shown(popups[0]->YesButton));
    EXPECT_FALSE(Shown(popups[0]->NoButton));
    EXPECT_EQ(popups[0]->transform().parent()->gameObject().name(), "CameraCanvas");

    // The forced question has no waiting time, so only the check for an open popup holds these two
    // triggers back.
    world.Resume();
    world.Settings({{"ForcedVersion", "1.3"}});
    EXPECT_EQ(world.Popups().size(), 1u) << "resumes and updates while it is open add none";

    // Yes opens the store and closes the popup. The app is still at 1.2.0 on its return, so the
    // next resume must ask again, with no time passed on the clock.
    world.Popups()[0]->YesButton->Press();
    world.harness.Step();
    EXPECT_THAT(world.Urls(), ::testing::ElementsAre("market://details?id=com.kestrix.tarnwick"));
    EXPECT_THAT(world.Popups(), ::testing::IsEmpty());
    world.Resume();
    EXPECT_EQ(world.Popups().size(), 1u) << "back from the store, asked again";
}

// The forced 1.0.0 does not exceed 1.2.0, so the check goes on to the optional 1.2.1. This time
// the no button must show, and pressing it must close the popup without opening the store.
TEST(ForcedUpdateTest, AnOptionalVersionAsksOnceThenNotWithin180MinutesAcrossUpdates)
{
    UpdateWorld world("1.2.0");
    world.update->Initialize();
    world.Settings({{"PromptVersion", "1.2.1"}, {"ForcedVersion", "1.0.0"}});
    auto popups = world.Popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->Message->text(), "An update is out");
    EXPECT_TRUE(Shown(popups[0]->NoButton));
    world.harness.Step();
    popups[0]->NoButton->Press();
    world.harness.Step();
    EXPECT_THAT(world.Popups(), ::testing::IsEmpty());
    EXPECT_TRUE(world.Urls().empty());

    // The clock has not moved since the offer, so this update finds 0 minutes. The resumes that
    // follow find 179, still too early, and then 179 + 2 = 181, which is over 180.
    world.Settings({{"PromptVersion", "1.2.1"}});
    world.clock.now = world.clock.now.AddMinutes(179.0);
    world.Resume();
    EXPECT_THAT(world.Popups(), ::testing::IsEmpty());
    world.clock.now = world.clock.now.AddMinutes(2.0);
    world.Resume();
    EXPECT_EQ(world.Popups().size(), 1u);
}

// The first two rows have versions far above 1.2.0, so only the tutorial holds the question back:
// unfinished at 5, or finished but running again. The last two rows are past it, so only the texts
// can. A lone "9" would exceed 1.2.0 if it were read as a version, which shows that a single
// number is refused.
TEST(ForcedUpdateTest, TheTutorialOrAnUnreadableVersionAsksNothing)
{
    struct Case
    {
        int progress;
        bool active;
        std::string forced;
        std::string prompt;
    };
    for (const Case& c : std::vector<Case>{{5, false, "9.0", "9.0"},
                                           {6, true, "9.0", "9.0"},
                                           {6, false, "nine", "1.2.0.x"},
                                           {6, false, "9", ""}})
    {
        SCOPED_TRACE(c.forced + " " + std::to_string(c.progress));
        UpdateWorld world("1.2.0");
        // Set before Initialize, because that is the first moment the save is read.
        world.saves.playerData.TutorialProgress = c.progress;
        world.saves.playerData.TutorialActive = c.active;
        world.update->Initialize();
        world.Settings({{"ForcedVersion", c.forced}, {"PromptVersion", c.prompt}});
        world.Resume();
        EXPECT_THAT(world.Popups(), ::testing::IsEmpty());
    }
}

// The processor is a component and needs a loaded scene, hence the empty one. The scene owns it,
// and the fixture keeps a plain pointer. The request comes last in the members, so it is destroyed
// before the service and the processor it refers to.
class ReviewRequestTest : public ::testing::Test
{
protected:
    ReviewRequestTest()
    {
        harness.RegisterScene("Main", 0, [](Engine::Scene&) {});
        harness.LoadScene(0);
        processor = &harness.activeScene().CreateGameObject("AsyncProcessor").AddComponent<Util::AsyncProcessor>();
        request = std::make_unique<AndroidReviewRequest>(review, *processor);
    }

    Engine::Testing::Harness harness;
    Services::LocalReviewService review{harness.runtime()};
    Util::AsyncProcessor* processor = nullptr;
    std::unique_ptr<AndroidReviewRequest> request;
};

// Two requests wait while nothing is prepared. The first Init brings one info and serves one of
// them; the other stays waiting until the second Init.
TEST_F(ReviewRequestTest, AReviewWaitsForItsInfoAndEachLaunchUsesTheInfoUp)
{
    request->RequestReview();
    request->RequestReview();
    // Thirty steps leave time for a launch that should not happen to show up.
    harness.Step(30);
    EXPECT_TRUE(review.launches().empty()) << "no info yet";

    request->Init();
    harness.Step(10);
    ASSERT_EQ(review.launches().size(), 1u) << "one info, one launch";
    EXPECT_FALSE(request->HasReviewInfo());

    request->Init();
    harness.Step(10);
    ASSERT_EQ(review.launches().size(), 2u) << "the second waiting request takes the next info";
    // Different launches prove that the second one did not reuse the first info.
    EXPECT_NE(review.launches()[0], review.launches()[1]);
    EXPECT_TRUE(harness.Messages(Engine::LogType::Error).empty());
}

// The error is set before Init, since Init is what asks the service. The exact match on one
// message also shows that thirty steps log the failure just once.
TEST_F(ReviewRequestTest, AFailedRequestIsLoggedAndTheReviewWaitsOn)
{
    review.requestError = Services::ReviewErrorCode::ServiceUnavailable;
    request->Init();
    request->RequestReview();
    harness.Step(30);
    EXPECT_THAT(harness.Messages(Engine::LogType::Error), ::testing::ElementsAre("ServiceUnavailable"));
    EXPECT_TRUE(review.launches().empty());
}

// Needs no scene, processor or service: the editor's version only writes to the log.
TEST(EditorReviewRequestTest, SaysThatThereIsNoReview)
{
    Engine::Testing::Harness harness;
    EditorReviewRequest request;
    request.Init();
    request.RequestReview();
    EXPECT_THAT(harness.Messages(Engine::LogType::Log), ::testing::Contains("Review request not supported"));
}

} // namespace
} // namespace Kestrix::System
