/*
 * Tests the start of consent-bound services and the privacy screen that records the agreement. The
 * first fixture gives SystemPrompts a list of services that note when they start, then steps the
 * harness to see their order, spacing and failures. The second builds the screen with real toggles
 * and buttons and checks what it writes to the player settings and to the core settings. Both
 * depend on stepping: services start during fixed steps, and the screen is stepped once before a
 * test looks at it.
 */
#include "core/analytics/AdjustProvider.h"
#include "core/save/SaveTestSupport.test.h"
#include "core/system/IUserConsentService.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/util/lifecycle/AsyncProcessor.h"
#include "core/views/ViewsFixture.test.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/testing/FakeAttributionSdk.h"
#include "platform/ui/Toggle.h"
#include "services/ServicesFixture.test.h"
#include "services/consent/AppTrackingTransparency.h"
#include "services/consent/PrivacyPolicyView.h"
#include "services/consent/SystemPrompts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Kestrix::Util
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A consent service that notes its start, with the fixed time it started at.
class NotingService : public System::IUserConsentService
{
public:
    // Keeps references to the list and the clock, so both must outlive the service.
    NotingService(std::string name, int priority, std::vector<std::pair<std::string, double>>& starts,
                  Engine::Time& time)
        : name_(std::move(name)), priority_(priority), starts_(starts), time_(time)
    {
    }
    // The time is taken at the call itself, so the gaps between entries show how the starts were
    // spread over the fixed steps.
    void ConsentGranted() override { starts_.emplace_back(name_, time_.fixedTimeAsDouble()); }
    int Priority() const override { return priority_; }

private:
    std::string name_;
    int priority_;
    std::vector<std::pair<std::string, double>>& starts_;
    Engine::Time& time_;
};

// Shares priority 1 with "Push", so its place in the list decides which of the two starts first.
class ThrowingService final : public System::IUserConsentService
{
public:
    void ConsentGranted() override { throw std::runtime_error("no key for the SDK"); }
    int Priority() const override { return 1; }
};

class SystemPromptsTest : public ::testing::Test
{
protected:
    SystemPromptsTest()
    {
        // An empty scene is enough, but it has to be loaded before the processor's object can be
        // created in it.
        harness.RegisterScene("Run", 0, [](Engine::Scene&) {});
        harness.LoadScene("Run");
        processor = &harness.activeScene().CreateGameObject("AsyncProcessor").AddComponent<AsyncProcessor>();
        Engine::Time& time = harness.runtime().time();
        // Binding order of the project container, with the start ranks of its consent services.
        for (const auto& [name, priority] : std::vector<std::pair<std::string, int>>{
                 {"DynamicLinks", 2}, {"SocialSdk", 2}, {"Attribution", 2}, {"AdMediator", 0}, {"Push", 1}})
            owned.push_back(std::make_unique<NotingService>(name, priority, starts, time));
        // The services live on the heap, so these pointers stay valid as long as owned keeps its
        // elements.
        for (const auto& service : owned)
            services.push_back(service.get());
    }

    std::vector<std::string> StartedNames() const
    {
        std::vector<std::string> names;
        for (const auto& [name, at] : starts)
            names.push_back(name);
        return names;
    }

    std::vector<std::pair<std::string, double>> starts;
    Engine::Testing::Harness harness;
    AsyncProcessor* processor = nullptr;
    ServiceTests::FakeCoreSettings coreSettings;
    SaveData::Tests::RecordingExceptionHandler exceptions;
    std::vector<std::unique_ptr<NotingService>> owned;
    std::vector<System::IUserConsentService*> services;
};

// Priorities 2, 2, 2, 0, 1 in binding order become 0, 1, 2, 2, 2. The three services with priority
// 2 keep their binding order, which a sort that isn't stable could break.
TEST_F(SystemPromptsTest, ServicesStartInPriorityThenBindingOrderOnePerFixedStep)
{
    coreSettings.data.AgreedToPrivacyPolicy = true;
    SystemPrompts prompts(coreSettings, *processor, services, exceptions);
    prompts.Init();
    harness.StepSeconds(1.0);
    EXPECT_THAT(StartedNames(), ElementsAre("AdMediator", "Push", "DynamicLinks", "SocialSdk", "Attribution"));
    const double step = harness.runtime().time().fixedDeltaTime();
    // Begins at the second entry, since each is compared with the one before. Two services started
    // in the same step would show a gap of 0.
    for (std::size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i].second - starts[i - 1].second, step, 1e-6) << starts[i].first;

    // A second start would bring the count to 10.
    prompts.Init();
    harness.StepSeconds(1.0);
    EXPECT_EQ(starts.size(), 5u) << "an instance starts them once";
}

TEST_F(SystemPromptsTest, NothingStartsUntilTheCoreSettingsHoldTheAgreement)
{
    SystemPrompts prompts(coreSettings, *processor, services, exceptions);
    // This call finds no agreement and must not use up the single start, because the same instance
    // has to start the services further down.
    prompts.Init();
    harness.StepSeconds(1.0);
    EXPECT_THAT(starts, IsEmpty());
    coreSettings.data.AgreedToPrivacyPolicy = true;
    prompts.Init();
    harness.StepSeconds(1.0);
    EXPECT_EQ(starts.size(), 5u);
}

TEST_F(SystemPromptsTest, AServiceThatThrowsIsLoggedByItsTypeAndTheNextOnesStillStart)
{
    coreSettings.data.AgreedToPrivacyPolicy = true;
    ThrowingService throwing;
    // At the front of the list it precedes "Push" among the services of priority 1. The order is
    // then "AdMediator", the throwing one, "Push", so the failure falls in the middle of the run
    // and three more priorities of 2 follow it.
    services.insert(services.begin(), &throwing);
    SystemPrompts prompts(coreSettings, *processor, services, exceptions);
    prompts.Init();
    harness.StepSeconds(1.0);
    // The log entry joins the class name, without its namespace, and the exception's text. The
    // service that threw has no entry in the list of starts.
    EXPECT_THAT(exceptions.logged, ElementsAre("Init Service ThrowingService: no key for the SDK"));
    EXPECT_THAT(StartedNames(), ElementsAre("AdMediator", "Push", "DynamicLinks", "SocialSdk", "Attribution"));
}

TEST_F(SystemPromptsTest, AttributionWithoutAProdEnvironmentIsLoggedAndStaysUnstarted)
{
    coreSettings.data.AgreedToPrivacyPolicy = true;
    // The one environment is named "Prod" and has default values in its other fields.
    Zoravel::Data::GameData gameData;
    gameData.EnvironmentConfigs.push_back({});
    gameData.EnvironmentConfigs.back().EnvironmentName = "Prod";
    Analytics::AttributionEventTokens tokens;
    Analytics::FakeAnalyticsProvider analytics;
    Engine::Testing::FakeAttributionSdk sdk;
    Analytics::AdjustProvider attribution(gameData, analytics, sdk, tokens);
    // Index 3 is "AdMediator" in the fixture's list, so changing the order there changes which
    // service runs here. It is the control that must still start beside the failing provider.
    SystemPrompts prompts(coreSettings, *processor, {&attribution, services[3]}, exceptions);
    prompts.Init();
    harness.StepSeconds(1.0);
    // An ASSERT, because the next line reads the first entry, which must not happen on an empty
    // list.
    ASSERT_EQ(exceptions.logged.size(), 1u);
    EXPECT_TRUE(exceptions.logged[0].starts_with("Init Service AdjustProvider: ")) << exceptions.logged[0];
    // The provider has to fail before it reaches the SDK, so no start may be recorded there.
    EXPECT_THAT(sdk.starts, IsEmpty());
    EXPECT_THAT(StartedNames(), ElementsAre("AdMediator"));
}

} // namespace
} // namespace Kestrix::Util

namespace Kestrix::Views
{
namespace
{

using ::testing::ElementsAre;

// Shares one set of settings, clock and prompts between the screens of a test, so a second
// StartScreen acts like a later run over the same stored data. The prompts get an empty service
// list, which keeps service starts out of these tests.
class PrivacyPolicyViewTest : public Tests::ViewsFixture
{
protected:
    PrivacyPolicyViewTest()
    {
        // Both mixers expose a "Volume" parameter, which the sound test reads back to see that the
        // stored sound settings were applied.
        audio->SFXMixer = std::make_shared<Engine::AudioMixer>("SFX", std::initializer_list<std::string_view>{"Volume"});
        audio->MusicMixer =
            std::make_shared<Engine::AudioMixer>("Music", std::initializer_list<std::string_view>{"Volume"});
        gameData.PrivacyPolicyURL = "https://example.invalid/privacy";
        processor = &harness.activeScene().CreateGameObject("Processor").AddComponent<Util::AsyncProcessor>();
        // Built here and not in the member list because it needs the processor, which exists only
        // once the scene object has been created. The optional makes that delay possible.
        prompts.emplace(coreSettings, *processor, std::vector<System::IUserConsentService*>{}, exceptions);
    }

    // The screen as the world chooser holds it: two toggles, OK and the link.
    PrivacyPolicyView& StartScreen()
    {
        auto& object = Engine::UI::RectTransform::Create(*cameraCanvas, "PrivacyPolicy").gameObject();
        auto& view = object.AddComponent<PrivacyPolicyView>();
        auto& panel = Engine::UI::RectTransform::Create(object, "pnlInstructions").gameObject();
        view.ageToggle = Engine::UI::RectTransform::Create(panel, "AgeToggle").gameObject().AddComponent<Engine::UI::Toggle>();
        view.privacyPolicyToggle =
            Engine::UI::RectTransform::Create(panel, "PrivacyPolicyToggle").gameObject().AddComponent<Engine::UI::Toggle>();
        view.okButton = Engine::UI::RectTransform::Create(panel, "Button").gameObject().AddComponent<Engine::UI::Button>();
        view.privacyPolicyLink =
            Engine::UI::RectTransform::Create(panel, "Link").gameObject().AddComponent<Engine::UI::Button>();
        // The toggles and buttons are assigned before this call and the step after it, so the
        // screen finds its parts when it starts. By the time the view is returned, it has already
        // hidden itself if an agreement was stored or the option agreed for the player.
        view.Construct({{*overlay, *audio, *display}, saveManager, coreSettings, gameData, *prompts, tracking, time,
                        harness.runtime().application(), option});
        harness.Step();
        return view;
    }

    Kestrix::Testing::RecordingSaveManager saveManager;
    ServiceTests::FakeCoreSettings coreSettings;
    ServiceTests::FixedTime time;
    SaveData::Tests::RecordingExceptionHandler exceptions;
    Util::Ads::AppTrackingTransparency::AppTrackingTransparency tracking;
    PrivacyAgreementOption option;
    Util::AsyncProcessor* processor = nullptr;
    std::optional<Util::SystemPrompts> prompts;
};

TEST_F(PrivacyPolicyViewTest, OkWaitsForBothToggles)
{
    PrivacyPolicyView& view = StartScreen();
    EXPECT_TRUE(view.gameObject().activeSelf());
    struct Case
    {
        bool age;
        bool policy;
        bool ok;
    };
    // The toggles keep their state from one case to the next, so the order is part of the test. It
    // reaches both-on twice and leaves it by a different toggle each time, so either one switched
    // off must disable OK again. Going from age alone to policy alone, age is cleared first, so
    // both are never on in between.
    for (const Case c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false},
                         Case{true, true, true}, Case{false, true, false}, Case{true, true, true},
                         Case{true, false, false}})
    {
        view.ageToggle->SetIsOn(c.age);
        view.privacyPolicyToggle->SetIsOn(c.policy);
        EXPECT_EQ(view.okButton->interactable(), c.ok) << c.age << c.policy;
    }
    // Ticking both boxes stores nothing by itself; that takes a press of OK.
    EXPECT_FALSE(saveManager.settings.AgreedToPrivacyPolicy);
    EXPECT_EQ(coreSettings.forcedSaves, 0);

    // The link works with the boxes in any state: here the policy toggle is off.
    view.privacyPolicyLink->onClick().Invoke();
    EXPECT_THAT(harness.runtime().application().openedUrls(), ElementsAre("https://example.invalid/privacy"));
}

TEST_F(PrivacyPolicyViewTest, AFirstAgreementStoresTheInstallAndTheAgreementInBothRecordsAndStartsTheServices)
{
    // Set before the screen starts, because the agreement copies the fact of a purchase into the
    // core settings, which is checked below.
    saveManager.settings.MarkAsPurchased(SaveData::IPlayerSettings::ProductId::NoAds);
    saveManager.settings.SoundsOn = false;
    PrivacyPolicyView& view = StartScreen();
    // Sound was switched off in the settings, which gives -80; music was left on, which gives 0.
    // Both values are in place before OK is pressed.
    EXPECT_EQ(audio->SFXMixer->GetFloat("Volume"), -80.0f);
    EXPECT_EQ(audio->MusicMixer->GetFloat("Volume"), 0.0f);
    view.ageToggle->SetIsOn(true);
    view.privacyPolicyToggle->SetIsOn(true);
    view.okButton->onClick().Invoke();

    EXPECT_TRUE(saveManager.settings.AgreedToPrivacyPolicy);
    // The install time comes from the fixture's fixed clock, so it can be compared exactly.
    EXPECT_EQ(saveManager.settings.FirstInstallTime, time.now);
    EXPECT_EQ(saveManager.settings.FirstInstallVersion, harness.runtime().application().version());
    // One forced save for each record: the player settings here and the core settings below.
    EXPECT_EQ(saveManager.forcedSaves, 1);
    EXPECT_TRUE(coreSettings.data.AgreedToPrivacyPolicy);
    EXPECT_TRUE(coreSettings.data.HasPurchasedAnyItem);
    EXPECT_EQ(coreSettings.forcedSaves, 1);
    EXPECT_FALSE(view.gameObject().activeSelf());
}

TEST_F(PrivacyPolicyViewTest, AStoredAgreementWithoutAnInstallTimeGetsUnknownWithoutAForcedSave)
{
    // The agreement exists but no install time does, and the core settings don't know of the
    // agreement yet.
    saveManager.settings.AgreedToPrivacyPolicy = true;
    PrivacyPolicyView& view = StartScreen();
    EXPECT_FALSE(view.gameObject().activeSelf()) << "never shown";
    EXPECT_EQ(saveManager.settings.FirstInstallTime, time.now);
    // A first agreement stores the running version; an agreement found already stored gets this
    // text instead.
    EXPECT_EQ(saveManager.settings.FirstInstallVersion, "unknown");
    // The player settings change without a forced save, while the core settings, which lacked the
    // agreement, are forced once.
    EXPECT_EQ(saveManager.forcedSaves, 0);
    EXPECT_TRUE(coreSettings.data.AgreedToPrivacyPolicy);
    EXPECT_FALSE(coreSettings.data.HasPurchasedAnyItem);
    EXPECT_EQ(coreSettings.forcedSaves, 1);

    // A later run keeps what is stored.
    const Engine::DateTime stored = time.now;
    // Moves the clock on, so a second write of the install time would show as 2025 and fail the
    // comparison.
    time.now = Engine::DateTime(2025, 1, 1, 0, 0, 0);
    StartScreen();
    EXPECT_EQ(saveManager.settings.FirstInstallTime, stored);
    EXPECT_EQ(saveManager.settings.FirstInstallVersion, "unknown");
}

TEST_F(PrivacyPolicyViewTest, AgreeingOnStartTicksBothTogglesAndPressesOk)
{
    // Set before StartScreen, since the view receives the option in Construct and acts on it while
    // starting.
    option.agreeOnStart = true;
    PrivacyPolicyView& view = StartScreen();
    EXPECT_TRUE(view.ageToggle->isOn());
    EXPECT_TRUE(view.privacyPolicyToggle->isOn());
    EXPECT_TRUE(saveManager.settings.AgreedToPrivacyPolicy);
    // The running version and not "unknown" shows that this went the way of a first agreement, as
    // if OK had been pressed by hand.
    EXPECT_EQ(saveManager.settings.FirstInstallVersion, harness.runtime().application().version());
    EXPECT_FALSE(view.gameObject().activeSelf());
    EXPECT_EQ(tracking.GetAuthorizationTrackingStatus(), "N/A");
}

} // namespace
} // namespace Kestrix::Views
