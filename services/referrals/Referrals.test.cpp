/*
 * Runs the referral screen, its tab, the sign-in, the link provider and the wallet together in a
 * scene against a loopback HTTP service. A test first changes answers, settings or links, then
 * calls Start, and steps frames until the effect shows; the fixture's fakes keep the requests,
 * events, celebrations and saves it compares. Two groups stand apart: one test follows the life of
 * a sign-in token, and the counter item tests use a bare canvas without the container.
 */
#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "board/economy/CurrencyTracker.h"
#include "board/grid/BoardFixture.test.h"
#include "core/save/SaveTestSupport.test.h"
#include "platform/net/HttpClient.h"
#include "platform/services/auth/LocalAuthentication.h"
#include "platform/services/clipboard/IClipboard.h"
#include "platform/services/links/LocalDynamicLinks.h"
#include "platform/services/share/IShareSheet.h"
#include "platform/testing/LoopbackServer.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/ServicesFixture.test.h"
#include "services/WorldServicesFixture.test.h"
#include "services/links/HostedDynamicLinkProvider.h"
#include "services/referrals/AnonymousLogin.h"
#include "services/referrals/CounterElement.h"
#include "services/referrals/ReferralApi.h"
#include "services/referrals/ReferralCodeView.h"
#include "services/referrals/ReferralTab.h"
#include "services/referrals/ReferralViewCounterItem.h"
#include "services/referrals/Referrals.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Zoravel::Views
{
namespace
{

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Engine::Testing::RecordedRequest;
using Engine::Testing::ScriptedReply;
using Kestrix::Analytics::FakeAnalyticsProvider;
using Kestrix::DynamicLinks::LinkStatus;
using Kestrix::Views::TabId;
using State = ReferralViewCounterItem::State;

// Serves twice, as the server setting that names the configuration and as the key it is published
// under, so both uses must keep the same text.
constexpr const char* ConfigUrl = "gs://tarnwick-game.appspot.com/links/DynamicLinkConfig.json";
constexpr const char* LinkConfig = R"({"scheme": "https", "host": "tarnwick.page.link",
    "referralCodeDynamicLink": "https://tarnwick.example/invite?referral=CODE", "referralCodeReplaceString": "CODE"})";

// Gives the first event of that name. When there is none it gives an empty event, so a test
// comparing the name or parameters fails there and needs no separate check.
FakeAnalyticsProvider::Event EventOf(const FakeAnalyticsProvider& analytics, const std::string& name)
{
    for (const auto& event : analytics.events)
        if (event.name == name)
            return event;
    return {};
}

class RecordingShareSheet final : public ::Services::IShareSheet
{
public:
    // Reports success without opening anything, and keeps the request so that a test can read its
    // subject and text.
    bool Share(const ::Services::ShareRequest& request) override
    {
        shared.push_back(request);
        return true;
    }
    std::vector<::Services::ShareRequest> shared;
};

class RecordingCelebrations final : public Commands::IShowFancyUnlockCommand
{
public:
    // The sprite is dropped, so the comparison covers title, description, priority and dismissal
    // and needs no loaded art.
    struct Shown
    {
        std::string title;
        std::string description;
        int priority;
        bool autoDismiss;
        bool operator==(const Shown&) const = default;
    };
    void Invoke(const std::string& title, const std::string& description, Engine::SpritePtr, int priority,
                bool autoDismiss) override
    {
        shown.push_back({title, description, priority, autoDismiss});
    }
    std::vector<Shown> shown;
};

Engine::UI::Text& NewText(Engine::GameObject& parent, const char* name)
{
    return Engine::UI::RectTransform::Create(parent, name).gameObject().AddComponent<Engine::UI::Text>();
}

// A prize position with its three looks; without a highlighted look when told.
ReferralViewCounterItem& NewCounterItem(Engine::GameObject& parent, const std::string& name, bool highlighted = true)
{
    auto& object = Engine::UI::RectTransform::Create(parent, name).gameObject();
    auto& item = object.AddComponent<ReferralViewCounterItem>();
    // Every look gets a child object of its own. SetState switches whole objects on and off, so
    // looks sharing one object would switch together.
    auto look = [&object](const char* kind) -> CounterElement&
    {
        auto& element = Engine::UI::RectTransform::Create(object, kind).gameObject().AddComponent<CounterElement>();
        element.text = NewText(element.gameObject(), "Text");
        return element;
    };
    item.active = look("Active");
    item.inactive = look("Inactive");
    if (highlighted)
        item.highlighted = look("Highlighted");
    return item;
}

// The world scene's referral feature against a loopback referral service that takes only the
// tokens the local sign-in issued: the screen with ten prize positions, its tab in the strip, the
// sign-in, the deep-link provider (its configuration in a table of cloud objects) and the wallet.
class ReferralTest : public Kestrix::ServiceTests::WorldServicesFixture
{
protected:
    // Prepares what the scene reads when it starts. Tests that need other values change them
    // between this constructor and Start.
    ReferralTest()
    {
        // A fixed start time; tests then cross the minute and hour limits by advancing the clock
        // instead of waiting.
        harness.SetWallClock(Engine::DateTime(2024, 5, 1, 9, 0, 0, Engine::DateTimeKind::Utc));
        remoteConfig.SetServerValue("DynamicLinkConfigUrl", ConfigUrl);
        cloud.Publish(ConfigUrl, LinkConfig);
        // REFERRAL_CODE_NOT_FOUND is left out of this table on purpose of the refusal test, which
        // expects a token without a text to appear between dollar signs.
        for (const auto& [token, text] : std::vector<std::pair<std::string, std::string>>{
                 {"REFERRAL_ERROR_GENERIC", "Something went wrong"},
                 {"REFERRAL_CODE_INVALID", "A code has six characters"},
                 {"REFERRAL_OWN_CODE", "That is your own code"},
                 {"REFERRAL_ALREADY_CLAIMED", "You have already claimed a code"},
                 {"REFER_ERROR_GENERATING_LINK", "No link yet"},
                 {"REFERRAL_REWARD", "Referral reward!"},
                 {"REFERRAL_SUBJECT", "Play Tarnwick with me"},
                 {"REFERRAL_STATUS_PROGRESS", "{0} friends joined, {1} more for the next prize"},
                 {"REFERRAL_STATUS_FINAL", "{0} friends joined"}})
            texts.Set(token, text);
        saveManager.playerData.TutorialProgress = 6;
        saveManager.settings.StartingWorld = Game::WorldId::World1;
        saveManager.settings.SetCurrentWorld(Game::WorldId::World1);
        // Already set, so the tab does not stamp it anew. One hour leaves both the tab's own
        // period and the period of forced openings running.
        saveManager.settings.ReferralTabFirstShown = Engine::DateTime::Now() - Engine::TimeSpan::FromHours(1);
        BuildView();
        harness.runtime().resources().RegisterTemplate("Prefabs/Tabs/ReferralTab",
                                                       [](Engine::GameObject& root) { BuildReferralTab(root); });
        // The prefab name in this entry must match the end of the template path registered above,
        // or the strip has no tab to build.
        tabManager->TabRegistry = {{TabId::Referral, {}, Kestrix::Views::TabPos::Right, 1, "ReferralTab",
                                    {Kestrix::Data::NotificationType::Referral}}};
        // The default answer, with four referrals. A later call for the same route takes its
        // place, which is how tests set another count or a failure.
        AnswerStatus(Status(4));
    }

    // The container comes from the base class and would outlive the fakes declared here. Disposing
    // of it in this body ends its objects while those fakes still exist.
    ~ReferralTest() override { container.Dispose(); }

    // Hands the fixture's fakes and local services to the container as instances and lets it build
    // the classes under test itself. Settings and links that are to count from the first frame
    // must be in place before this call.
    void Start()
    {
        StartScene(
            [this](Di::Container& c)
            {
                c.Bind<::Services::IDynamicLinks>().FromInstance<::Services::IDynamicLinks>(links);
                c.Bind<Kestrix::Storage::ICloudStore>().FromInstance<Kestrix::Storage::ICloudStore>(cloud);
                c.Bind<Kestrix::SaveData::Record::ISaveManager<Kestrix::SaveData::CoreSettings>>()
                    .FromInstance<Kestrix::SaveData::Record::ISaveManager<Kestrix::SaveData::CoreSettings>>(core);
                c.Bind<Kestrix::Util::IExceptionHandler>().FromInstance<Kestrix::Util::IExceptionHandler>(errors);
                c.BindInterfacesAndSelfTo<Kestrix::DynamicLinks::HostedDynamicLinkProvider>().AsSingle().NonLazy();
                c.Bind<::Services::IAuthentication>().FromInstance<::Services::IAuthentication>(auth);
                c.BindInterfacesAndSelfTo<Game::AnonymousLogin>().AsSingle();
                c.Bind<Net::IHttpClient>().FromInstance<Net::IHttpClient>(http);
                c.Bind<ReferralApi>().FromInstance(api);
                c.BindInterfacesAndSelfTo<Game::CurrencyTracker>().AsSingle();
                c.Bind<Commands::IShowFancyUnlockCommand>().FromInstance<Commands::IShowFancyUnlockCommand>(celebrations);
                c.Bind<Game::IExperienceTracker>().FromInstance<Game::IExperienceTracker>(experience);
                c.Bind<::Services::IShareSheet>().FromInstance<::Services::IShareSheet>(share);
                c.Bind<::Services::IClipboard>().FromInstance<::Services::IClipboard>(clipboard);
                c.Bind<ReferralCodeView>().FromComponentInHierarchy().AsSingle();
                c.BindInterfacesAndSelfTo<Kestrix::Views::TabManager>().FromComponentInHierarchy().AsSingle().NonLazy();
                c.BindInterfacesAndSelfTo<Game::Referrals>().AsSingle().NonLazy();
            });
    }

    // The service's answers, given only to the bare tokens of the local sign-in.
    void AnswerStatus(ScriptedReply reply) { Answer("GET", "/referral/status", std::move(reply)); }
    void AnswerClaims(ScriptedReply reply) { Answer("POST", "/referral/validate", std::move(reply)); }
    // Builds the status body with the own code OWN123, which the own-code refusal and the
    // clipboard check rely on; only the count varies.
    static ScriptedReply Status(int refCount)
    {
        return ScriptedReply(200, R"({"ReferralCode":"OWN123","Owner":"someone","RefCount":)" +
                                      std::to_string(refCount) + R"(,"ReferredUsers":[]})");
    }

    // Frames with a short pause each, for the answers of the loopback service.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 1500)
    {
        // The condition is tested before each frame, so one that already holds costs no step. With
        // the default limit of 1500 frames the pauses alone last at least 1.5 seconds of real
        // time, which the service's answers need.
        for (int frame = 0; frame < maxFrames && !condition(); ++frame)
        {
            harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more, so a condition met during the very last frame still counts as reached.
        return condition();
    }

    // With the player's consent the configuration downloads, and with it the referral link.
    void MakeReady()
    {
        // The provider comes out of the container, so Start has to run before this helper.
        container.Resolve<Kestrix::DynamicLinks::HostedDynamicLinkProvider>().ConsentGranted();
        ActivateSettings();
        // A failing ASSERT leaves only this helper; the calling test goes on with a view that is
        // not ready.
        ASSERT_TRUE(StepUntil([&] { return view->IsReady(); })) << "status fetched and link known";
    }

    void Open()
    {
        // Goes through the display queue as a tap would, and then gives the queue two frames to
        // activate the view.
        view->QueueForDisplay();
        harness.Step(2);
        ASSERT_TRUE(view->gameObject().activeSelf());
    }

    std::vector<RecordedRequest> RequestsTo(const std::string& path) const
    {
        // Filters by path alone, whatever the method, and keeps the order of the server's list.
        // The result is a copy, so later requests do not appear in it.
        std::vector<RecordedRequest> found;
        for (const RecordedRequest& request : server->Requests())
            if (request.path == path)
                found.push_back(request);
        return found;
    }

    std::string ErrorShown() const { return view->ErrorTextLabel->text(); }
    const Kestrix::SaveData::PlayerSettings& player() const { return saveManager.settings; }
    int RedDot() { return dots.GetStatus(Kestrix::Data::NotificationType::Referral).Count; }
    bool TabVisible() const { return tabManager->Find(TabId::Referral)->IsVisible; }
    // Takes the player's way through the input field and the button, whereas the refusal test
    // calls Validate directly to have a task to wait for.
    void PressClaim(const std::string& code)
    {
        view->InputReferralCode->SetText(code);
        view->ClaimButton->Press();
    }

    // Stays above api, whose base address is taken from it; members are initialised in the order
    // of their declaration.
    std::unique_ptr<Engine::Testing::LoopbackServer> server = Engine::Testing::LoopbackServer::Http();
    ::Services::LocalDynamicLinks links;
    Kestrix::ServiceTests::TableCloudStore cloud;
    Kestrix::ServiceTests::FakeCoreSettings core;
    Kestrix::SaveData::Tests::RecordingExceptionHandler errors;
    ::Services::LocalAuthentication auth{harness.dataRoot() / "auth"};
    Net::HttpClient http{Net::HttpClientOptions{.caFile = {}, .loopbackOnly = true}};
    ReferralApi api{server->Url("/referral")};
    RecordingCelebrations celebrations;
    RecordingShareSheet share;
    ::Services::MemoryClipboard clipboard;
    Game::Tests::RecordingExperience experience;
    // Not owned: the component belongs to the object that BuildView creates under the camera
    // canvas.
    ReferralCodeView* view = nullptr;

private:
    void Answer(std::string method, std::string path, ScriptedReply reply)
    {
        // The reply moves into the handler, because the route outlives this call and may answer
        // many requests with it.
        server->Route(std::move(method), std::move(path),
                      [this, reply = std::move(reply)](const RecordedRequest& request)
                      {
                          // The token is checked for each request, so one issued after the route
                          // was set also passes. The whole header value must be the token, with no
                          // scheme word in front; otherwise the scripted reply gives way to a 401.
                          return auth.IsValidToken(request.Header("Authorization"))
                                     ? reply
                                     : ScriptedReply(401, "REFERRAL_UNAUTHORIZED");
                      });
    }

    void BuildView()
    {
        Engine::GameObject& root = NewObject(*cameraCanvas, "ReferralCodeView");
        view = &root.AddComponent<ReferralCodeView>();
        auto button = [&](const char* name) { return Engine::Ref<Engine::UI::Button>(NewObject(root, name).AddComponent<Engine::UI::Button>()); };
        view->ReferButton = button("ReferButton");
        view->ShareButton = button("ShareButton");
        view->CopyButton = button("CopyButton");
        view->ClaimButton = button("ClaimButton");
        view->CloseButton = button("CloseButton");
        view->InfoButton = button("InfoButton");
        view->CloseInfoButton = button("CloseInfoButton");
        view->InfoPanel = NewObject(root, "InfoPanel");
        Engine::GameObject& input = NewObject(root, "InputReferralCode");
        auto& field = input.AddComponent<Engine::UI::InputField>();
        field.SetTextComponent(&NewText(input, "Text"));
        view->InputReferralCode = field;
        view->ReferralCode = NewText(root, "ReferralCode");
        view->StatusTextLabel = NewText(root, "StatusTextLabel");
        view->ErrorTextLabel = NewText(root, "ErrorTextLabel");
        view->InfoError = NewText(root, "InfoError");
        // Positions count from 1 and the list from 0, so Counter3 is CounterItems[2]. The prize
        // tests use both ways of counting.
        for (int position = 1; position <= 10; ++position)
            view->CounterItems.emplace_back(NewCounterItem(root, "Counter" + std::to_string(position)));
        // Starts hidden, so an active object later proves that the view was opened by the queue or
        // by the tab.
        root.SetActive(false);
    }

    static void BuildReferralTab(Engine::GameObject& root)
    {
        Engine::UI::RectTransform::Of(root).SetSizeDelta({75.0f, 75.0f});
        auto& tab = root.AddComponent<Kestrix::Views::Tab>();
        tab.IconImage = Engine::UI::RectTransform::Create(root, "Icon").gameObject().AddComponent<Engine::UI::Image>();
        auto& dot = Engine::UI::RectTransform::Create(root, "Dot").gameObject();
        tab.NotificationDot = dot.AddComponent<Engine::UI::Image>();
        // Starts unlit, since a lit dot shows the tab whatever the player's progress and would
        // spoil the visibility cases.
        dot.SetActive(false);
        tab.Button = root.AddComponent<Engine::UI::Button>();
        // Must sit on the same object as the Tab, because ReferralTab finds it there with
        // GetComponent.
        root.AddComponent<UI::Tabs::ReferralTab>().tabImage = tab.IconImage;
    }
};

// Follows one login over 91 minutes: a token from minute 0 is kept at 29 and replaced at 31, the
// renewal at 62 fails, and at 91 the second token is still handed out.
TEST(AnonymousLoginTest, ATokenServesForThirtyMinutesAndAFailedTokenRequestIsNotRetriedSooner)
{
    Engine::Testing::Harness harness;
    harness.RegisterScene("Run", 0, [](Engine::Scene&) {});
    harness.LoadScene("Run");
    harness.SetWallClock(Engine::DateTime(2024, 5, 1, 9, 0, 0, Engine::DateTimeKind::Utc));
    ::Services::LocalAuthentication auth(harness.dataRoot());
    Game::AnonymousLogin login(auth);
    // Steps at most 10 frames for the answer. A failed token request comes out of this lambda as
    // an exception, which the EXPECT_THROW below catches.
    auto token = [&]
    {
        Async::Task<std::string> asked = login.GetTokenAsync();
        harness.StepUntil([&] { return asked.IsCompleted(); }, 10);
        return asked.Result();
    };
    auto after = [&](int minutes) { harness.AdvanceWallClock(Engine::TimeSpan::FromMinutes(minutes)); };

    login.Initialize();
    ASSERT_TRUE(harness.StepUntil([&] { return login.IsAvailable(); }, 10));
    const std::string first = token();
    EXPECT_EQ(auth.signIns(), 1);
    after(29);
    EXPECT_EQ(token(), first);
    EXPECT_EQ(auth.signIns(), 1) << "29 minutes: the kept token";
    after(2);
    const std::string second = token();
    EXPECT_NE(second, first);
    EXPECT_EQ(auth.signIns(), 2) << "31 minutes: a new sign-in";
    EXPECT_TRUE(auth.IsValidToken(second));

    after(31);
    auth.FailTokenRequests(1);
    EXPECT_THROW(token(), std::runtime_error);
    // The failed attempt counts as a sign-in too, so the number rises from 2 to 3 without a new
    // token.
    EXPECT_EQ(auth.signIns(), 3);
    // Minute 91 is 60 minutes after the second token was issued but only 29 after the failed
    // attempt, so it is the attempt that holds back the next request.
    after(29);
    EXPECT_EQ(token(), second) << "no new attempt within 30 minutes of the failed one";
    EXPECT_EQ(auth.signIns(), 3);
    EXPECT_TRUE(login.IsAvailable());
    for (const std::string& line : harness.Messages(Engine::LogType::Log))
        EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr(second))) << "no token in the log";
}

TEST_F(ReferralTest, ATapOnTheTabQueuesTheScreenWhileItsDataAreStillLoading)
{
    // One failed sign-in is enough to keep the status from being fetched, and so the view from
    // becoming ready.
    auth.FailSignIns(1);
    Start();
    harness.Step(5);
    ASSERT_FALSE(view->IsReady());
    Kestrix::Views::Tab& tab = *tabManager->Find(TabId::Referral)->TabView;
    tab.Button->Press();
    harness.Step();
    EXPECT_EQ(display->ActiveViewName(), "ReferralCodeView");
    EXPECT_TRUE(view->gameObject().activeSelf());
    EXPECT_EQ(EventOf(analytics, "ReferralTabClicked").name, "ReferralTabClicked");
    EXPECT_THAT(RequestsTo("/referral/status"), IsEmpty()) << "nothing is sent without the sign-in";
    // The text has two lines, the fetch error and the link error. No fetch ran, so the first is
    // empty and the text begins with the line break.
    EXPECT_EQ(ErrorShown(), "\nNo link yet");
}

TEST_F(ReferralTest, CodesOfAnotherLengthAndTheOwnCodeAreRefusedWithoutARequest)
{
    Start();
    MakeReady();
    Open();
    // Lengths 5, 7 and 0 fail the length rule. OWN123 has the right six characters, so only the
    // comparison with the player's own code can refuse it.
    for (const auto& [code, error] : std::vector<std::pair<std::string, std::string>>{
             {"ABCDE", "A code has six characters"},
             {"ABCDEFG", "A code has six characters"},
             {"", "A code has six characters"},
             {"OWN123", "That is your own code"}})
    {
        PressClaim(code);
        harness.Step(3);
        EXPECT_EQ(ErrorShown(), error) << code;
    }
    EXPECT_THAT(RequestsTo("/referral/validate"), IsEmpty());
}

TEST_F(ReferralTest, ARefusalShowsTheTokenOfItsBodyAndAServerErrorTheGenericText)
{
    Start();
    MakeReady();
    Open();
    // A client error shows the token from its body, as a text if one is known and otherwise
    // between dollar signs. A 500 gets the generic text even with a known token, and so do an HTML
    // page and a dropped connection.
    const std::pair<ScriptedReply, std::string> cases[] = {
        {ScriptedReply(409, "REFERRAL_ALREADY_CLAIMED"), "You have already claimed a code"},
        {ScriptedReply(400, "REFERRAL_CODE_NOT_FOUND"), "$REFERRAL_CODE_NOT_FOUND$"},
        {ScriptedReply(500, "REFERRAL_ALREADY_CLAIMED"), "Something went wrong"},
        {ScriptedReply(404, "<html><body>Not here</body></html>"), "Something went wrong"},
        {ScriptedReply(200).Dropped(), "Something went wrong"},
    };
    for (const auto& [reply, shown] : cases)
    {
        AnswerClaims(reply);
        // Waiting for this task ends one claim before the next reply is set, so each case meets
        // its own answer.
        Async::Task<bool> claim = view->Validate("FRND42", std::nullopt);
        ASSERT_TRUE(StepUntil([&] { return claim.IsCompleted(); }));
        EXPECT_FALSE(claim.Result());
        EXPECT_EQ(ErrorShown(), shown);
    }
    // FRND42 passes the local checks, so all five claims reach the service, the dropped one
    // included.
    EXPECT_EQ(RequestsTo("/referral/validate").size(), 5u);
    EXPECT_FALSE(player().ClaimedReferralCode);
    EXPECT_EQ(player().GemBalance, 0);
}

TEST_F(ReferralTest, AFriendsCodeFromALinkIsClaimedThenPaidAtTheNextOpeningAsAuto)
{
    // The %20 decodes to a blank, the second link carries another parameter, and only the third
    // holds a code. The indices 0 to 2 below follow this order.
    core.data.AddLink("https://tarnwick.page.link/?referral=%20");
    core.data.AddLink("https://tarnwick.page.link/?token=0011");
    core.data.AddLink("https://tarnwick.page.link/?referral=FRND42");
    AnswerClaims(ScriptedReply(200, "OK"));
    AnswerStatus(Status(0)); // no prize reached, so only the bonus lights the dot
    Start();
    ASSERT_TRUE(StepUntil([&] { return core.data.ReceivedLinks[2].status == LinkStatus::Processed; }));
    EXPECT_EQ(core.data.ReceivedLinks[0].status, LinkStatus::New) << "a blank code is no referral link";
    EXPECT_EQ(core.data.ReceivedLinks[1].status, LinkStatus::New) << "left to the surveys";
    EXPECT_EQ(player().ClaimedReferralCode, "FRND42");
    EXPECT_EQ(player().GemBalance, 0) << "not paid at once";
    EXPECT_EQ(RedDot(), 1) << "the bonus waits";
    // Two stores are involved: the claimed code lies in the player's settings and the link's
    // status in the core data, and each must be saved.
    EXPECT_GE(saveManager.forcedSaves, 1);
    EXPECT_GE(core.forcedSaves, 1);

    // The exact claim.
    const std::vector<RecordedRequest> claims = RequestsTo("/referral/validate");
    // An ASSERT, because the checks below read claims[0], which an empty list does not have.
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].method, "POST");
    // Compared as text, so the order of the members and the absence of spaces count as well as the
    // values.
    EXPECT_EQ(claims[0].body,
              R"({"Code":"FRND42","DeviceIdentifier":")" + harness.runtime().device().deviceUniqueIdentifier() + R"("})");
    EXPECT_EQ(claims[0].Header("Content-Type"), "application/json");
    EXPECT_TRUE(auth.IsValidToken(claims[0].Header("Authorization"))) << "the bare token";

    // The claim alone only lit the dot; this opening pays the 10 gems, logs the credit and shows
    // the celebration.
    Open();
    EXPECT_EQ(player().GemBalance, 10);
    EXPECT_TRUE(player().ClaimedReferralBonus);
    EXPECT_EQ(EventOf(analytics, "GemCredit").parameters,
              (Kestrix::Analytics::AnalyticsParameters{{"Reason", "ReferralValidation"}, {"Value", "10"}}));
    EXPECT_EQ(EventOf(analytics, "ReferralValidated").parameters,
              (Kestrix::Analytics::AnalyticsParameters{
                  {"Value", "FRND42"}, {"Id", harness.runtime().device().deviceUniqueIdentifier()}, {"Type", "Auto"}}));
    EXPECT_THAT(celebrations.shown, ElementsAre(RecordingCelebrations::Shown{"Referral reward!", "10", 2, false}));
    EXPECT_EQ(RedDot(), 0);
    // Closing and opening again would bring the balance to 20 if the bonus were paid at each
    // opening.
    view->Hide();
    Open();
    EXPECT_EQ(player().GemBalance, 10) << "paid once";
}

TEST_F(ReferralTest, ARefusedLinkIsMarkedAnErrorAndReported)
{
    core.data.AddLink("https://tarnwick.page.link/?referral=FRND42");
    AnswerClaims(ScriptedReply(404, "REFERRAL_CODE_NOT_FOUND"));
    Start();
    ASSERT_TRUE(StepUntil([&] { return core.data.ReceivedLinks[0].status == LinkStatus::Error; }));
    EXPECT_FALSE(player().ClaimedReferralCode);
    // The third parameter carries the HTTP status as text, here 404. The size is asserted first so
    // that index 2 exists.
    const auto reported = EventOf(analytics, "ReferralValidateError").parameters;
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_EQ(reported[2], (std::pair<std::string, std::string>{"Type", "404"}));
    EXPECT_EQ(view->InputReferralCode->text(), "") << "nothing claimed to show";
}

TEST_F(ReferralTest, WithFourReferralsTwoPrizesAreReachedAndTheNextNeedsTwoMore)
{
    Start();
    MakeReady();
    EXPECT_EQ(player().ReferralCode, "OWN123");
    // Prizes lie at positions 1, 3, 6 and 10. Four referrals reach the first two, and the third
    // needs 6 - 4 = 2 more, the number in the status text below.
    EXPECT_EQ(view->PrizeLevel(), 2);
    std::vector<std::string> values;
    std::vector<State> states;
    for (const auto& item : view->CounterItems)
    {
        values.push_back(item->Value());
        states.push_back(item->GetState());
    }
    EXPECT_THAT(values, ElementsAre("10", "0", "20", "0", "0", "30", "0", "0", "0", "50"));
    // The look follows the count and not the amount: positions 2 and 4 carry no prize, yet they
    // are highlighted along with 1 and 3.
    EXPECT_THAT(states, ElementsAre(State::Highlighted, State::Highlighted, State::Highlighted, State::Highlighted,
                                    State::Inactive, State::Inactive, State::Inactive, State::Inactive,
                                    State::Inactive, State::Inactive));
    EXPECT_EQ(view->StatusTextLabel->text(), "4 friends joined, 2 more for the next prize");
    EXPECT_EQ(RedDot(), 1);

    // Collected through the highlighted looks.
    Open();
    // The buttons pressed next are added by the items' own Start, so the items must have been
    // active for a frame.
    harness.Step();
    view->CounterItems[0]->highlighted->GetComponent<Engine::UI::Button>()->Press();
    view->CounterItems[2]->highlighted->GetComponent<Engine::UI::Button>()->Press();
    EXPECT_EQ(player().GemBalance, 30);
    // The save keeps positions, not list indices: the items at 0 and 2 are stored as 1 and 3.
    // Their amounts, 10 and 20, make up the 30 gems.
    EXPECT_THAT(player().CollectedReferralPrizes, ElementsAre(1, 3));
    EXPECT_EQ(view->CounterItems[0]->GetState(), State::Active);
    EXPECT_EQ(RedDot(), 0);
    ASSERT_EQ(celebrations.shown.size(), 2u);
    EXPECT_EQ(celebrations.shown[1].description, "20");

    // CollectReward takes a position as well, so 2 means the item with the value 0: no gems and no
    // celebration.
    view->CollectReward(2);
    EXPECT_EQ(player().GemBalance, 30) << "a position without a prize pays nothing";
    EXPECT_EQ(celebrations.shown.size(), 2u);
    // Position 1 was collected by the tap above. A second try leaves the balance at 30 and logs a
    // warning.
    view->CollectReward(1);
    EXPECT_EQ(player().GemBalance, 30);
    EXPECT_THAT(harness.Messages(Engine::LogType::Warning), Contains("Reward 1 was already collected"));

    // Sharing and copying.
    view->ShareButton->Press();
    ASSERT_EQ(share.shared.size(), 1u);
    EXPECT_EQ(share.shared[0].subject, "Play Tarnwick with me");
    EXPECT_THAT(share.shared[0].text, ::testing::StartsWith("https://tarnwick.page.link/"));
    EXPECT_EQ(share.shared[0].text, view->LinkToShare()) << "the short link";
    EXPECT_EQ(player().ReferralLinkLong, share.shared[0].text) << "where the short link is kept";
    view->CopyButton->Press();
    EXPECT_EQ(clipboard.GetText(), "OWN123");
}

TEST_F(ReferralTest, PastTheHighestThresholdTheStatusIsFinalAndPrizesNoLongerLightTheDot)
{
    // Twelve lies beyond the last prize at position 10, so no next threshold is left and
    // PrizeLevel gives -1.
    AnswerStatus(Status(12));
    Start();
    MakeReady();
    EXPECT_EQ(view->PrizeLevel(), -1);
    for (const auto& item : view->CounterItems)
        EXPECT_EQ(item->GetState(), State::Highlighted);
    EXPECT_EQ(view->StatusTextLabel->text(), "12 friends joined");
    // Nothing has been collected in this test, and still the dot stays out, unlike the case with
    // four referrals.
    EXPECT_EQ(RedDot(), 0);
}

TEST_F(ReferralTest, AShorterAmountsListPaysNothingForTheLastThresholdsWithOneWarning)
{
    // Two amounts for four thresholds: positions 1 and 3 get 10 and 20, and positions 6 and 10
    // fall to 0.
    remoteConfig.SetServerValue("ReferralRewardAmounts", "10, 20");
    Start();
    MakeReady();
    std::vector<std::string> values;
    for (const auto& item : view->CounterItems)
        values.push_back(item->Value());
    EXPECT_THAT(values, ElementsAre("10", "0", "20", "0", "0", "0", "0", "0", "0", "0"));
    // Runs the calculation again, as the count below must stay at one warning over several
    // updates.
    view->UpdatePrizeStatus();
    EXPECT_EQ(std::count_if(harness.logs().begin(), harness.logs().end(),
                            [](const auto& entry) { return entry.condition.starts_with("ReferralRewardAmounts has 2"); }),
              1);
}

TEST_F(ReferralTest, TheTenMinuteGuardStartsOnlyWithASuccessfulFetch)
{
    // The first fetch fails, so any later request must come from a resume and not from a status
    // already held.
    AnswerStatus(ScriptedReply(500));
    Start();
    ASSERT_TRUE(StepUntil([&] { return EventOf(analytics, "ReferralFetchError").name == "ReferralFetchError"; }));
    EXPECT_EQ(EventOf(analytics, "ReferralFetchError").parameters.back(),
              (std::pair<std::string, std::string>{"Type", "500"}));
    // The same two-line form as the error label, but with the HTTP status in place of the player's
    // text.
    EXPECT_EQ(view->InfoError->text(), "Fetch Code returned 500\nNo link yet");
    EXPECT_EQ(ErrorShown(), "Something went wrong\nNo link yet");

    // Advances the clock and reports the end of a pause. The condition is never true, so all 30
    // frames run and a request has time to arrive even where none is expected.
    auto resumeAfter = [&](int minutes)
    {
        harness.AdvanceWallClock(Engine::TimeSpan::FromMinutes(minutes));
        lifecycle.paused.Invoke(false);
        StepUntil([] { return false; }, 30);
    };
    AnswerStatus(Status(1));
    // One minute after the failure a second request goes out, and this one succeeds; the ten
    // minutes count from here.
    resumeAfter(1);
    EXPECT_EQ(RequestsTo("/referral/status").size(), 2u) << "a failure does not start the guard";
    ASSERT_TRUE(StepUntil([&] { return view->Status().has_value(); }));
    MakeReady();
    resumeAfter(5);
    EXPECT_EQ(RequestsTo("/referral/status").size(), 2u) << "within 10 minutes of the success";
    // 5 + 6 = 11 minutes after the success, just past the guard, so the third request is sent.
    resumeAfter(6);
    EXPECT_EQ(RequestsTo("/referral/status").size(), 3u);
}

// The tab's visibility by the player's progress and the hours since the tab first started.
struct TabCase
{
    // Becomes the end of the test's name in gtest, so it must be unique and use only letters,
    // digits and underscores.
    const char* name;
    int tutorialProgress;
    int level;
    bool otherWorld;
    // Fractions are allowed, which lets a case sit half an hour past a limit.
    double hoursSinceFirstStart;
    bool redDot;
    bool shown;
};

class ReferralTabRules : public ReferralTest, public ::testing::WithParamInterface<TabCase>
{
};

TEST_P(ReferralTabRules, TheTabShows)
{
    const TabCase& c = GetParam();
    saveManager.playerData.TutorialProgress = c.tutorialProgress;
    experience.level = c.level;
    saveManager.settings.StartingWorld = Game::WorldId::World1;
    saveManager.settings.SetCurrentWorld(c.otherWorld ? Game::WorldId::World2 : Game::WorldId::World1);
    // Replaces the fixture's one hour. It has to be set before Start, because the tab runs its
    // checks as it starts.
    saveManager.settings.ReferralTabFirstShown =
        Engine::DateTime::Now() - Engine::TimeSpan::FromHours(c.hoursSinceFirstStart);
    // Never ready, so nothing opens by itself.
    auth.FailSignIns(1);
    if (c.redDot)
        dots.SetCount(Kestrix::Data::NotificationType::Referral, 1);
    Start();
    harness.Step(3);
    EXPECT_EQ(TabVisible(), c.shown);
}

// Level 1 passes and level 0 does not, which places the tab's level at 1 here. Another world makes
// up for a tutorial at step 3. At 168.5 hours, just past a week, good progress no longer helps and
// only the red dot shows the tab.
INSTANTIATE_TEST_SUITE_P(
    ReferralTab, ReferralTabRules,
    ::testing::Values(TabCase{"TutorialDoneAtLevel1", 6, 1, false, 10.0, false, true},
                      TabCase{"AnotherWorldWithoutProgress", 3, 1, true, 10.0, false, true},
                      TabCase{"NoProgressInTheFirstWorld", 3, 1, false, 10.0, false, false},
                      TabCase{"BelowTheTabLevel", 6, 0, false, 10.0, false, false},
                      TabCase{"After168Hours", 6, 5, true, 168.5, false, false},
                      TabCase{"After168HoursWithTheRedDot", 6, 5, true, 168.5, true, true}),
    [](const ::testing::TestParamInfo<TabCase>& info) { return std::string(info.param.name); });

TEST_F(ReferralTest, ALevelUpOrTheTutorialsEndRunsTheChecksAgain)
{
    // Step 3 of the tutorial in the starting world hides the tab at first, so its later appearance
    // can come only from a repeated check.
    saveManager.playerData.TutorialProgress = 3;
    auth.FailSignIns(1);
    Start();
    harness.Step(3);
    ASSERT_FALSE(TabVisible());
    saveManager.playerData.TutorialProgress = 6;
    // The new progress value alone does not reach the tab; the signal makes it look again.
    container.Resolve<Di::SignalBus>().Fire(Tutorial::TutorialComplete{});
    harness.Step(3);
    EXPECT_TRUE(TabVisible());
}

TEST_F(ReferralTest, TheScreenOpensByItselfOncePerDayInTheFirstThreeDays)
{
    Start();
    MakeReady();
    // The tab's coroutine has been waiting since Start. Once the view is ready it needs a few
    // frames at most, so the limit is 10 instead of 1500.
    ASSERT_TRUE(StepUntil([&] { return view->gameObject().activeSelf(); }, 10));
    EXPECT_EQ(view->Priority(), -1);
    const Engine::DateTime firstForced = player().ReferralLastForceShow;
    EXPECT_GT(firstForced, Engine::DateTime::Now() - Engine::TimeSpan::FromMinutes(1));
    view->Hide();

    // Moves the clock, raises a level-up to rerun the checks and tells whether the screen opened.
    // It closes the screen again, so that the next call does not mistake an old opening for a new
    // one.
    auto levelUpAfter = [&](double hours)
    {
        harness.AdvanceWallClock(Engine::TimeSpan::FromHours(hours));
        experience.levelUp.Invoke(experience.level);
        harness.Step(3);
        const bool opened = view->gameObject().activeSelf();
        if (opened)
            view->Hide();
        harness.Step();
        return opened;
    };
    // The hours since the first start run from 1 to 24, 25.5, 50 and 74.5, and those since the
    // last opening are 23, 24.5, 24.5 and 24.5. The first call fails by the cooldown, and the last
    // by the three-day limit alone.
    EXPECT_FALSE(levelUpAfter(23.0)) << "within 24 hours";
    EXPECT_EQ(player().ReferralLastForceShow, firstForced);
    EXPECT_TRUE(levelUpAfter(1.5));
    EXPECT_GT(player().ReferralLastForceShow, firstForced);
    EXPECT_TRUE(levelUpAfter(24.5)) << "50 hours since the tab first started";
    EXPECT_FALSE(levelUpAfter(24.5)) << "74 hours since the tab first started";
}

TEST_F(ReferralTest, AScreenShowingAnErrorIsNotOpenedButTheOpeningCounts)
{
    core.data.AddLink("https://tarnwick.page.link/?referral=FRND42");
    AnswerClaims(ScriptedReply(409, "REFERRAL_ALREADY_CLAIMED"));
    Start();
    // The refusal must arrive before MakeReady, so that the error is already on the screen when
    // the waiting coroutine goes on.
    ASSERT_TRUE(StepUntil([&] { return core.data.ReceivedLinks[0].status == LinkStatus::Error; }));
    // Taken before the view becomes ready, so that the save requested for the counted opening
    // shows as a rise.
    const int saves = saveManager.settingsSaveRequests;
    MakeReady();
    harness.Step(3);
    EXPECT_FALSE(view->gameObject().activeSelf());
    // The stamp is fresh although the screen stayed closed, so the cooldown runs as after a real
    // opening.
    EXPECT_GT(player().ReferralLastForceShow, Engine::DateTime::Now() - Engine::TimeSpan::FromMinutes(1));
    EXPECT_GT(saveManager.settingsSaveRequests, saves);
}

// Counter items on a plain canvas: no container, service or clock takes part, and the tests set
// states and peers by hand.
class CounterItemTest : public ::testing::Test
{
protected:
    CounterItemTest()
    {
        harness.RegisterScene("Run", 0, [](Engine::Scene&) {});
        harness.LoadScene("Run");
        canvas = &Engine::Testing::CreateCanvas(harness.activeScene(), "Canvas").gameObject();
    }

    // False for a missing look as well, so a test can ask about any of the three without a check
    // of its own.
    static bool Shown(const Engine::Ref<CounterElement>& element) { return element && element->gameObject().activeSelf(); }

    Engine::Testing::Harness harness;
    Engine::GameObject* canvas = nullptr;
};

TEST_F(CounterItemTest, WithoutAHighlightedLookAReachedPrizeShowsAsActiveAndCannotBeTapped)
{
    ReferralViewCounterItem& item = NewCounterItem(*canvas, "Item", false);
    int taps = 0;
    Engine::ScopedConnection tapped = item.OnClick().Add([&] { ++taps; });
    item.SetState(State::Highlighted);
    // This frame runs the item's Start, which would add a button to a highlighted look; with none
    // it must not fall back to the active look.
    harness.Step();
    EXPECT_TRUE(Shown(item.active));
    EXPECT_FALSE(Shown(item.inactive));
    EXPECT_EQ(item.active->GetComponent<Engine::UI::Button>(), nullptr);
    item.SetState(State::Inactive);
    EXPECT_TRUE(Shown(item.inactive));
    EXPECT_FALSE(Shown(item.active));
    EXPECT_EQ(taps, 0);
}

TEST_F(CounterItemTest, PeersMirrorValueAndLookAndAChainThatComesBackStops)
{
    ReferralViewCounterItem& a = NewCounterItem(*canvas, "A");
    ReferralViewCounterItem& b = NewCounterItem(*canvas, "B");
    ReferralViewCounterItem& c = NewCounterItem(*canvas, "C");
    a.peerCounterItem = b;
    b.peerCounterItem = c;
    // No frame has run yet: value and look pass from a through b to c directly in the setters,
    // before any Start.
    a.SetValue("20");
    a.SetState(State::Active);
    EXPECT_EQ(c.Value(), "20");
    EXPECT_EQ(c.active->Value(), "20");
    EXPECT_EQ(c.GetState(), State::Active);
    EXPECT_TRUE(Shown(c.active));

    c.peerCounterItem = a; // a cycle
    // The value goes from a to b to c and comes back to a, which is already in the list of visited
    // items and ends the round.
    a.SetValue("30");
    a.SetState(State::Highlighted);
    EXPECT_EQ(b.Value(), "30");
    EXPECT_EQ(c.GetState(), State::Highlighted);
    // Start connects an item to its peer's clicks, so the ring must be closed before this frame; a
    // peer set later would mirror values but not pass on taps.
    harness.Step();
    int tapsOfA = 0;
    Engine::ScopedConnection tapped = a.OnClick().Add([&] { ++tapsOfA; });
    // The tap raises b, then a, which has b as its peer, then c, which has a. c would raise b
    // again, but b's flag is still up, so the round ends with one tap for a.
    b.highlighted->GetComponent<Engine::UI::Button>()->Press();
    EXPECT_EQ(tapsOfA, 1) << "a tap on the peer counts for the item, once";
}

} // namespace
} // namespace Zoravel::Views
