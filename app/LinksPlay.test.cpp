/*
 * Plays whole headless runs of the game, opened by links or by a hosted survey, and checks the
 * gems they pay. The fixture scripts a referral service on this machine and writes the
 * configuration files the runs read. A first run leaves a saved record, which is edited while no
 * game stands, and later runs start again on the same folder. Tests wait with StepUntil() and act
 * with Tap(), and both move time through Frame(), which also hands the service the current run's
 * sign-in.
 */
#include "app/GameHost.h"

#include "board/economy/ICurrencyTracker.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "platform/di/Container.h"
#include "platform/di/ProjectContext.h"
#include "platform/di/SceneContext.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Aes256Ecb.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/TimeSpan.h"
#include "platform/runtime/WallClock.h"
#include "platform/services/auth/LocalAuthentication.h"
#include "platform/testing/LoopbackServer.h"
#include "platform/testing/ScopedWallClock.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "services/surveys/SurveyAnswerView.h"
#include "services/surveys/SurveyView.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

namespace Zoravel::App
{
namespace
{

namespace fs = std::filesystem;
using Engine::Testing::RecordedRequest;
using Engine::Testing::ScriptedReply;

constexpr const char* ReferralTab = "CameraCanvas/TabManager/Referral";
constexpr const char* SurveyPanel = "CameraCanvas/SurveyView/Panel";
constexpr const char* SurveyListUrl = "gs://tarnwick-game.appspot.com/surveys/Surveys.json";
// The path of SurveyListUrl without its scheme: a bucket is a directory of the local cloud folder.
// The two constants must change together, or the game looks for a list the test did not write.
constexpr const char* SurveyListFile = "tarnwick-game.appspot.com/surveys/Surveys.json";
// Shared by both sides: the constructor writes it to the environment file and the survey test
// encrypts its token with it. AES-256 needs 32 bytes, so the length is fixed.
constexpr const char* TokenKey = "0123456789abcdef0123456789abcdef";

// A file that cannot be opened reads as an empty string, which the JSON parser then rejects by
// throwing.
std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whole headless runs of the game on one data folder, one after the other, opened by links and
// played through the pointer layer, with the referral service on this machine.
class LinksPlayTest : public ::testing::Test
{
protected:
    LinksPlayTest()
    {
        // Wraps a reply so that it is given only to a request with the current run's token. The
        // reply is captured by value because the handler outlives the constructor.
        const auto answer = [this](ScriptedReply reply)
        {
            return [this, reply](const RecordedRequest& request)
            {
                // Loaded once, so the null check and the call use the same pointer even if Start()
                // clears it in between. Null, before the sign-in is known, answers 401.
                const auto* issuer = auth.load();
                return issuer != nullptr && issuer->IsValidToken(request.Header("Authorization"))
                           ? reply
                           : ScriptedReply(401, "REFERRAL_UNAUTHORIZED");
            };
        };
        server->Route("GET", "/referral/status",
                      answer(ScriptedReply(200, R"({"ReferralCode":"OWN123","Owner":"me","RefCount":0,"ReferredUsers":[]})")));
        server->Route("POST", "/referral/validate", answer(ScriptedReply(200, "")));

        options.agreePrivacy = true;
        options.cloudDir = folder.path() / "cloud";
        options.referralApi = server->Url("/referral");
        options.remoteConfigFile = folder.path() / "remote.json";
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a run reads it.
        std::ofstream(options.remoteConfigFile) << nlohmann::json{{"SurveyConfigUrl", SurveyListUrl}, {"ReferralViewForceShow", false}}.dump();
        options.environmentFile = folder.path() / "environment.json";
        std::ofstream(options.environmentFile)
            << R"({"EnvironmentConfigs": [{"EnvironmentName": "prod", "SurveyTokenKey": ")" << TokenKey << R"("}]})";
    }

    void Start()
    {
        // The pointer belongs to the old run's container, so it is cleared before that run is
        // destroyed; Frame() fills it again.
        auth.store(nullptr);
        // Assignment alone would build the new game before destroying the old one, leaving two on
        // one data folder.
        game.reset();
        options.dataDir = folder.path();
        options.language = Engine::SystemLanguage::English;
        game = std::make_unique<GameHost>(options, KX_ASSETS_DIR);
    }

    // A first run to the world, its tutorial then marked done in the saved record.
    void FirstRunWithTheTutorialDone()
    {
        Start();
        ASSERT_TRUE(StepUntil([&] { return InScene("Main"); }, 3000));
        // 960 frames of 1/60 s are 16 game seconds, time for the record to be written to the disk.
        for (int frame = 0; frame < 16 * 60; ++frame)
            Frame();
        // A running game would write its own record over the edit.
        game.reset();
        const fs::path file = folder.path() / "files" / "data.json";
        nlohmann::ordered_json record = nlohmann::ordered_json::parse(ReadText(file));
        record["TutorialProgress"] = 6;
        std::ofstream(file, std::ios::binary) << record.dump(2);
    }

    Engine::Runtime& runtime() const { return game->runtime(); }

    // The condition is tested before each frame and once after the last, so one that already holds
    // costs no frame and one met by the final frame still counts. The real pause lets the loopback
    // server and worker threads answer.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 1200)
    {
        for (int frame = 0; frame < maxFrames; ++frame)
        {
            if (condition())
                return true;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }

    // Wall clock and engine advance by the same 1/60 s, so waits measured on either one pass
    // together.
    void Frame()
    {
        clock.Advance(Engine::TimeSpan::FromSeconds(1.0 / 60.0));
        runtime().Step(1.0 / 60.0);
        // The service takes the tokens of the run's sign-in, once the project container stands.
        if (auth.load() == nullptr && game->projectContext().container() != nullptr)
            auth.store(dynamic_cast<::Services::LocalAuthentication*>(
                &game->projectContext().container()->Resolve<::Services::IAuthentication>()));
    }

    bool InScene(const std::string& name) const { return runtime().scenes().activeScene().name() == name; }

    // Null means missing or hidden alike, so tests use it for both "has opened" and "is closed".
    Engine::GameObject* Active(const std::string& path) const
    {
        Engine::GameObject* object = runtime().scenes().activeScene().Find(path);
        return object != nullptr && object->activeInHierarchy() ? object : nullptr;
    }

    // A finger on the object's centre: down, a frame, up, a frame.
    void Tap(Engine::GameObject* object)
    {
        ASSERT_NE(object, nullptr);
        const auto point = game->events().ScreenPointOf(*object);
        ASSERT_TRUE(point) << object->name() << " is not on the screen";
        // The point is taken once, so the finger lifts where it went down even if the object moves
        // in that frame.
        game->events().PointerDown(0, *point);
        Frame();
        game->events().PointerUp(0, *point);
        Frame();
    }
    void Tap(const std::string& path) { Tap(Active(path)); }
    void TapScreenCentre()
    {
        const Engine::Device& device = runtime().device();
        const Engine::Vector2 centre{device.screenWidth() * 0.5f, device.screenHeight() * 0.5f};
        game->events().PointerDown(0, centre);
        Frame();
        game->events().PointerUp(0, centre);
        Frame();
    }

    // Call only while the active scene has a scene context, as Main does: the result of the search
    // is not checked. Resolve again after a scene change instead of keeping the reference.
    Di::Container& World() const
    {
        return *runtime().scenes().activeScene().FindComponent<Di::SceneContext>(true)->container();
    }
    std::int64_t Gems() const { return World().Resolve<Game::ICurrencyTracker>().GemBalance(); }

    // Members are destroyed in reverse order, so the game goes first, while the folder, clock and
    // server it uses still stand.
    Engine::Testing::TempFolder folder;
    Engine::Testing::ScopedWallClock clock{Engine::WallClock::UtcNow()};
    std::unique_ptr<Engine::Testing::LoopbackServer> server = Engine::Testing::LoopbackServer::Http();
    std::atomic<const ::Services::LocalAuthentication*> auth{nullptr};
    LaunchOptions options;
    std::unique_ptr<GameHost> game;
};

TEST_F(LinksPlayTest, AReferralLinkIsClaimedAndItsBonusPaidWhenThePlayerOpensTheReferralTab)
{
    FirstRunWithTheTutorialDone();
    options.links = {"https://tarnwick.example/invite?referral=FRIEND"};
    Start();
    ASSERT_TRUE(StepUntil([&] { return InScene("Main") && Active(ReferralTab) != nullptr; }, 3000));
    // Waiting for the stored claim comes first; the request log read below could otherwise still
    // lack the POST.
    ASSERT_TRUE(StepUntil(
        [&]
        {
            return World().Resolve<Kestrix::SaveData::ISaveManager>().Settings().ClaimedReferralCode.has_value();
        },
        3000))
        << "the link's code is claimed at the referral service";
    bool posted = false;
    for (const RecordedRequest& request : server->Requests())
        posted = posted || (request.method == "POST" && request.body.find("FRIEND") != std::string::npos);
    EXPECT_TRUE(posted);
    const std::int64_t before = Gems();
    // The tab opens the screen; the bonus of a claimed link is paid as it opens.
    ASSERT_EQ(Active("CameraCanvas/ReferralCodeView"), nullptr);
    EXPECT_EQ(Gems(), before) << "paid as the screen opens, not before";
    Tap(ReferralTab);
    ASSERT_TRUE(StepUntil([&] { return Gems() == before + 10; }, 600)) << "ReferralClaimReward gems";
    // The bonus is celebrated over the screen; taps close the celebration and the screen shows.
    ASSERT_TRUE(StepUntil(
        [&]
        {
            // Tested before tapping, so no tap lands on the opened screen. A round that taps takes
            // three frames: two in the tap and one in StepUntil().
            if (Active("CameraCanvas/ReferralCodeView") != nullptr)
                return true;
            TapScreenCentre();
            return false;
        },
        600));
}

TEST_F(LinksPlayTest, ASurveyFromTheCloudFolderIsAnsweredAndPaysItsGemsAndAReturnLinkPaysOnce)
{
    // An output stream creates no directories, so the bucket's path must exist before the list is
    // written.
    fs::create_directories((options.cloudDir / SurveyListFile).parent_path());
    std::ofstream(options.cloudDir / SurveyListFile) << R"([{"surveyId":"pets","priority":1,
        "gemRewardPerQuestion":5,"availabilityInHours":48,"targetLanguage":"en","header":"Earn #Gems# gems",
        "footer":"Thank you","questions":[
          {"text":"Which animal?","answers":[{"text":"Cat"},{"text":"Dog"}]},
          {"text":"How often?","answers":[{"text":"Daily"},{"text":"Weekly"}]}]}])";
    FirstRunWithTheTutorialDone();
    Start();
    ASSERT_TRUE(StepUntil([&] { return InScene("Main") && Active(SurveyPanel) != nullptr; }, 3000))
        << "the survey opens itself";
    const std::int64_t before = Gems();
    Tap(std::string(SurveyPanel) + "/pnlIntro/btnStart");
    auto& view = *runtime().scenes().activeScene().Find("CameraCanvas/SurveyView")->GetComponent<Kestrix::Views::SurveyView>();
    for (int question = 0; question < 2; ++question)
    {
        ASSERT_TRUE(Active(std::string(SurveyPanel) + "/pnlQuestions") != nullptr);
        // Guards the index below. The answers are fetched anew in each round, since each question
        // brings its own.
        ASSERT_EQ(view.Answers().size(), 2u);
        Tap(&view.Answers()[0]->btnCheckbox->gameObject());
        Tap(std::string(SurveyPanel) + "/pnlQuestions/btnNext");
    }
    ASSERT_NE(Active(std::string(SurveyPanel) + "/pnlOutro"), nullptr);
    Tap(std::string(SurveyPanel) + "/pnlOutro/btnCollect");
    EXPECT_EQ(Gems(), before + 10) << "5 gems for each of two questions";

    // A later run opened by the external survey's return link pays its reward once.
    for (int frame = 0; frame < 16 * 60; ++frame)
        Frame();
    // The id is read from the settings the game saved, so the token matches this player; the 16
    // seconds above give that write time.
    const nlohmann::json settings = nlohmann::json::parse(ReadText(folder.path() / "files" / "settings.json"));
    const std::string id = settings.at("SurveyId").get<std::string>();
    const std::string key = TokenKey;
    // ECB takes no initialisation vector, so the id and key alone determine the token.
    const auto cipher = Engine::Aes256Ecb::Encrypt(
        std::span(reinterpret_cast<const std::uint8_t*>(id.data()), id.size()),
        std::span(reinterpret_cast<const std::uint8_t*>(key.data()), key.size()));
    std::string token;
    // Two lower-case digits for each byte, zero-padded: 10 becomes "0a", and a 16-byte block gives
    // 32 characters.
    for (const std::uint8_t byte : cipher)
        token += Engine::Format("{0:x2}", byte);
    // Stays in the options, so the last Start() below opens with the same link.
    options.links = {"tarnwick://survey/complete?token=" + token};
    Start();
    ASSERT_TRUE(StepUntil([&] { return InScene("Main"); }, 3000));
    const std::int64_t paid = before + 10;
    ASSERT_TRUE(StepUntil([&] { return Gems() == paid + 100; }, 600)) << "TwelveTraitsReward gems";
    // Gives the reward time to be saved, since the next run's balance is loaded from the disk.
    for (int frame = 0; frame < 16 * 60; ++frame)
        Frame();
    Start();
    ASSERT_TRUE(StepUntil([&] { return InScene("Main"); }, 3000));
    // A payment that must not come offers nothing to wait for, so two game seconds pass before the
    // balance is compared.
    for (int frame = 0; frame < 120; ++frame)
        Frame();
    EXPECT_EQ(Gems(), paid + 100) << "the same link again pays nothing";
}

} // namespace
} // namespace Zoravel::App
