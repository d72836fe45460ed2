#include "app/GameHost.h"

#include "core/system/IUserConsentService.h"
#include "core/views/SharedOverlayView.h"
#include "monetisation/promo/IPromoProvider.h"
#include "monetisation/promo/PromoComponent.h"
#include "platform/di/Container.h"
#include "platform/di/ProjectContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/runtime/TimeSpan.h"
#include "platform/runtime/WallClock.h"
#include "platform/services/attribution/LocalAttributionSdk.h"
#include "platform/services/push/LocalPushMessaging.h"
#include "platform/testing/LoopbackServer.h"
#include "platform/testing/ScopedWallClock.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/consent/SystemPrompts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <typeinfo>

namespace Zoravel::App
{
namespace
{

namespace fs = std::filesystem;
using ::testing::ElementsAre;

constexpr const char* PrivacyPath = "CameraCanvas/PrivacyPolicy/pnlInstructions";
constexpr const char* AgeTogglePath = "CameraCanvas/PrivacyPolicy/pnlInstructions/AgeToggle";
constexpr const char* PolicyTogglePath = "CameraCanvas/PrivacyPolicy/pnlInstructions/PrivacyPolicyToggle";
constexpr const char* OkPath = "CameraCanvas/PrivacyPolicy/pnlInstructions/Button";
constexpr const char* FeedObject = "CameraCanvas/FeedView";
// The built-in feed location, the language put in: a bucket of the local cloud storage.
constexpr const char* FeedFile = "tarnwick-game.appspot.com/feed/en/Feed-dev.json";

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whole headless runs of the game on one data folder, one after the other, played through the
// pointer layer. Web requests reach this machine only.
class OnlinePlayTest : public ::testing::Test
{
protected:
    void Start(LaunchOptions options = {})
    {
        game.reset();
        options.dataDir = folder.path();
        options.language = Engine::SystemLanguage::English;
        game = std::make_unique<GameHost>(options, KX_ASSETS_DIR);
    }

    Engine::Runtime& runtime() const { return game->runtime(); }

    // Steps frames (with a short real-time pause each, for answers from the loopback server)
    // until the condition holds.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 1200, bool realTime = false)
    {
        for (int frame = 0; frame < maxFrames; ++frame)
        {
            if (condition())
                return true;
            Frame();
            if (realTime)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }

    // A frame of 1/60 s, the wall clock moving on as much (so the save throttle's seconds pass).
    void Frame()
    {
        clock.Advance(Engine::TimeSpan::FromSeconds(1.0 / 60.0));
        runtime().Step(1.0 / 60.0);
    }

    bool InScene(const std::string& name) const { return runtime().scenes().activeScene().name() == name; }

    Engine::GameObject* Active(const char* path) const
    {
        Engine::GameObject* object = runtime().scenes().activeScene().Find(path);
        return object != nullptr && object->activeInHierarchy() ? object : nullptr;
    }

    // A finger on the object's centre: down, a frame, up, a frame.
    void Tap(const char* path)
    {
        Engine::GameObject* object = Active(path);
        ASSERT_NE(object, nullptr) << path;
        const auto point = game->events().ScreenPointOf(*object);
        ASSERT_TRUE(point) << path << " is not on the screen";
        game->events().PointerDown(0, *point);
        Frame();
        game->events().PointerUp(0, *point);
        Frame();
    }

    bool Interactable(const char* path) const
    {
        Engine::GameObject* object = Active(path);
        return object != nullptr && object->GetComponent<Engine::UI::Button>()->interactable();
    }

    fs::path ServicesFolder() const { return folder.path() / "services"; }
    std::string Analytics() const { return ReadText(ServicesFolder() / "analytics" / "analytics.jsonl"); }

    // Marks the first-run tutorial of the day world done in its saved record. The game stops
    // first: a running one writes its own record over the edit as it goes.
    void FinishTutorial()
    {
        game.reset();
        const fs::path file = folder.path() / "files" / "data.json";
        nlohmann::ordered_json record = nlohmann::ordered_json::parse(ReadText(file));
        record["TutorialProgress"] = 6;
        std::ofstream(file, std::ios::binary) << record.dump(2);
    }

    Engine::Testing::TempFolder folder;
    Engine::Testing::ScopedWallClock clock{Engine::WallClock::UtcNow()};
    std::unique_ptr<GameHost> game;
};

TEST_F(OnlinePlayTest, AFirstRunAgreesOnThePrivacyScreenThenTheServicesStartAndTheNextRunNeverShowsIt)
{
    Start();
    ASSERT_TRUE(StepUntil([&] { return Active(PrivacyPath) != nullptr; }));
    ASSERT_TRUE(StepUntil([&] { return Active(OkPath) != nullptr; }));
    EXPECT_FALSE(Interactable(OkPath));
    Tap(AgeTogglePath);
    EXPECT_TRUE(Active(AgeTogglePath)->GetComponent<Engine::UI::Toggle>()->isOn());
    EXPECT_FALSE(Interactable(OkPath)) << "one toggle is not enough";
    Tap(PolicyTogglePath);
    EXPECT_TRUE(Interactable(OkPath));
    EXPECT_FALSE(fs::exists(ServicesFolder() / ::Services::LocalPushMessaging::TokenFileName))
        << "nothing outside starts before the agreement";
    Tap(OkPath);
    EXPECT_EQ(Active("CameraCanvas/PrivacyPolicy"), nullptr);

    // The consent services, in their start order, each started.
    auto& prompts = game->projectContext().container()->Resolve<Kestrix::Util::SystemPrompts>();
    std::vector<std::string> order;
    for (const Kestrix::System::IUserConsentService* service : prompts.services())
    {
        const std::string name = typeid(*service).name();
        for (const char* kind : {"AdMediator", "PushMessagingProvider", "HostedDynamicLinkProvider",
                                 "FacebookWrapper", "AdjustProvider"})
            if (name.find(kind) != std::string::npos)
                order.push_back(kind);
    }
    EXPECT_THAT(order, ElementsAre("AdMediator", "PushMessagingProvider", "HostedDynamicLinkProvider",
                                   "FacebookWrapper", "AdjustProvider"));
    ASSERT_TRUE(StepUntil([&] { return fs::exists(ServicesFolder() / ::Services::LocalAttributionSdk::FileName); }))
        << "the attribution SDK starts last";
    EXPECT_TRUE(fs::exists(ServicesFolder() / ::Services::LocalPushMessaging::TokenFileName));

    ASSERT_TRUE(StepUntil([&] { return InScene("Main"); }, 3000)) << "the day world opens";
    EXPECT_NE(Analytics().find("NotificationsEnabled"), std::string::npos);

    Start();
    bool shown = false;
    ASSERT_TRUE(StepUntil(
        [&]
        {
            shown = shown || Active(PrivacyPath) != nullptr;
            return InScene("Main");
        },
        3000));
    EXPECT_FALSE(shown) << "a stored agreement never shows the screen";
}

TEST_F(OnlinePlayTest, ANewerFeedOpensItselfOnceTheTutorialIsDoneAndNotOnTheNextRun)
{
    LaunchOptions options;
    options.agreePrivacy = true;
    options.cloudDir = folder.path() / "cloud";
    fs::create_directories((options.cloudDir / FeedFile).parent_path());
    std::ofstream(options.cloudDir / FeedFile) << R"({"title": "Tarnwick News", "entries": [
        {"date": "2024-03-07T10:00:00", "header": "Update", "title": "The sea world is open", "body": "Dive in!"}]})";
    // The later run goes straight into the world, not through the world selector.
    options.remoteConfigFile = folder.path() / "remote.json";
    std::ofstream(options.remoteConfigFile) << R"({"SelectWorldOnStartup": "false"})";
    Start(options);
    ASSERT_TRUE(StepUntil([&] { return InScene("Main"); }, 3000));
    EXPECT_FALSE(StepUntil([&] { return Active(FeedObject) != nullptr; }, 300)) << "not during the tutorial";

    // Once the tutorial is done, the feed opens itself; opened as the world chooser leaves (under
    // the world's splash), it opens again in the world, where the player closes it.
    FinishTutorial();
    Start(options);
    // The feed comes from the cloud store's worker and the settings go to the disk on the save
    // writer's thread: these waits give them real time, whatever the machine's load.
    ASSERT_TRUE(StepUntil([&] { return InScene("Main") && Active(FeedObject) != nullptr; }, 3000, true));
    EXPECT_NE(Active("CameraCanvas/FeedView/Panel/Title"), nullptr);
    // The player reads for a while (past the save throttle of the world's first writes).
    for (int frame = 0; frame < 16 * 60; ++frame)
        Frame();
    Tap("CameraCanvas/FeedView/Panel/CloseButton");
    EXPECT_EQ(Active(FeedObject), nullptr);
    // Its newest date is kept for the next runs.
    ASSERT_TRUE(StepUntil([&] { return ReadText(folder.path() / "files" / "settings.json").find("2024-03-07T10:00:00") !=
                                       std::string::npos; },
                          3000, true));

    Start(options);
    bool again = false;
    ASSERT_TRUE(StepUntil(
        [&]
        {
            again = again || Active(FeedObject) != nullptr;
            return InScene("Main");
        },
        3000));
    EXPECT_FALSE(StepUntil([&] { return again || Active(FeedObject) != nullptr; }, 300));
}

TEST_F(OnlinePlayTest, TheConnectivityCheckReachesALoopbackServer)
{
    auto server = Engine::Testing::LoopbackServer::Http();
    server->Route("GET", "/status", Engine::Testing::ScriptedReply(200, "up"));
    const fs::path remote = folder.path() / "remote.json";
    std::ofstream(remote) << nlohmann::json{{"NetworkStatusUrl", server->Url("/status")}, {"NetworkStatusInterval", 1}}.dump();
    LaunchOptions options;
    options.agreePrivacy = true;
    options.remoteConfigFile = remote;
    Start(options);
    ASSERT_TRUE(StepUntil([&] { return Analytics().find("NetworkAvailable") != std::string::npos; }, 3000, true));
    EXPECT_FALSE(server->Requests().empty());
    EXPECT_EQ(Analytics().find("NetworkUnavailable"), std::string::npos);
}

// The promotions document in the cloud folder reaches the overlay's panel of the world scene: its
// texts and video are set up, and a tap opens the promoted app's store page and is reported.
TEST_F(OnlinePlayTest, TheHostedPromotionFillsTheOverlaysPanelAndATapOpensItsStorePage)
{
    LaunchOptions options;
    options.agreePrivacy = true;
    options.cloudDir = folder.path() / "cloud";
    fs::create_directories(options.cloudDir / "tarnwick-game.appspot.com" / "promo");
    std::ofstream(options.cloudDir / "tarnwick-game.appspot.com" / "promo" / "Promotions.json") << R"({
      "CrossPromo": {
        "Title": {"en": "Burrow Builders"}, "Caption": {"en": "Dig deeper"},
        "ContentUrl": "gs://tarnwick-game.appspot.com/promo/burrow.mp4",
        "ActionUrls": {"Google": "market://details?id=com.example.burrow", "Apple": "https://apps.example/burrow"},
        "AppIdentifier": {"Google": "com.example.burrow", "Apple": "id100200"}}})";
    std::ofstream(options.cloudDir / "tarnwick-game.appspot.com" / "promo" / "burrow.mp4") << "burrow video";
    options.remoteConfigFile = folder.path() / "remote.json";
    std::ofstream(options.remoteConfigFile)
        << nlohmann::json{{"PromotionEnabled", true},
                          {"PromotionConfigUrl", "gs://tarnwick-game.appspot.com/promo/Promotions.json"}}
               .dump();
    Start(options);
    ASSERT_TRUE(StepUntil([&] { return InScene("Main"); }, 3000));
    // Made with the run, the provider read the remote switch before the settings were fetched,
    // as off; it reads the document when the app first comes back.
    auto& promos = game->projectContext().container()->Resolve<Kestrix::Util::Promo::IPromoProvider>();
    EXPECT_TRUE(promos.IsReady());
    EXPECT_FALSE(promos.IsPromotionAvailable());
    runtime().SetPaused(true);
    runtime().SetPaused(false);
    ASSERT_TRUE(StepUntil([&] { return promos.HasPromotion("CrossPromo"); }));

    // The overlay shows with the first queued view; here it is shown by hand.
    auto* overlay = runtime().scenes().activeScene().FindComponent<Kestrix::Views::SharedOverlayView>(true);
    ASSERT_NE(overlay, nullptr);
    overlay->SetActive(true);
    constexpr const char* Panel = "CameraCanvas/SharedOverlayView/PromoPanel";
    ASSERT_TRUE(StepUntil([&] { return Active(Panel) != nullptr && ReadText(folder.path() / "files" / "promoCache.mp4") == "burrow video"; }, 120));
    auto* panel = Active(Panel)->GetComponent<Kestrix::Util::Promo::PromoComponent>();
    EXPECT_EQ(panel->Title->text(), "Burrow Builders");
    EXPECT_EQ(panel->Caption->text(), "Dig deeper");

    Tap("CameraCanvas/SharedOverlayView/PromoPanel/YesAction");
    EXPECT_THAT(runtime().application().openedUrls(), ::testing::Contains("market://details?id=com.example.burrow"));
    EXPECT_NE(Analytics().find("ClickPromotion"), std::string::npos);
}

} // namespace
} // namespace Zoravel::App
