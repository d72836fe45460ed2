/*
 * Tests the survey feature from the inside out: first the parsing and preparation of the survey
 * list, then the return token, then the controller and its dialog together in a world scene. The
 * scene tests share the SurveyTest fixture, which replaces the cloud, the links, the core settings
 * and the error log with fakes. A typical test publishes a list, calls Start, presses the dialog's
 * buttons or moves the clock, and then checks the saved settings, the analytics events, the tab
 * and the gems. A list that the first refresh should find must be published before Start.
 */
#include "board/economy/CurrencyTracker.h"
#include "board/grid/BoardFixture.test.h"
#include "board/celebrations/FancyUnlockView.h"
#include "board/accessories/AnimalBrowserItemView.h"
#include "core/data/worlds/SpriteManager.h"
#include "core/util/ads/NoOpInterstitialController.h"
#include "core/util/images/ScreenShot.h"
#include "core/dynamiclinks/IDynamicLinkProvider.h"
#include "core/data/worlds/WorldSet.h"
#include "core/save/SavePath.h"
#include "core/util/lifecycle/AnimationManager.h"
#include "core/save/SaveTestSupport.test.h"
#include "core/util/localization/LocalizedTextProvider.h"
#include "platform/engine/Application.h"
#include "platform/json/Serializer.h"
#include "platform/render/Texture2D.h"
#include "platform/runtime/Aes256Ecb.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Random.h"
#include "platform/timer/TimerManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "services/ServicesFixture.test.h"
#include "services/WorldServicesFixture.test.h"
#include "services/surveys/JsonSurveyData.h"
#include "services/surveys/SurveyAnswerView.h"
#include "services/surveys/SurveyController.h"
#include "services/surveys/SurveyTokenDecrypter.h"
#include "services/surveys/SurveyView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Kestrix::Survey
{
namespace
{

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using DynamicLinks::LinkStatus;
using Localization::Language;

// Exactly 32 ASCII characters, as the decrypter demands. The fixture also puts it into the
// environment's configuration, so the controller reads the same tokens.
constexpr const char* Key = "0123456789abcdef0123456789abcdef";
// Serves both as the text inside PlayerToken and as the survey identity in the saved settings.
constexpr const char* PlayerId = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";
// The player's identity encrypted under Key by the survey service's tool (openssl enc -aes-256-ecb).
constexpr const char* PlayerToken = "3921bc18f22eb84b2192d6b54de12ffe22e54280cf42750673792b47042cbe2f"
                                    "37a005f2fbbda62b86180f4993c9967a";

std::vector<Data::JsonSurveyData> Read(const std::string& json)
{
    std::vector<Data::JsonSurveyData> surveys;
    std::string error;
    // EXPECT rather than ASSERT, because a GoogleTest ASSERT cannot be used in a function that
    // returns a value. After a failure the caller still goes on with whatever was read.
    EXPECT_TRUE(Json::ReadInto(json, surveys, error)) << error;
    return surveys;
}

// ---- The survey list ----

TEST(JsonSurveyDataTest, TheRewardAndTheTotalCountOnlyTheQuestionsThePlayerGets)
{
    // Four questions are listed, but the second asks for level 9, which a fresh player lacks. The
    // third has requirements of zero, which a fresh player meets, so three questions remain.
    auto surveys = Read(R"([{"surveyId":"s","gemRewardPerQuestion":5,"header":"#QTotal# questions, #Gems# gems",
        "footer":"#Gems#!","questions":[
          {"text":"#Q# of #QTotal#","answers":[{"text":"a"}]},
          {"text":"#Q#","requirements":{"xpLevel":9},"answers":[{"text":"a"}]},
          {"text":"#Q#","requirements":{"xpLevel":0,"adsWatched":0},"answers":[{"text":"a"}]},
          {"text":"#Q# for #Gems#","answers":[{"text":"a"}]}]}])");
    SaveData::PlayerSettings player;
    Engine::Random random(1);
    surveys[0].RandomizeIfNeeded(player, random);
    // Three kept questions at 5 gems each; counting the dropped one would give 20.
    EXPECT_EQ(surveys[0].GemReward(), 15);
    EXPECT_EQ(surveys[0].Header(), "3 questions, 15 gems");
    EXPECT_EQ(surveys[0].Footer(), "15!");
    ASSERT_EQ(surveys[0].Questions().size(), 3u);
    EXPECT_EQ(surveys[0].Questions()[0]->Text(), "1 of 3");
    // The third listed question takes number 2, so numbering leaves no gap for the one that was
    // dropped.
    EXPECT_EQ(surveys[0].Questions()[1]->Text(), "2");
    EXPECT_EQ(surveys[0].Questions()[2]->Text(), "3 for 15");
}

TEST(JsonSurveyDataTest, ShuffledQuestionsAreNumberedInTheirNewOrderAndFreeTextStaysLast)
{
    // The labels F0 to F7 record the listed positions, so a move can be seen after the shuffle. In
    // each question the free-text answer is listed first and an answer of an unknown kind last.
    std::string questions;
    for (int i = 0; i < 8; ++i)
        questions += std::string(i ? "," : "") + R"({"text":"F)" + std::to_string(i) +
                     R"( #Q#","randomizeAnswerOrder":true,"answers":[{"text":"other","type":"Input"},{"text":"x"},
                     {"text":"y"},{"text":"z"},{"text":"w","type":7}]})";
    auto surveys = Read(R"([{"surveyId":"s","randomizeQuestionOrder":true,"questions":[)" + questions + "]}]");
    SaveData::PlayerSettings player;
    // A fixed seed makes the shuffle repeatable from run to run.
    Engine::Random random(42);
    surveys[0].RandomizeIfNeeded(player, random);
    const auto& kept = surveys[0].Questions();
    ASSERT_EQ(kept.size(), 8u);
    bool moved = false;
    for (std::size_t i = 0; i < kept.size(); ++i)
    {
        // The number must match the new position, which holds only if the tokens are filled in
        // after the shuffle.
        EXPECT_THAT(kept[i]->Text(), ::testing::EndsWith(" " + std::to_string(i + 1)));
        // Finding the label at position 0 is a starts-with test. One question away from its listed
        // place is enough to set the flag.
        moved = moved || kept[i]->Text().rfind("F" + std::to_string(i) + " ", 0) != 0;
        // Three fixed answers in some order, the free text last, the unknown kind left out.
        ASSERT_EQ(kept[i]->Answers().size(), 4u);
        EXPECT_EQ(kept[i]->Answers()[3]->Text(), "other");
        EXPECT_EQ(kept[i]->Answers()[3]->Type(), Data::JsonSurveyAnswerType::Input);
    }
    EXPECT_TRUE(moved) << "seed 42 moves at least one of eight questions";
}

TEST(JsonSurveyDataTest, ASurveyWithoutQuestionsKeepsItsTokensAndPaysItsFixedAmount)
{
    // Survey "a" offers 5 gems per question but has no questions, so it pays 0. Survey "b" has a
    // fixed 30 and pays it without any question.
    auto surveys = Read(R"([{"surveyId":"a","header":"#QTotal# #Gems#","gemRewardPerQuestion":5},
                            {"surveyId":"b","footer":"#Gems#","gemRewardFixed":30,"redirect":"https://x.example/s"}])");
    SaveData::PlayerSettings player;
    Engine::Random random(1);
    for (auto& survey : surveys)
        survey.RandomizeIfNeeded(player, random);
    // The tokens stay as written, since there is no question count to fill in.
    EXPECT_EQ(surveys[0].Header(), "#QTotal# #Gems#");
    EXPECT_EQ(surveys[0].GemReward(), 0);
    EXPECT_EQ(surveys[1].Footer(), "#Gems#");
    EXPECT_EQ(surveys[1].GemReward(), 30);
}

TEST(JsonSurveyDataTest, AQuestionWithoutAnswersFailsThePreparation)
{
    // The question has no answers member at all. The same kind of list is used further down to
    // check that the controller logs the failure and carries on.
    auto surveys = Read(R"([{"surveyId":"s","questions":[{"text":"why?"}]}])");
    SaveData::PlayerSettings player;
    Engine::Random random(1);
    EXPECT_THROW(surveys[0].RandomizeIfNeeded(player, random), std::invalid_argument);
}

TEST(JsonSurveyDataTest, EnumsReadByNameOrNumberAndUnknownMembersAreIgnored)
{
    // Both surveys describe the same values, the first by name and the second by number, so one
    // set of expectations covers them. The "extra" member must not stop the reading.
    auto surveys = Read(R"([{"surveyId":"a","targetLanguage":"de","extra":1,
                               "questions":[{"type":"Radio","answers":[{"text":"t","type":"Input"}]}]},
                            {"surveyId":"b","targetLanguage":2,"questions":[{"type":0,"answers":[{"type":1}]}]}])");
    for (const auto& survey : surveys)
    {
        EXPECT_EQ(survey.TargetLanguage(), Language::de);
        // The parsed members are read directly, because no preparation has been run on these
        // surveys.
        EXPECT_EQ((*survey.questions)[0].Type(), Data::JsonSurveyQuestionType::Radio);
        EXPECT_EQ((*(*survey.questions)[0].answers)[0].Type(), Data::JsonSurveyAnswerType::Input);
    }
    std::vector<Data::JsonSurveyData> none;
    std::string error;
    EXPECT_FALSE(Json::ReadInto(R"({"surveyId":"a"})", none, error)) << "an object is no list of surveys";
}

// ---- The return token ----

TEST(SurveyTokenDecrypterTest, AKnownTokenReadsInEitherCase)
{
    // The token's 96 digits are 48 bytes, or three blocks of 16: the identity's 36 characters and
    // 12 bytes of padding.
    EXPECT_EQ(SurveyTokenDecrypter::GetId(PlayerToken, Key), PlayerId);
    std::string upper = PlayerToken;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(SurveyTokenDecrypter::GetId(upper, Key), PlayerId);
}

TEST(SurveyTokenDecrypterTest, MalformedTokensFailWithTheirError)
{
    const std::string token = PlayerToken;
    struct Case
    {
        std::string token;
        std::string message;
    };
    // Each case passes the checks that come before the one it aims at. The digits 94 plus "zz"
    // make an even 96, so the pair itself is at fault; 80 digits are 40 bytes, two and a half
    // blocks; 1056 digits are 33 whole blocks, so nothing but the length limit refuses them.
    for (const Case& c : {Case{"", "empty"}, Case{token.substr(0, 95), "odd number of digits: 95 digits"},
                          Case{token.substr(0, 94) + "zz", "not hexadecimal"},
                          Case{token.substr(0, 80), "no whole number"},
                          Case{std::string(1056, 'a'), "more than 1024"}})
    {
        try
        {
            SurveyTokenDecrypter::GetId(c.token, Key);
            // Reached only when the token was accepted, which would otherwise pass unnoticed.
            ADD_FAILURE() << c.message;
        }
        catch (const std::invalid_argument& failure)
        {
            EXPECT_THAT(failure.what(), HasSubstr(c.message));
            // The first 16 digits stand for the whole token here: an error message may end up in a
            // log and must not quote it.
            EXPECT_THAT(failure.what(), ::testing::Not(HasSubstr(token.substr(0, 16))));
        }
    }
    // This key has the right length and characters, so the failure comes from the decryption and
    // not from the key check. The wide exception type leaves open which step refuses it.
    EXPECT_THROW(SurveyTokenDecrypter::GetId(token, "fedcba9876543210fedcba9876543210"), std::exception)
        << "another key's padding does not hold";
    // Five characters fail the key check, although the token itself is well formed.
    EXPECT_THROW(SurveyTokenDecrypter::GetId(token, "short"), std::invalid_argument);
}

TEST(SurveyTokenDecrypterTest, ATextThatIsNoUtf8Fails)
{
    // 0xC3 announces a character of two bytes, but 0x28 is no continuation byte, since its top two
    // bits are 00 and not 10.
    const std::vector<std::uint8_t> plain{0xC3, 0x28, 'a'};
    const std::string keyText = Key;
    // Encrypted under the right key, so that decryption and padding succeed and the text check is
    // what must refuse the token.
    const auto cipher = Engine::Aes256Ecb::Encrypt(
        plain, std::span(reinterpret_cast<const std::uint8_t*>(keyText.data()), keyText.size()));
    std::string hex;
    // Two digits per byte, with a leading zero where needed. The three bytes are padded to one
    // block, so the token has 32 digits.
    for (std::uint8_t byte : cipher)
        hex += Engine::Format("{0:x2}", byte);
    EXPECT_THROW(SurveyTokenDecrypter::GetId(hex, Key), std::invalid_argument);
}

// ---- The controller and its screens ----

class FakeLinks final : public DynamicLinks::IDynamicLinkProvider
{
public:
    // The controller subscribes through these sinks, while a test raises the events behind them
    // directly.
    Engine::Sink<const Engine::Uri&> OnShortReferralLink() override { return shortLink; }
    Engine::Sink<const Engine::Uri&> OnDeepLink() override { return deepLink; }
    // Throws so that a call the survey tests do not expect shows up instead of passing quietly.
    Async::Task<Engine::Uri> GenerateReferralLink(std::string) override { throw std::logic_error("unused"); }
    const DynamicLinks::DynamicLinkConfiguration* LinkConfigData() const override { return nullptr; }
    void ExternalLinkReceived(const Engine::Uri&) override {}
    Engine::Event<const Engine::Uri&> shortLink;
    Engine::Event<const Engine::Uri&> deepLink;
};

// The fixture stores this address as the remote setting for the list, and Publish puts the list
// under the same address. The two must agree, or a refresh finds nothing.
constexpr const char* ListUrl = "gs://tarnwick-game.appspot.com/surveys/Surveys.json";

std::string Png()
{
    // Three pixels wide and two high. A later test recognises the decoded picture by its width of
    // 3.
    Engine::Texture2D texture(3, 2);
    const auto bytes = texture.EncodeToPNG();
    return std::string(bytes.begin(), bytes.end());
}

// A survey of the list with two questions, the second with a free-text answer.
std::string Survey(const std::string& id, int priority, const std::string& extra = "")
{
    // The extra members go in after the standard ones and before the questions, so they must start
    // with a comma. With two questions at 5 gems the survey pays 10, which is the number behind
    // "Win 10" and the wallet checks.
    return R"({"surveyId":")" + id + R"(","priority":)" + std::to_string(priority) +
           R"(,"gemRewardPerQuestion":5,"availabilityInHours":24,"targetLanguage":"en","header":"Win #Gems#",
           "footer":"Thanks","headerImageUrl":"gs://b/surveys/head.png")" + extra + R"(,"questions":[
             {"text":"Pet?","answers":[{"text":"Cat","iconUrl":"gs://b/surveys/cat.png"},{"text":"Dog"}]},
             {"text":"Why?","answers":[{"text":"Fun"},{"text":"Other","type":"Input"}]}]})";
}

// The world scene's survey feature: the controller, the dialog with its row template and the
// survey tab in the strip, over a table of cloud objects, the wallet and a link provider.
class SurveyTest : public ServiceTests::WorldServicesFixture
{
protected:
    SurveyTest()
    {
        // A fixed start time keeps the availability and cool-down checks independent of the real
        // clock.
        harness.SetWallClock(Engine::DateTime(2024, 5, 1, 9, 0, 0, Engine::DateTimeKind::Local));
        SaveData::SavePath::Reset();
        // The picture cache lies on disk and would outlive a test, so one test's pictures could
        // otherwise serve the next.
        std::filesystem::remove_all(std::filesystem::path(SaveData::SavePath::Get()) / "surveyCache");
        // The language is shared by the whole process; the destructor sets it back.
        Localization::LocalizedTextProvider::SetCurrentLanguage(Language::en);
        remoteConfig.SetServerValue("SurveyConfigUrl", ListUrl);
        texts.Set("SURVEY_REWARD_TITLE", "Thank you!");
        // The XX is where the celebration shows the number of gems.
        texts.Set("SURVEY_REWARD_DESCRIPTION", "You earned XX gems");
        for (const char* image : {"head.png", "cat.png", "icon.png"})
            cloud.Publish(std::string("gs://b/surveys/") + image, Png());
        gameData.EnvironmentConfigs.emplace_back();
        gameData.EnvironmentConfigs.back().EnvironmentName = "prod";
        gameData.EnvironmentConfigs.back().SurveyTokenKey = Key;
        saveManager.playerData.TutorialProgress = 6;
        // The redirect test expects this identity in the address it opens.
        saveManager.settings.SurveyId = Engine::Guid::Parse(PlayerId);
        // The earliest possible end date means that no cool-down is running when a test starts.
        saveManager.settings.SurveyEndDate = Engine::DateTime::MinValue();
        harness.runtime().resources().RegisterTemplate(Views::SurveyAnswerView::TemplatePath, &BuildRow);
        tabManager->TabRegistry = {{Views::TabId::Survey, {}, Views::TabPos::Right, 1, "", {}}};
        // The dialog has to be in the scene before Start, because the container looks it up in the
        // hierarchy.
        BuildView();
    }

    ~SurveyTest() override
    {
        // Done in the destructor's body, while the fakes still exist. They are members bound into
        // the container by reference and are destroyed after the body has run.
        container.Dispose();
        Localization::LocalizedTextProvider::SetCurrentLanguage(Language::Auto);
        SaveData::SavePath::Reset();
    }

    void Publish(const std::vector<std::string>& surveys)
    {
        std::string list = "[";
        // A length above 1 means that a survey already follows the bracket, so a comma is due. An
        // empty vector gives the valid empty list "[]".
        for (const std::string& survey : surveys)
            list += (list.size() > 1 ? "," : "") + survey;
        cloud.Publish(ListUrl, list + "]");
    }

    // The start's refresh waits for the tutorial, held back until the remote settings are active.
    void Start()
    {
        const int tutorial = saveManager.playerData.TutorialProgress;
        saveManager.playerData.TutorialProgress = 0;
        StartScene(
            [this](Di::Container& c)
            {
                // The fakes are bound as their interfaces, by reference to the fixture's members,
                // so a test can change them or read them back after the start.
                c.Bind<Storage::ICloudStore>().FromInstance<Storage::ICloudStore>(cloud);
                c.Bind<SaveData::Record::ISaveManager<SaveData::CoreSettings>>()
                    .FromInstance<SaveData::Record::ISaveManager<SaveData::CoreSettings>>(core);
                c.Bind<Util::IExceptionHandler>().FromInstance<Util::IExceptionHandler>(errors);
                c.Bind<DynamicLinks::IDynamicLinkProvider>().FromInstance<DynamicLinks::IDynamicLinkProvider>(links);
                harness.runtime().resources().RegisterTemplate(Zoravel::Game::FancyUnlockView::TemplatePath,
                                                               &Zoravel::Game::FancyUnlockView::BuildTemplate);
                c.Bind<Engine::EventSystem>().AsSingle();
                c.Bind<Util::AnimationManager>().AsSingle();
                c.Bind<Zoravel::Data::WorldSet>().FromInstance(worlds);
                c.Bind<Util::Ads::IInterstitialController>().To<Util::Ads::NoOpInterstitialController>().AsSingle();
                // The rest of the celebration's template: its animal pictures and share capture.
                harness.runtime().resources().RegisterTemplate(Zoravel::Views::AnimalBrowserItemView::TemplatePath,
                                                               &Zoravel::Views::AnimalBrowserItemView::BuildTemplate);
                c.BindPool<Zoravel::Views::AnimalBrowserItemView::Pool>()
                    .WithInitialSize(1)
                    .FromComponentInNewPrefabResource(Zoravel::Views::AnimalBrowserItemView::TemplatePath)
                    .UnderTransformGroup(Zoravel::Views::AnimalBrowserItemView::Group);
                c.Bind<Util::SpriteManager>().FromInstance(
                    harness.activeScene().CreateGameObject("SpriteManager").AddComponent<Util::SpriteManager>());
                c.Bind<Util::ScreenShot>().AsSingle();
                c.BindPool<Zoravel::Game::FancyUnlockView::Pool>()
                    .WithInitialSize(Zoravel::Game::FancyUnlockView::InitialPoolSize)
                    .FromComponentInNewPrefabResource(Zoravel::Game::FancyUnlockView::TemplatePath)
                    .UnderTransformGroup(Zoravel::Game::FancyUnlockView::Group);
                c.Bind<Zoravel::Game::IExperienceTracker>().FromInstance<Zoravel::Game::IExperienceTracker>(experience);
                c.BindInterfacesAndSelfTo<Zoravel::Game::CurrencyTracker>().AsSingle();
                c.Bind<Engine::Runtime>().FromInstance(harness.runtime());
                c.Bind<Timers::TimerManager>().AsSingle();
                c.Bind<Engine::Application>().FromInstance(harness.runtime().application());
                c.BindInterfacesAndSelfTo<Views::TabManager>().FromComponentInHierarchy().AsSingle().NonLazy();
                c.BindFactory<Views::SurveyAnswerView::Factory>().FromComponentInNewPrefabResource(
                    Views::SurveyAnswerView::TemplatePath);
                c.Bind<Views::SurveyView>().FromComponentInHierarchy().AsSingle();
                // Created along with the scene rather than on first use, so it is already waiting
                // when the settings become active.
                c.BindInterfacesAndSelfTo<SurveyController>().AsSingle().NonLazy();
            });
        controller = &container.Resolve<SurveyController>();
        // The settings, with the list's address among them, become active before the tutorial
        // progress is put back. The frames that follow let the waiting start and its refresh run.
        ActivateSettings();
        saveManager.playerData.TutorialProgress = tutorial;
        harness.Step(3);
    }

    std::vector<std::string> Reasons(const std::string& event) const
    {
        std::vector<std::string> reasons;
        for (const auto& e : analytics.events)
            if (e.name == event)
                reasons.push_back(e.parameters.empty() ? "" : e.parameters[0].second);
        return reasons;
    }
    const std::string& Active() const { return saveManager.settings.ActiveSurveyId; }
    bool TabVisible() const { return tabManager->Find(Views::TabId::Survey)->IsVisible; }
    std::int64_t Gems() { return container.Resolve<Zoravel::Game::ICurrencyTracker>().GemBalance(); }

    // The next refresh may run: past the one-minute guard and the cool-down.
    void LetTimePass(double hours)
    {
        harness.AdvanceWallClock(Engine::TimeSpan::FromHours(hours));
        controller->LastRefresh = Engine::DateTime::MinValue();
    }
    void Refresh()
    {
        // Nobody awaits the task; the frames stepped next carry it forward, and the checks come
        // after them.
        controller->RefreshAll().Forget();
        harness.Step(3);
    }

    void Link(const std::string& url)
    {
        // The record is stored before the event is raised, because the controller works on the
        // stored links and writes the outcome into their status. The fake provider stores nothing
        // by itself.
        core.data.ReceivedLinks.push_back({url, Engine::DateTime::Now(), LinkStatus::New});
        links.deepLink.Invoke(*Engine::Uri::TryCreate(url));
    }

    // Answers every question with its first fixed answer, up to the closing page.
    void AnswerAll()
    {
        // Needs the intro page of a survey that has questions and no redirect.
        view->btnStart->Press();
        // Ends when the closing page hides the question panel.
        while (view->pnlQuestions->activeSelf())
        {
            // The rows are asked for anew on every round, since moving on destroys those of the
            // previous question. For the usual test survey this picks "Cat" and then "Fun".
            view->Answers().front()->btnCheckbox->Press();
            view->btnNext->Press();
        }
    }

    ServiceTests::TableCloudStore cloud;
    ServiceTests::FakeCoreSettings core;
    SaveData::Tests::RecordingExceptionHandler errors;
    FakeLinks links;
    Zoravel::Data::WorldSet worlds;
    Zoravel::Game::Tests::RecordingExperience experience;
    // Owned by the scene; the fixture merely points to it.
    Views::SurveyView* view = nullptr;
    // Null until Start has built the container, so tests may use it only after that.
    SurveyController* controller = nullptr;

private:
    static Engine::UI::Text& NewText(Engine::GameObject& parent, const char* name)
    {
        return Engine::UI::RectTransform::Create(parent, name).gameObject().AddComponent<Engine::UI::Text>();
    }
    static Engine::UI::Button& NewButton(Engine::GameObject& parent, const char* name)
    {
        return Engine::UI::RectTransform::Create(parent, name).gameObject().AddComponent<Engine::UI::Button>();
    }

    // Builds the answer row that the factory copies for each answer, with all parts present, both
    // for fixed and for free-text answers.
    static void BuildRow(Engine::GameObject& root)
    {
        auto& row = root.AddComponent<Views::SurveyAnswerView>();
        root.AddComponent<Engine::UI::LayoutElement>().SetMinHeight(60.0f);
        row.btnCheckbox = NewButton(root, "Checkbox");
        row.imgCheckmark = Engine::UI::RectTransform::Create(root, "Checkmark").gameObject().AddComponent<Engine::UI::Image>();
        row.txtAnswer = NewText(root, "Answer");
        row.txtOther = NewText(root, "Other");
        auto& input = Engine::UI::RectTransform::Create(root, "Input").gameObject();
        row.txtInput = input.AddComponent<Engine::UI::InputField>();
        row.txtInput->SetTextComponent(&NewText(input, "Text"));
        auto& image = Engine::UI::RectTransform::Create(root, "Image").gameObject();
        row.imgImageAnswer = image.AddComponent<Engine::UI::Image>();
        image.AddComponent<Engine::UI::LayoutElement>();
        row.imgAnswerBG = root.AddComponent<Engine::UI::Image>();
    }

    // Builds a dialog with every part set, since the view quietly skips parts that are missing and
    // a test could then pass without checking anything.
    void BuildView()
    {
        auto& object = NewObject(*cameraCanvas, "SurveyView");
        view = &object.AddComponent<Views::SurveyView>();
        view->headerImage = object.AddComponent<Engine::UI::Image>();
        auto panel = [&](const char* name) -> Engine::GameObject& { return NewObject(object, name); };
        view->pnlIntro = panel("Intro");
        view->pnlQuestions = panel("Questions");
        view->pnlOutro = panel("Outro");
        // Nested in the question panel, so the answer rows vanish together with it.
        view->pnlAnswers = NewObject(*view->pnlQuestions, "Answers");
        view->txtIntro = NewText(*view->pnlIntro, "Intro");
        view->txtIntroRewardAmount = NewText(*view->pnlIntro, "Reward");
        view->btnStart = NewButton(*view->pnlIntro, "Start");
        view->btnDecline = NewButton(*view->pnlIntro, "Decline");
        view->btnLater = NewButton(*view->pnlIntro, "Later");
        view->txtQuestion = NewText(*view->pnlQuestions, "Question");
        view->txtQuestionNumber = NewText(*view->pnlQuestions, "Number");
        view->txtQuestionTotal = NewText(*view->pnlQuestions, "Total");
        view->btnNext = NewButton(*view->pnlQuestions, "Next");
        view->btnPrev = NewButton(*view->pnlQuestions, "Prev");
        view->txtOutro = NewText(*view->pnlOutro, "Outro");
        view->txtOutroRewardAmount = NewText(*view->pnlOutro, "Reward");
        view->btnCollect = NewButton(*view->pnlOutro, "Collect");
        // Placed on the dialog itself and not in a page, which is why the view has to switch it
        // separately.
        view->btnClose = NewButton(object, "Close");
        // Starts hidden, so a visible dialog in a test shows that the controller opened it.
        object.SetActive(false);
    }
};

TEST_F(SurveyTest, TheSmallestPriorityStartsAndTheOtherFollowsAfterTheCoolDown)
{
    // Listed in the reverse of their priority, so the order of the list alone would pick the wrong
    // one.
    Publish({Survey("later", 5), Survey("first", 1)});
    Start();
    EXPECT_EQ(Active(), "first");
    EXPECT_THAT(Reasons("SurveyStart"), ElementsAre("first"));
    EXPECT_TRUE(TabVisible());
    EXPECT_TRUE(view->gameObject().activeSelf());
    EXPECT_EQ(view->txtIntro->text(), "Win 10");
    // Marked as shown at the start already, not when the player finishes.
    EXPECT_TRUE(saveManager.settings.ShownSurveyIds.contains("first"));

    view->btnDecline->Press();
    EXPECT_EQ(Active(), "");
    EXPECT_THAT(Reasons("SurveyDecline"), ElementsAre("first"));
    EXPECT_FALSE(TabVisible());

    // Just short of the 48 hours. The next step adds one hour, and at 48.5 hours the other survey
    // may start.
    LetTimePass(47.5);
    Refresh();
    EXPECT_EQ(Active(), "") << "48 hours of cool-down from the end";
    LetTimePass(1.0);
    Refresh();
    EXPECT_EQ(Active(), "later");
    LetTimePass(49.0);
    Refresh();
    EXPECT_EQ(Active(), "later") << "the active survey is kept, not started again";
    // A survey started twice would appear twice here.
    EXPECT_THAT(Reasons("SurveyStart"), ElementsAre("first", "later"));
}

TEST_F(SurveyTest, OnlySurveysInTheTextLanguageForThePlayerAndNeverShownAreOffered)
{
    // Each survey ahead of "ok" has a smaller number and so would win, but for one reason of its
    // own: the language, a purchase the player has not made, an earlier showing, or no questions.
    // The German one repeats targetLanguage, and the later value counts. For "empty" the text is
    // cut at its questions and the object closed again.
    Publish({Survey("german", 1, R"(,"targetLanguage":"de")"), Survey("rich", 2, R"(,"requirements":{"purchaseCount":1})"),
             Survey("seen", 3), Survey("empty", 4).replace(Survey("empty", 4).find(R"(,"questions")"),
                                                          std::string::npos, "}"),
             Survey("ok", 5)});
    saveManager.settings.ShownSurveyIds["seen"] = Engine::DateTime::Now();
    Start();
    EXPECT_EQ(Active(), "ok");
}

TEST_F(SurveyTest, CompletingPaysTheRewardLogsTheAnswersAndNeverOffersItAgain)
{
    Publish({Survey("s", 1)});
    Start();
    AnswerAll();
    ASSERT_TRUE(view->pnlOutro->activeSelf());
    // The closing page must promise what the intro promised.
    EXPECT_EQ(view->txtOutroRewardAmount->text(), view->txtIntroRewardAmount->text());
    view->btnCollect->Press();
    // Two questions at 5 gems each.
    EXPECT_EQ(Gems(), 10);
    EXPECT_EQ(Active(), "");
    EXPECT_THAT(saveManager.settings.CompletedSurveyIds, ElementsAre("s"));
    // The celebration appears a few frames after the payment, so the scene has to move on first.
    harness.Step(2);
    const auto* celebration = harness.activeScene().FindComponent<Zoravel::Game::FancyUnlockView>(true);
    ASSERT_NE(celebration, nullptr) << "the claim's celebration";
    EXPECT_EQ(celebration->txtTitle->text(), "Thank you!");
    EXPECT_EQ(celebration->txtDescription->text(), "You earned 10 gems");
    std::vector<Analytics::AnalyticsParameters> answers;
    for (const auto& e : analytics.events)
        if (e.name == "SurveyAnswer")
            answers.push_back(e.parameters);
    // One event per question. An ASSERT, because the next check reads the first entry.
    ASSERT_EQ(answers.size(), 2u);
    // Compared in any order, as the order of the parameters does not matter here. The type is
    // logged as "Text" although the list names none for this question or its answer.
    EXPECT_THAT(answers[0], ::testing::UnorderedElementsAre(std::pair<std::string, std::string>{"Reason", "s"},
                                                            std::pair<std::string, std::string>{"Value", "Cat"},
                                                            std::pair<std::string, std::string>{"Type", "Text"},
                                                            std::pair<std::string, std::string>{"Message", "Pet?"}));
    EXPECT_THAT(Reasons("SurveyEnd"), ElementsAre("s"));

    // Far beyond the 48 hours, so the cool-down cannot be what holds the survey back.
    LetTimePass(100.0);
    Refresh();
    EXPECT_EQ(Active(), "") << "a completed survey is in the shown list";
}

TEST_F(SurveyTest, AnActiveSurveyGoneFromTheListEndsAndTheNextStartsInTheSamePass)
{
    // Sets up a player who left with a survey running. The last end lies 100 hours back, so no
    // cool-down is in the way.
    saveManager.settings.ActiveSurveyId = "old";
    saveManager.settings.SurveyStartDate = Engine::DateTime::Now();
    saveManager.settings.ShownSurveyIds["old"] = Engine::DateTime::Now();
    saveManager.settings.SurveyEndDate = Engine::DateTime::Now() - Engine::TimeSpan::FromHours(100);
    Publish({Survey("new", 1)});
    Start();
    EXPECT_THAT(Reasons("SurveyEnd"), ElementsAre("old"));
    // Ending the vanished survey in this pass must not begin a cool-down that would block the new
    // one.
    EXPECT_EQ(Active(), "new");
}

TEST_F(SurveyTest, ARefreshWithinAMinuteDoesNothingUnlessALevelUpForcesIt)
{
    // Nothing is published yet, but this first refresh still starts the one-minute guard.
    Start();
    EXPECT_EQ(Active(), "") << "no list yet";
    Publish({Survey("s", 1)});
    // Half of the guard's minute, so an ordinary refresh must leave the newly published list
    // unread.
    harness.AdvanceWallClock(Engine::TimeSpan::FromSeconds(30));
    Refresh();
    EXPECT_EQ(Active(), "");
    // A level-up refreshes regardless of the guard, with the clock unchanged since the attempt
    // before.
    experience.levelUp.Invoke(2);
    harness.Step(3);
    EXPECT_EQ(Active(), "s");
}

TEST_F(SurveyTest, TheSurveyClosesWithinASecondOfItsAvailabilityEvenWhileOpen)
{
    Publish({Survey("s", 1)});
    Start();
    // Moves to the questions, so the expiry meets a dialog in use.
    view->btnStart->Press();
    // The survey is available for 24 hours, so six minutes remain. The frames stepped afterwards
    // give the recurring expiry check time to run.
    harness.AdvanceWallClock(Engine::TimeSpan::FromHours(23.9));
    harness.Step(70);
    EXPECT_EQ(Active(), "s");
    // Now 24.1 hours after the start. No refresh is called, so the closing has to come from the
    // expiry check alone.
    harness.AdvanceWallClock(Engine::TimeSpan::FromHours(0.2));
    harness.Step(70);
    EXPECT_EQ(Active(), "");
    EXPECT_THAT(Reasons("SurveyEnd"), ElementsAre("s"));
    EXPECT_FALSE(TabVisible());
}

TEST_F(SurveyTest, AReturnTokenPaysOnceAndBadTokensPayNothing)
{
    // No list is published: the reward for a return token does not depend on a survey being
    // offered.
    Start();
    Link(std::string("https://tarnwick.example/survey?token=") + PlayerToken);
    EXPECT_EQ(Gems(), 100);
    EXPECT_THAT(saveManager.settings.CompletedSurveyIds, ElementsAre("12Traits"));
    // The same token again counts as handled but pays nothing. "abc" has an odd number of digits
    // and ends as an error, and the last link has no token at all.
    Link(std::string("https://tarnwick.example/survey?token=") + PlayerToken);
    Link("https://tarnwick.example/survey?token=abc");
    Link("https://tarnwick.example/survey?referral=ABCDEF");
    EXPECT_EQ(Gems(), 100);
    ASSERT_EQ(core.data.ReceivedLinks.size(), 4u);
    EXPECT_EQ(core.data.ReceivedLinks[0].status, LinkStatus::Processed);
    EXPECT_EQ(core.data.ReceivedLinks[1].status, LinkStatus::Processed);
    EXPECT_EQ(core.data.ReceivedLinks[2].status, LinkStatus::Error);
    EXPECT_EQ(core.data.ReceivedLinks[3].status, LinkStatus::New) << "no token: left to the referral screen";
    // At least one save for each of the three links that carried a token.
    EXPECT_GE(core.forcedSaves, 3);
}

TEST_F(SurveyTest, AReturnLinkThatOpenedTheGameIsReadAtTheStart)
{
    // Stored before the scene exists and without raising an event, so only the scan at the start
    // can find it. The game's own scheme must be read like a web address.
    core.data.ReceivedLinks.push_back({std::string("tarnwick://survey?token=") + PlayerToken, Engine::DateTime::Now(),
                                       LinkStatus::New});
    Start();
    EXPECT_EQ(Gems(), 100);
    EXPECT_EQ(core.data.ReceivedLinks[0].status, LinkStatus::Processed);
}

TEST_F(SurveyTest, WithoutAKeyATokenLinkWaitsAsNew)
{
    // With no key configured the token cannot be judged, so its link stays new instead of being
    // marked as an error.
    gameData.EnvironmentConfigs.back().SurveyTokenKey.clear();
    Start();
    Link(std::string("https://tarnwick.example/survey?token=") + PlayerToken);
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(core.data.ReceivedLinks[0].status, LinkStatus::New);
}

TEST_F(SurveyTest, ABadListOrABadPictureIsLoggedAndChangesNothingElse)
{
    // The list parses, but its question has no answers and so fails in the preparation.
    cloud.Publish(ListUrl, R"([{"surveyId":"s","questions":[{"text":"no answers"}]}])");
    Start();
    EXPECT_EQ(Active(), "");
    // An ASSERT, because the next line reads the first entry.
    ASSERT_FALSE(errors.logged.empty());
    EXPECT_THAT(errors.logged[0], HasSubstr("SurveyJsonRetrieval"));

    // A cached picture that does not decode gives no sprite, goes, and the feature goes on.
    Publish({Survey("s", 1, R"(,"iconImageUrl":"gs://b/surveys/icon.png")")});
    // Pictures are cached under the last part of their address.
    const auto cached = std::filesystem::path(controller->CachePath()) / "icon.png";
    std::filesystem::create_directories(controller->CachePath());
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // refresh.
    std::ofstream(cached) << "not a picture";
    // Six minutes pass the one-minute guard, and no survey has ended, so no cool-down applies.
    LetTimePass(0.1);
    Refresh();
    EXPECT_EQ(Active(), "s");
    EXPECT_FALSE(std::filesystem::exists(cached));
    // The other picture of the same survey still loads, recognised by its width of 3.
    EXPECT_EQ(controller->GetImage("gs://b/surveys/head.png")->rect().width, 3.0f);
    // A header that declares a picture too large to make is not decoded at all.
    const auto huge = std::filesystem::path(controller->CachePath()) / "huge.png";
    // The length is given because the text contains zero bytes, and without it the string would
    // end at the first one.
    std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x13\x88\0\0\0\x0a\x08\x06\0\0\0", 29);
    std::ofstream(huge, std::ios::binary) << header << std::string(8, '\0');
    EXPECT_EQ(controller->GetImage("gs://b/surveys/huge.png"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(huge));
    Link(std::string("https://tarnwick.example/survey?token=") + PlayerToken);
    EXPECT_EQ(Gems(), 100) << "the links are watched after a failed first refresh";
}

TEST_F(SurveyTest, AFreeTextAnswerNeedsTextAndGoingBackShowsNoCheckedRow)
{
    Publish({Survey("s", 1)});
    Start();
    view->btnStart->Press();
    ASSERT_EQ(view->Answers().size(), 2u);
    EXPECT_EQ(view->txtQuestionNumber->text(), "1");
    EXPECT_EQ(view->txtQuestionTotal->text(), "2");
    // Nothing is chosen yet, so the player cannot move on.
    EXPECT_FALSE(view->btnNext->IsInteractable());
    view->Answers()[0]->btnCheckbox->Press();
    EXPECT_TRUE(view->Answers()[0]->IsChecked());
    view->btnNext->Press();

    Views::SurveyAnswerView* other = view->Answers()[1];
    ASSERT_EQ(other->AnswerData().Type(), Data::JsonSurveyAnswerType::Input);
    other->btnCheckbox->Press();
    // The row is chosen but empty, so choosing alone is not enough for a free-text answer.
    EXPECT_FALSE(view->btnNext->IsInteractable()) << "nothing typed";
    other->txtInput->SetText("   ");
    EXPECT_FALSE(view->btnNext->IsInteractable()) << "only blanks";
    // Typing by itself must update the button; the row is not pressed a second time.
    other->txtInput->SetText("Because");
    EXPECT_TRUE(view->btnNext->IsInteractable());
    EXPECT_TRUE(other->IsChecked());

    // Going back builds the rows of the first question anew, so the earlier choice is not shown
    // and has to be made again.
    view->btnPrev->Press();
    EXPECT_EQ(view->txtQuestionNumber->text(), "1");
    for (const Views::SurveyAnswerView* row : view->Answers())
        EXPECT_FALSE(row->IsChecked());
    EXPECT_FALSE(view->btnNext->IsInteractable());
    // From the first question, back leads to the intro page.
    view->btnPrev->Press();
    EXPECT_TRUE(view->pnlIntro->activeSelf());
    EXPECT_FALSE(view->pnlQuestions->activeSelf());
}

TEST_F(SurveyTest, ARedirectedSurveyOpensTheExternalAddressInsteadOfItsQuestions)
{
    // The survey still has its questions, so this shows that the redirect takes precedence over
    // them.
    Publish({Survey("ext", 1, R"(,"redirect":"https://survey.example/start")")});
    Start();
    view->btnStart->Press();
    EXPECT_FALSE(view->pnlQuestions->activeSelf());
    EXPECT_THAT(harness.runtime().application().openedUrls(),
                ElementsAre(std::string("https://survey.example/start?playerid=") + PlayerId));
    // Opening the address neither completes nor ends the survey.
    EXPECT_EQ(Active(), "ext") << "paid through the return link";
}

} // namespace
} // namespace Kestrix::Survey
