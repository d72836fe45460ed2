/*
 * Tests the settings screen and its social part against a hand-built scene. SettingsWorld writes
 * the JSON assets, loads the scene, creates the collaborators and leaves the views unconnected
 * until a test calls Construct, so that stored settings, remote values and texts can be changed
 * first. The fakes share the world's save settings or record their calls, and the tests press
 * buttons or show and hide the screen, then read the settings, recorded calls, opened addresses
 * and object states. A gift therefore runs through the real command into the fake wallet and
 * celebration.
 */
#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/purchases/IPurchasesView.h"
#include "board/grid/ITileClickHandler.h"
#include "core/data/GameData.h"
#include "core/save/PlayerSettings.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/FakeSharedOverlayView.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/testing/SignalProbe.h"
#include "core/testing/TestRemoteSettings.h"
#include "core/util/AppFinder.h"
#include "core/util/errors/SupportSettings.h"
#include "core/util/haptics/VibrationManager.h"
#include "core/util/lifecycle/AsyncProcessor.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "core/views/AudioClips.h"
#include "core/views/dialogs/IPopupDialogView.h"
#include "core/views/dialogs/ToggleButton.h"
#include "monetisation/store/FakePurchases.test.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/services/packages/LocalPackageManager.h"
#include "platform/testing/Harness.h"
#include "platform/testing/UiObjects.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/cloudsave/CloudSave.h"
#include "core/testing/FakeViewDisplayManager.h"
#include "services/prompts/PromptsFixture.test.h"
#include "services/screens/FollowSocialGiftCommand.h"
#include "services/screens/RewardButton.h"
#include "services/screens/SettingsView.h"
#include "services/screens/SocialView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Kestrix::Views
{
namespace
{

using ::testing::ElementsAre;

// The shop as the settings screen refreshes it after a restore.
class RecordingShop final : public Kestrix::Views::IPurchasesView
{
public:
    void ClearItems() override { ++clears; }
    void UpdateCatalog() override { ++updates; }
    void FilterGems() override {}
    void QueueForDisplay() override {}
    bool DestroyOnClose() const override { return false; }
    void SetDestroyOnClose(bool) override {}
    void Destroy() override {}
    int clears = 0;
    int updates = 0;
};

// Each Display overload keeps just the message, so a test can check what was said without
// depending on which overload, icon or options the screen chose.
class FakePopup final : public IPopupDialogView
{
public:
    void Display(const std::string& message, bool) override { shown.push_back(message); }
    void Display(const std::string& message, Engine::SpritePtr, bool) override { shown.push_back(message); }
    void Display(const std::string& message, Engine::SpritePtr, PopupOptions, bool) override
    {
        shown.push_back(message);
    }
    void Display(const std::string& message, Engine::SpritePtr, PopupOptions, std::function<void()>, bool) override
    {
        shown.push_back(message);
    }
    bool CloseButtonEnabled() const override { return true; }
    void SetCloseButtonEnabled(bool) override {}
    void SetMessage(const std::string&) override {}
    void SetIconSprite(Engine::SpritePtr) override {}
    void CenterInScreen() override {}
    const PopupDialogIconsOptions& IconOptions() const override { return icons_; }

    std::vector<std::string> shown;

private:
    PopupDialogIconsOptions icons_;
};

// Flattens a celebration into one string so that a single comparison covers title, description,
// icon, priority and dismissal.
class FakeCelebrations final : public Zoravel::Commands::IShowFancyUnlockCommand
{
public:
    void Invoke(const std::string& title, const std::string& description, Engine::SpritePtr icon, int priority,
                bool autoDismiss) override
    {
        // A null icon leaves its field blank instead of being dereferenced. With priority 3 and
        // autoDismiss false the string ends in "| 3"; with true it would end in "| 3 auto".
        shown.push_back(title + " | " + description + " | " + (icon ? icon->id() : "") + " | " +
                        std::to_string(priority) +
                        (autoDismiss ? " auto" : ""));
    }
    std::vector<std::string> shown;
};

// Pays straight into the settings it was given, so the balance a test reads from the save is the
// one the gift command changed. Reasons are kept in call order, one for each payment.
class FakeWallet final : public Zoravel::Game::ICurrencyTracker
{
public:
    explicit FakeWallet(SaveData::IPlayerSettings& settings) : settings_(settings) {}
    // Gives out a real event to subscribe to, but no method here raises it, so a balance change
    // has to be read from the settings.
    Engine::Sink<> OnBalanceUpdated() override { return updated_; }
    void RewardGems(std::int64_t amount, Zoravel::Game::GemRewardReason reason) override
    {
        settings_.GemBalance += amount;
        reasons.push_back(reason);
    }
    void AddCoins(float) override {}
    void AddMergePoints(std::int64_t) override {}
    std::int64_t GemBalance() override { return settings_.GemBalance; }
    std::vector<Zoravel::Game::GemRewardReason> reasons;

private:
    // A reference, not a copy: the settings must outlive the wallet.
    SaveData::IPlayerSettings& settings_;
    Engine::Event<> updated_;
};

// The version is fixed so that the tests can compare the build text exactly; only the development
// flag varies.
Engine::Application::Options AppOf(bool development)
{
    Engine::Application::Options options;
    options.version = "1.4.2";
    options.developmentBuild = development;
    return options;
}

// Puts a Button and a ToggleButton on the same object. The music test relies on this when it
// reaches the Button from the toggle through GetComponent and presses it.
ToggleButton& NewToggle(Engine::GameObject& parent, const char* name)
{
    auto& object = Engine::UI::RectTransform::Create(parent, name).gameObject();
    object.AddComponent<Engine::UI::Button>();
    return object.AddComponent<ToggleButton>();
}

Engine::UI::Button& NewButton(Engine::GameObject& parent, const char* name)
{
    return Engine::UI::RectTransform::Create(parent, name).gameObject().AddComponent<Engine::UI::Button>();
}

// The settings screen with its social part in a world scene, built by hand as the scene has it.
struct SettingsWorld
{
    explicit SettingsWorld(bool development = false) : application(AppOf(development))
    {
        // The assets go under the harness's own resource root, and they are written before the
        // scene is loaded and the views are constructed, so the files exist by the time anything
        // there asks for them.
        const std::filesystem::path data = harness.runtime().resources().root() / "Data";
        std::filesystem::create_directories(data / "Support");
        std::filesystem::create_directories(data / "Social");
        std::ofstream(data / "Support" / "SupportSettings.json") << R"({"SupportAddress": "help@example.com"})";
        std::ofstream(data / "Social" / "SocialSettings.json")
            << R"({"FacebookPageId": "tarnpage", "TwitterAccount": "tarn", "InstagramAccount": "tarn.gram"})";
        Util::SupportSettings::RegisterLoader(harness.runtime().loaders());
        // Build fills audio, view and social while the scene is loaded. Their null initialisers
        // have already run by then, since members are initialised before the constructor body, so
        // they do not overwrite the pointers.
        harness.RegisterScene("Main", 0, [this](Engine::Scene& scene) { Build(scene); });
        harness.LoadScene(0);
        remote = std::make_unique<Kestrix::Testing::TestRemoteSettings>(harness);
        // The music test is the one that attaches a probe to this signal, so a subscriber is
        // declared optional for the others.
        signals.Declare<CloudSave::CloudSave::CloudSaveEnabledSignal>().OptionalSubscriber();
        signals.Declare<SocialView::Update>().OptionalSubscriber();
        // Needs the active scene, so it has to come after LoadScene; the finder below then takes
        // the processor by reference.
        processor =
            &harness.activeScene().CreateGameObject("AsyncProcessor").AddComponent<Util::AsyncProcessor>();
        appFinder = std::make_unique<Util::AppFinder>(*processor, packages);
        // The command keeps a reference to gameData, so the icon filled in a few lines further
        // down is still seen when a follow is pressed.
        gift = std::make_unique<Zoravel::Commands::FollowSocialGiftCommand>(saves, celebrations, gameData, wallet,
                                                                             signals, texts);
        gameData.PrivacyPolicyURL = "https://example.com/privacy";
        gameData.CurrencyIcons[Data::CurrencyType::Gems] = "icon_gem";
    }

    // Wires by hand the fields that the views expect to find set, so a new reference on
    // SettingsView or SocialView has to be added here too.
    void Build(Engine::Scene& scene)
    {
        Engine::GameObject& canvas = Engine::Testing::CreateCanvas(scene, "CameraCanvas").gameObject();
        auto& sound = scene.CreateGameObject("AudioClips");
        audio = &sound.AddComponent<AudioClips>();
        auto& music = sound.CreateChild("Music").AddComponent<Engine::AudioSource>();
        music.SetClip(std::make_shared<const Engine::AudioClip>("music", 60.0f));
        audio->Music = music;
        // Each mixer exposes one parameter, "Volume", which is the name the tests read back: -80
        // when switched off and 0 when on.
        audio->MusicMixer = std::make_shared<Engine::AudioMixer>("Music", std::initializer_list<std::string_view>{"Volume"});
        audio->SFXMixer = std::make_shared<Engine::AudioMixer>("SFX", std::initializer_list<std::string_view>{"Volume"});

        Engine::GameObject& screen = Engine::UI::RectTransform::Create(canvas, "SettingsView").gameObject();
        view = &screen.AddComponent<SettingsView>();
        view->SFXButton = NewToggle(screen, "SFX");
        view->MusicButton = NewToggle(screen, "Music");
        view->VibrationButton = NewToggle(screen, "Vibration");
        view->CloudSaveButton = NewToggle(screen, "CloudSave");
        view->BestBaskets = NewToggle(screen, "BestBaskets");
        view->PrivacyButton = NewButton(screen, "Privacy");
        view->RestorePurchasesButton = NewButton(screen, "Restore");
        view->SupportButton = NewButton(screen, "Support");
        view->CloseButton = NewButton(screen, "Close");
        view->BuildDetailsText = Engine::UI::RectTransform::Create(screen, "Build").gameObject().AddComponent<Engine::UI::Text>();
        view->CloudSaveText = Engine::UI::RectTransform::Create(screen, "Cloud").gameObject().AddComponent<Engine::UI::Text>();

        Engine::GameObject& socialObject = Engine::UI::RectTransform::Create(screen, "Social").gameObject();
        social = &socialObject.AddComponent<SocialView>();
        // Takes the view's fields by reference, so one call fills both the button and the reward
        // of a network.
        const auto follow = [&socialObject](const char* name, Engine::Ref<Engine::UI::Button>& button,
                                            Engine::Ref<RewardButton>& reward)
        {
            Engine::UI::Button& made = NewButton(socialObject, name);
            auto& rewardButton = made.gameObject().AddComponent<RewardButton>();
            // The badge is a child of the button, so hiding it through ShowReward leaves the
            // button itself active and a followed network can still be opened.
            rewardButton.RewardPanel = made.gameObject().CreateChild("Gift");
            button = made;
            reward = rewardButton;
        };
        follow("Facebook", social->FacebookButton, social->FacebookReward);
        follow("Twitter", social->TwitterButton, social->TwitterReward);
        follow("Instagram", social->InstagramButton, social->InstagramReward);
        // Done after the children are built, so the screen starts hidden and a test has to call
        // Show to open it.
        screen.SetActive(false);
    }

    // Kept apart from the constructor so that a test can prepare the world first, as the first
    // test does with SoundsOn and MusicOn. It dereferences audio, view and social, so the scene
    // must be loaded already.
    void Construct()
    {
        view->Construct({{overlay, *audio, display}, signals, texts, saves, purchases, popup, shop, gameData,
                         vibration, remote->settings(), session, analytics, application});
        social->Construct({*appFinder, *gift, signals, saves, analytics});
        // The social view gets its dependencies before it is initialised.
        social->Initialize();
    }

    // Follows open their pages through the running engine, the screen through its own app facts.
    std::vector<std::string> Urls() const
    {
        // The application's addresses come first and the engine's after them, so the result is
        // grouped by source and not by time. A test that mixes both kinds cannot read the order of
        // presses from it.
        std::vector<std::string> urls = application.openedUrls();
        const auto& engine = harness.runtime().application().openedUrls();
        urls.insert(urls.end(), engine.begin(), engine.end());
        return urls;
    }

    Engine::Application application;
    Engine::Testing::Harness harness;
    std::unique_ptr<Kestrix::Testing::TestRemoteSettings> remote;
    AudioClips* audio = nullptr;
    SettingsView* view = nullptr;
    SocialView* social = nullptr;
    Kestrix::Testing::FakeSharedOverlayView overlay;
    Kestrix::Testing::FakeViewDisplayManager display;
    Di::SignalBus signals;
    // The texts are chosen to exercise formatting: the question mark and spaces in the mail texts
    // have to be escaped, and "Free gift" and "Gems" are joined around the amount in the gift
    // title.
    Localization::Tests::FakeTextProvider texts{{{"LAST_CLOUD_SAVE", "Last cloud save"},
                                                 {"NEVER", "Never"},
                                                 {"VERSION", "Version"},
                                                 {"EMAIL_US_SUBJECT", "Tarnwick help"},
                                                 {"EMAIL_US_BODY", "What happened?"},
                                                 {"FREE_GIFT", "Free gift"},
                                                 {"GEMS", "Gems"},
                                                 {"FOLLOW_THANKS", "Thanks for following!"}}};
    Kestrix::Testing::RecordingSaveManager saves;
    Store::Tests::FakePurchases purchases;
    FakePopup popup;
    RecordingShop shop;
    Zoravel::Data::GameData gameData;
    Util::VibrationManager vibration;
    Kestrix::Testing::FakePlayerSessionData session = PromptTests::NamedSession();
    Analytics::FakeAnalyticsProvider analytics;
    Services::LocalPackageManager packages;
    Util::AsyncProcessor* processor = nullptr;
    std::unique_ptr<Util::AppFinder> appFinder;
    FakeCelebrations celebrations;
    // Binds to saves.settings, so saves has to stay declared above it.
    FakeWallet wallet{saves.settings};
    // Declared after the objects it refers to, so it is destroyed before them.
    std::unique_ptr<Zoravel::Commands::FollowSocialGiftCommand> gift;
};

TEST(SettingsViewTest, ConstructionDrivesTheMixersAndHidesWhatDoesNotApplyHere)
{
    SettingsWorld world(true);
    // Set before Construct, because the test is about the stored values being applied at
    // construction without a tap. The two switches differ so that crossed mixers would show up.
    world.saves.settings.SoundsOn = false;
    world.saves.settings.MusicOn = true;
    world.Construct();
    EXPECT_EQ(world.audio->SFXMixer->GetFloat("Volume"), -80.0f);
    EXPECT_EQ(world.audio->MusicMixer->GetFloat("Volume"), 0.0f);
    EXPECT_TRUE(world.audio->Music->isPlaying());
    EXPECT_FALSE(world.view->RestorePurchasesButton->gameObject().activeSelf()) << "no restore on Android";
    EXPECT_FALSE(world.view->VibrationButton->gameObject().activeSelf()) << "no haptics here";
    EXPECT_FALSE(world.view->CloudSaveButton->gameObject().activeSelf()) << "the remote switch is off";
    EXPECT_FALSE(world.view->BestBaskets->gameObject().activeSelf()) << "the upgrade is not owned";
    // The translated word, the version and, for a development build, the "-Dev" suffix: "Version"
    // and "1.4.2" give "Version 1.4.2-Dev".
    EXPECT_EQ(world.view->BuildDetailsText->text(), "Version 1.4.2-Dev");
    EXPECT_TRUE(world.saves.calls.empty()) << "the switches ask for no save";
}

TEST(SettingsViewTest, AReleaseBuildShowsItsVersionAlone)
{
    SettingsWorld world;
    world.Construct();
    EXPECT_EQ(world.view->BuildDetailsText->text(), "Version 1.4.2");
}

TEST(SettingsViewTest, ShowingSaysWhenTheLastCloudSaveWas)
{
    SettingsWorld world;
    // Activated before Construct, in contrast to the first test, where the remote switch is off
    // and the cloud save button is hidden.
    world.remote->SetAndActivate({{"CloudSaveEnabled", "true"}});
    world.Construct();
    world.view->Show();
    EXPECT_EQ(world.view->CloudSaveText->text(), "Last cloud save: Never");
    EXPECT_TRUE(world.view->CloudSaveText->gameObject().activeSelf());
    // The date changes while the screen is hidden, so the second Show proves that the text is
    // worked out afresh on showing and not just once at construction.
    world.view->Hide();
    world.saves.settings.LastCloudSave = Engine::DateTime(2026, 3, 4, 15, 6, 7);
    world.view->Show();
    // Month first and a 24-hour clock: the 4th of March 2026 at 15:06:07 reads 03/04/2026
    // 15:06:07.
    EXPECT_EQ(world.view->CloudSaveText->text(), "Last cloud save: 03/04/2026 15:06:07");
}

TEST(SettingsViewTest, TappingTheMusicSwitchStopsTheMusicAndClosingWritesBothRecords)
{
    SettingsWorld world;
    world.Construct();
    // Attached before the first close, so that the empty record further down really means that no
    // signal was sent.
    Kestrix::Testing::SignalProbe probe(world.signals);
    probe.Record<CloudSave::CloudSave::CloudSaveEnabledSignal>("CloudSaveEnabled");
    world.view->Show();
    // The press goes through the Button on the toggle's object, so the whole path from click to
    // setting, mixer and music source is covered.
    world.view->MusicButton->GetComponent<Engine::UI::Button>()->Press();
    EXPECT_FALSE(world.saves.settings.MusicOn);
    EXPECT_FALSE(world.audio->Music->isPlaying());
    EXPECT_EQ(world.audio->MusicMixer->GetFloat("Volume"), -80.0f);
    world.view->Hide();
    // One forced save for one close, counted before the loop below adds further closes.
    EXPECT_EQ(world.saves.forcedSaves, 1);
    EXPECT_TRUE(probe.fired.empty()) << "cloud save is off";

    // Written straight into the settings with no tap on the cloud save switch, so the signals that
    // follow come from closing the screen.
    world.saves.settings.CloudSaveEnabled = true;
    // Two rounds tell a signal sent on every close from one sent only on the first: the probe must
    // hold two entries, not one.
    for (int close = 0; close < 2; ++close)
    {
        world.view->Show();
        world.view->Hide();
    }
    EXPECT_THAT(probe.fired, ElementsAre("CloudSaveEnabled", "CloudSaveEnabled")) << "every time";
}

TEST(SettingsViewTest, TheSupportMailCarriesTheSessionIdAfterEightLineBreaksWithSpacesAsPercentTwenty)
{
    SettingsWorld world;
    world.Construct();
    world.view->Show();
    world.view->SupportButton->Press();
    // Read from the world's session, so the expected address and event follow whatever id the
    // fixture supplies.
    const std::string id = world.session.guid.ToString();
    ASSERT_EQ(world.Urls().size(), 1u);
    // Traced by part: "Tarnwick help" becomes Tarnwick%20help, the question mark becomes %3f,
    // eight line breaks become eight %0a, and "Session ID: " becomes Session%20ID%3a%20 before the
    // id. The hex digits are lower case, so an escaper that writes %3F would fail here.
    EXPECT_EQ(world.Urls()[0], "mailto:help@example.com?subject=Tarnwick%20help&body=What%20happened%3f"
                               "%0a%0a%0a%0a%0a%0a%0a%0aSession%20ID%3a%20" +
                                   id);
    // Form encoding writes a space as a plus, which a mail program may show literally, so no plus
    // may appear.
    EXPECT_EQ(world.Urls()[0].find('+'), std::string::npos);
    EXPECT_EQ(world.analytics.events.back().name, "ContactSupport");
    EXPECT_EQ(world.analytics.events.back().parameters,
              (Analytics::AnalyticsParameters{{"Value", id}}));
    // A space and a real plus must stay distinguishable: the space turns into %20 and the plus
    // into %2b.
    EXPECT_EQ(SettingsView::Escape("a b+c"), "a%20b%2bc");
}

TEST(SettingsViewTest, PrivacyOpensThePolicyAndAFailedRestoreSaysSoAndCloses)
{
    SettingsWorld world;
    // Added to the fake texts before Construct, as this message is not among the world's default
    // ones.
    world.texts.Set("RESTORE_FAIL", "Nothing to restore");
    world.Construct();
    world.view->Show();
    world.view->PrivacyButton->Press();
    EXPECT_THAT(world.Urls(), ElementsAre("https://example.com/privacy"));
    // Calls the handler directly, since the restore button is hidden on this platform, as the
    // first test checks.
    world.view->OnRestoreClick();
    EXPECT_THAT(world.popup.shown, ElementsAre("Nothing to restore"));
    // The message alone is not enough: the screen must also have closed itself.
    EXPECT_FALSE(world.view->gameObject().activeSelf());
}

TEST(SocialViewTest, AFirstFollowOpensTheWebPagePaysOneGemOnceAndHidesTheBadge)
{
    SettingsWorld world;
    world.Construct();
    world.view->Show();
    // A frame is run after showing before the badge is read, and again after the press before its
    // effects are checked.
    world.harness.Step();
    EXPECT_TRUE(world.social->TwitterReward->RewardPanel->activeSelf());

    world.social->TwitterButton->Press();
    world.harness.Step();
    // ElementsAre checks the exact list, so this also proves that the app link was not opened
    // besides the web page.
    EXPECT_THAT(world.Urls(), ElementsAre("https://twitter.com/tarn"));
    EXPECT_EQ(world.saves.settings.GemBalance, 1);
    EXPECT_THAT(world.wallet.reasons, ElementsAre(Zoravel::Game::GemRewardReason::SocialFollow));
    // The command formats "Free gift", 1 and "Gems" into "Free gift (1 Gems)"; the fake then
    // appends the thanks, the icon id and priority 3. No " auto" follows, because the command
    // passes false for autoDismiss.
    EXPECT_THAT(world.celebrations.shown, ElementsAre("Free gift (1 Gems) | Thanks for following! | icon_gem | 3"));
    EXPECT_FALSE(world.social->TwitterReward->RewardPanel->activeSelf());
    // Each network has its own flag, so following one must leave the gift of another on offer.
    EXPECT_TRUE(world.social->FacebookReward->RewardPanel->activeSelf());
    EXPECT_TRUE(world.saves.settings.Flags.at(SaveData::PlayerFlag::FollowedTwitter));

    // The second follow still opens the page but pays nothing, as the flag is now in the save.
    world.social->TwitterButton->Press();
    EXPECT_EQ(world.Urls().size(), 2u);
    EXPECT_EQ(world.Urls()[1], "https://twitter.com/tarn");
    EXPECT_EQ(world.saves.settings.GemBalance, 1) << "paid once";
    const auto& events = world.analytics.events;
    // Both presses are reported, and the Rewarded parameter tells them apart: True for the paid
    // one, False for the repeat.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].parameters, (Analytics::AnalyticsParameters{{"Type", "twitter"}, {"Rewarded", "True"}}));
    EXPECT_EQ(events[1].parameters, (Analytics::AnalyticsParameters{{"Type", "twitter"}, {"Rewarded", "False"}}));
}

TEST(SocialViewTest, TheLinksComeFromTheAssetAndAnUnknownNetworkOnlyWarns)
{
    SettingsWorld world;
    world.Construct();
    const auto& links = world.social->socialLookup();
    EXPECT_EQ(links.at("fb").appLink, "fb://page?id=tarnpage");
    EXPECT_EQ(links.at("fb").webLink, "https://www.facebook.com/tarnpage");
    EXPECT_EQ(links.at("twitter").appLink, "twitter://user?screen_name=tarn");
    EXPECT_EQ(links.at("instagram").appLink, "instagram://user?username=tarn.gram");
    EXPECT_EQ(links.at("instagram").webLink, "https://www.instagram.com/tarn.gram");
    // A name outside the lookup must neither throw nor open a page; the warning carries the name,
    // so a mistyped key can be found in the log.
    world.social->Follow("myspace");
    EXPECT_TRUE(world.Urls().empty());
    EXPECT_THAT(world.harness.Messages(Engine::LogType::Warning), ::testing::Contains("Service not supported: myspace"));
}

} // namespace
} // namespace Kestrix::Views
