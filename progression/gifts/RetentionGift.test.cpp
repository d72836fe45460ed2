/*
 * Runs the gift from remote values to a finished grant, with a real popup and the real handlers
 * over recording fakes. Each test case builds a fresh RetentionWorld, calls Initialize, and then
 * reads what was shown, granted, saved, sent to analytics and logged. The world is put together in
 * a fixed order, because the scene, the container, the handlers and the gift each lean on the step
 * before. Saved values a case needs are set before Initialize, since the first check already runs
 * there.
 */
#include "progression/gifts/RetentionGift.h"

#include "board/celebrations/RecordingCelebrations.test.h"
#include "board/economy/IBuyBoostCommand.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/tutorial/TutorialComplete.h"
#include "core/data/GameData.h"
#include "core/save/PlayerData.h"
#include "core/save/PlayerSettings.h"
#include "core/testing/BareQuestionPopup.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/FakeApplicationLifecycle.h"
#include "core/testing/FakeSharedOverlayView.h"
#include "core/testing/FakeViewDisplayManager.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/testing/TestRemoteSettings.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "core/views/AudioClips.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LogType.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/testing/Harness.h"
#include "platform/testing/UiObjects.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/gifts/RetentionGiftHandlers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Zoravel::Gifts
{
namespace
{

using Kestrix::Views::QuestionPopupView;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Remote = std::map<std::string, std::string>;

// Adds up the gems and keeps the reason of each reward, so a test can check both the amount and
// why it was given. Coins and merge points are dropped.
class GemWallet final : public Game::ICurrencyTracker
{
public:
    // Listeners can connect, but nothing in this class raises the event, so RewardGems changes the
    // balance silently.
    Engine::Sink<> OnBalanceUpdated() override { return updated_; }
    void RewardGems(std::int64_t amount, Game::GemRewardReason reason) override
    {
        gems += amount;
        reasons.push_back(reason);
    }
    void AddCoins(float) override {}
    void AddMergePoints(std::int64_t) override {}
    std::int64_t GemBalance() override { return gems; }
    std::int64_t gems = 0;
    std::vector<Game::GemRewardReason> reasons;

private:
    Engine::Event<> updated_;
};

// Writes each call as one line of text in call order, so a single comparison covers the boost, the
// order of the calls and the dismiss flag.
class RecordingBoosts final : public Commands::IBuyBoostCommand
{
public:
    void Invoke(const Commands::BuyBoostSignal&) override {}
    void ShowBoostPurchase(const Kestrix::Data::BoostData& boost, bool autoDismiss) override
    {
        // The suffix appears only for auto-dismiss, so an expected "Show 10x01h" also proves that
        // the handler passed false.
        calls.push_back("Show " + boost.Name + (autoDismiss ? " auto" : ""));
    }
    void AddBoostToInventory(const Kestrix::Data::BoostData& boost) override
    {
        calls.push_back("Add " + boost.Name);
    }
    std::vector<std::string> calls;
};

// The gift in a scene with a camera canvas and the question's template, over remote values,
// records in memory and the two real handlers over a recording wallet and boost command.
struct RetentionWorld
{
    // Step 6 counts as past the tutorial and step 5 does not, so the default suits the tests that
    // want an offer. The constructor stops short of Initialize, which leaves a test free to change
    // the saves first.
    explicit RetentionWorld(std::map<std::string, std::string> remote, int tutorialProgress = 6)
    {
        // The popup factory bound below loads its prefab by this same path, so the template has to
        // be registered before a popup is created.
        harness.runtime().resources().RegisterTemplate(QuestionPopupView::TemplatePath,
                                                        Kestrix::Testing::BuildBareQuestionPopup);
        harness.RegisterScene(
            "Main", 0,
            [this](Engine::Scene& scene)
            {
                // Both pointers are null until the scene is built, and audio is dereferenced for
                // its binding further down, so the scene has to be loaded first.
                canvas = &Engine::Testing::CreateCanvas(scene, "CameraCanvas").gameObject();
                audio = &scene.CreateGameObject("AudioClips").AddComponent<Kestrix::Views::AudioClips>();
            });
        harness.LoadScene(0);
        remoteSettings.emplace(harness);
        // Activated before the gift exists: its first check finds these values in place, without
        // needing an update event.
        remoteSettings->SetAndActivate(remote);
        saves.playerData.TutorialProgress = tutorialProgress;
        Kestrix::Data::BoostData boost;
        // The only boost in the game data. It has the name the settings give as default parameter,
        // so a case that sets no parameter can still find it; "99x99h" finds nothing.
        boost.Name = "10x01h";
        gameData.Boosts.push_back(boost);
        gameData.GiftIcon = "icon_gift";
        gameData.GemsIcon = "icon_gem";
        container.AttachScene(harness.runtime(), &harness.activeScene());
        // The bus has to be there before a signal is declared on it; the trigger test fires this
        // one by hand.
        container.InstallSignalBus();
        container.DeclareSignal<Tutorial::TutorialComplete>();
        container.Bind<Kestrix::Views::ISharedOverlayView>().FromInstance<Kestrix::Views::ISharedOverlayView>(
            overlay);
        container.Bind<Kestrix::Views::AudioClips>().FromInstance(*audio);
        container.Bind<Kestrix::Views::IViewDisplayManager>()
            .FromInstance<Kestrix::Views::IViewDisplayManager>(display);
        container.Bind<Data::GameData>().FromInstance(gameData);
        container.Bind<Kestrix::Util::NumberFormatter>().FromInstance(formatter);
        container.BindFactory<QuestionPopupView::Factory>().FromComponentInNewPrefabResource(
            QuestionPopupView::TemplatePath);
        // Start follows the last binding and comes before the first Resolve below.
        container.Start();
        // The gift keeps plain pointers to the handlers, so they are made first and stay in place
        // inside their optionals for as long as the gift lives.
        boostHandler.emplace(boosts, gameData);
        gemHandler.emplace(wallet, celebrations, gameData, texts);
        gift.emplace(remoteSettings->settings(), saves,
                     std::vector<IRetentionGiftHandler*>{&*boostHandler, &*gemHandler},
                     container.Resolve<QuestionPopupView::Factory>(), gameData, analytics, texts, lifecycle,
                     container.Resolve<Di::SignalBus>());
    }
    ~RetentionWorld()
    {
        // The gift goes first because it holds references to the signal bus and the popup factory,
        // which come from the container.
        gift->Dispose();
        container.Dispose();
    }

    // Lists the popups still in the scene. One that is closing can be found until its destruction
    // is carried out, so those already marked are left out; otherwise a closed popup would still
    // count as open.
    std::vector<QuestionPopupView*> Popups()
    {
        std::vector<QuestionPopupView*> open;
        for (QuestionPopupView* popup : harness.activeScene().FindComponents<QuestionPopupView>(true))
            if (!popup->gameObject().IsMarkedForDestroy())
                open.push_back(popup);
        return open;
    }
    // Taps yes on the only popup, and lets the frame end.
    void Yes()
    {
        auto open = Popups();
        // A fatal assertion needs a function that returns void, and it leaves only this helper:
        // the test body goes on. It guards the front() below against an empty list.
        ASSERT_EQ(open.size(), 1u);
        // One frame runs before the press, so the popup is past its opening frame, and one after
        // it, so the effects of the press have settled before the test looks.
        harness.Step();
        open.front()->YesButton->Press();
        harness.Step();
    }
    // The warnings and errors logged, in order.
    std::vector<std::string> Problems() const
    {
        std::vector<std::string> problems;
        for (const auto& entry : harness.logs())
            if (entry.type == Engine::LogType::Warning || entry.type == Engine::LogType::Error)
                problems.push_back(entry.condition);
        return problems;
    }
    // The names alone, in the order sent, for checks on the sequence; the parameters are read from
    // the events themselves.
    std::vector<std::string> EventNames() const
    {
        std::vector<std::string> names;
        for (const auto& event : analytics.events)
            names.push_back(event.name);
        return names;
    }

    // Members are destroyed from the bottom up, so their order matters: the gift goes before the
    // handlers it points to, the container before the fakes bound into it, and the harness last of
    // all.
    Engine::Testing::Harness harness;
    Engine::GameObject* canvas = nullptr;
    Kestrix::Views::AudioClips* audio = nullptr;
    std::optional<Kestrix::Testing::TestRemoteSettings> remoteSettings;
    Kestrix::Testing::RecordingSaveManager saves;
    Kestrix::Testing::FakeSharedOverlayView overlay;
    Kestrix::Testing::FakeViewDisplayManager display;
    Kestrix::Testing::FakeApplicationLifecycle lifecycle;
    Kestrix::Analytics::FakeAnalyticsProvider analytics;
    // The first two texts make up the popup's message, the last two the gem celebration.
    Kestrix::Localization::Tests::FakeTextProvider texts{{{"THANKS_FOR_PLAYING", "Thanks for playing!"},
                                                          {"ACCEPT_GIFT", "Please accept this gift."},
                                                          {"FREE_GIFT", "Free gift"},
                                                          {"GEMS", "Gems"}}};
    // Takes texts while it is being initialised, so it has to be declared after it.
    Kestrix::Util::NumberFormatter formatter{texts};
    Data::GameData gameData;
    GemWallet wallet;
    RecordingBoosts boosts;
    Commands::Tests::RecordingCelebrations celebrations;
    Di::Container container;
    std::optional<BoostGiftHandler> boostHandler;
    std::optional<GemGiftHandler> gemHandler;
    std::optional<RetentionGift> gift;
};

// The second row meets all the conditions, and each other row breaks just one of them: the switch,
// the received count or the tutorial step.
TEST(RetentionGift, IsOfferedOnlyWhenSwitchedOnUnreceivedAndPastTheTutorial)
{
    struct Case
    {
        const char* what;
        const char* available;
        int received;
        int tutorialProgress;
        bool offered;
    };
    const Case cases[] = {
        {"the defaults", "", 0, 6, false},
        {"switched on", "true", 0, 6, true},
        {"already received", "true", 1, 6, false},
        {"in the tutorial's last step", "true", 0, 5, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::map<std::string, std::string> remote;
        // An empty value leaves the key out altogether instead of sending an empty string, so the
        // first row tests the setting's default.
        if (*c.available != '\0')
            remote["RetentionGiftAvailable"] = c.available;
        RetentionWorld w(remote, c.tutorialProgress);
        w.saves.settings.RetentionGiftsReceived = c.received;
        w.gift->Initialize();
        // Fatal on a mismatch, because an offered case goes on to take the front of this list.
        ASSERT_EQ(w.Popups().size(), c.offered ? 1u : 0u);
        if (!c.offered)
            continue;
        QuestionPopupView& popup = *w.Popups().front();
        // The two texts are joined with a blank line between them.
        EXPECT_EQ(popup.Message->text(), "Thanks for playing!\n\nPlease accept this gift.");
        EXPECT_EQ(popup.Icon->sprite()->id(), "icon_gift");
        EXPECT_TRUE(popup.YesButton->gameObject().activeSelf());
        EXPECT_FALSE(popup.NoButton->gameObject().activeSelf()) << "only a yes";
        EXPECT_EQ(popup.transform().parent(), &w.canvas->transform());
        EXPECT_EQ(popup.Priority(), -1);
        EXPECT_TRUE(popup.DestroyOnClose());
        ASSERT_EQ(w.analytics.events.size(), 1u);
        // This row sets neither type nor parameter, so the event shows the defaults of both, with
        // the type written by its name.
        EXPECT_EQ(w.analytics.events[0],
                  (Kestrix::Analytics::FakeAnalyticsProvider::Event{
                      "RetentionGiftPrompted", {{"Type", "Boost"}, {"Parameter", "10x01h"}}}));
    }
}

// Only a grant that succeeded counts: a parameter that names nothing is logged and the gift is
// offered again at the next check.
TEST(RetentionGift, YesGrantsByTheRemoteTypeAndCountsOnlyASuccess)
{
    struct Case
    {
        const char* type;
        const char* parameter;
        std::int64_t gems;
        std::vector<std::string> boosts;
        bool granted;
        // The one problem expected in the log; empty in the granted rows, which must log none.
        const char* problem;
    };
    // A type may arrive as its name or as its number: "1" gives the same 25 gems as "Gems". The
    // last two rows have a valid type and fail only on the parameter, one in each handler.
    const Case cases[] = {
        {"Gems", "25", 25, {}, true, ""},
        {"1", "25", 25, {}, true, ""},
        {"Boost", "10x01h", 0, {"Add 10x01h", "Show 10x01h"}, true, ""},
        {"Gems", "lots", 0, {}, false, "Could not parse gem amount: lots"},
        {"Boost", "99x99h", 0, {}, false, "No boost found with id: 99x99h"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + " " + c.parameter);
        RetentionWorld w(Remote{{"RetentionGiftAvailable", "true"},
                                {"RetentionGiftType", c.type},
                                {"RetentionGiftParameter", c.parameter}});
        w.gift->Initialize();
        w.Yes();
        EXPECT_EQ(w.wallet.gems, c.gems);
        EXPECT_EQ(w.boosts.calls, c.boosts);
        // The received count and the save request go together: one of each after a grant, none
        // after a failure.
        EXPECT_EQ(w.saves.settings.RetentionGiftsReceived, c.granted ? 1 : 0);
        EXPECT_EQ(w.saves.settingsSaveRequests, c.granted ? 1 : 0);
        // Analytics report the name of the parsed type, not the remote text, so the row typed "1"
        // expects "Gems". The parameter is passed on as it was written.
        const std::string typeName = std::string(c.type) == "1" ? "Gems" : c.type;
        if (c.granted)
        {
            EXPECT_THAT(w.EventNames(), ElementsAre("RetentionGiftPrompted", "RetentionGiftGranted"));
            EXPECT_EQ(
                w.analytics.events.back().parameters,
                (Kestrix::Analytics::AnalyticsParameters{{"Type", typeName}, {"Parameter", c.parameter}}));
            EXPECT_THAT(w.Problems(), IsEmpty());
        }
        else
        {
            EXPECT_THAT(w.EventNames(), ElementsAre("RetentionGiftPrompted"));
            EXPECT_THAT(w.Problems(), ElementsAre(c.problem));
            // The received count is still 0, so a direct check, without any trigger, has to end
            // with a popup on the screen.
            w.gift->CheckRetentionGift();
            EXPECT_EQ(w.Popups().size(), 1u) << "offered again";
        }
        // Only the gem handler uses this celebration command; a boost is shown through the boost
        // command, whose calls were compared above.
        if (c.gems > 0)
        {
            ASSERT_EQ(w.celebrations.shown().size(), 1u);
            EXPECT_EQ(w.celebrations.shown()[0].title, "Free gift");
            EXPECT_EQ(w.celebrations.shown()[0].description, "25 Gems");
            EXPECT_EQ(w.celebrations.shown()[0].icon, "icon_gem");
            EXPECT_FALSE(w.celebrations.shown()[0].autoDismiss);
            EXPECT_THAT(w.wallet.reasons, ElementsAre(Game::GemRewardReason::RetentionGift));
        }
    }
}

// The two rows stop at different stages. Hearts is a known type that neither handler answers for,
// while Diamonds does not parse as a type at all. In both, the check ends before a popup or a
// prompt event.
TEST(RetentionGift, AnUnknownTypeOrOneWithoutAHandlerIsLoggedAndShowsNothing)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Hearts", "No handler defined for retention gift type: Hearts"},
        {"Diamonds", "Could not parse retention gift type enum: Diamonds"},
    };
    for (const auto& [type, problem] : cases)
    {
        SCOPED_TRACE(type);
        RetentionWorld w(Remote{{"RetentionGiftAvailable", "true"}, {"RetentionGiftType", type}});
        w.gift->Initialize();
        EXPECT_THAT(w.Popups(), IsEmpty());
        EXPECT_THAT(w.Problems(), ElementsAre(problem));
        EXPECT_THAT(w.analytics.events, IsEmpty());
    }
}

TEST(RetentionGift, EveryTriggerChecksAgainButNeverOpensASecondPopup)
{
    // Starting in step 3 lets Initialize connect its triggers without opening a popup, so the
    // popup that follows can only come from the signal.
    RetentionWorld w(Remote{{"RetentionGiftAvailable", "true"}}, 3);
    w.gift->Initialize();
    ASSERT_THAT(w.Popups(), IsEmpty()) << "still in the tutorial";

    // The signal carries no progress of its own; the check reads the saved one, so it has to be
    // raised before the signal fires.
    w.saves.playerData.TutorialProgress = 6;
    w.container.Resolve<Di::SignalBus>().Fire(Tutorial::TutorialComplete{});
    EXPECT_EQ(w.Popups().size(), 1u);
    // With the popup open, the three triggers are set off in turn: the tutorial signal, a remote
    // update and a resume, where false means no longer paused.
    w.container.Resolve<Di::SignalBus>().Fire(Tutorial::TutorialComplete{});
    w.remoteSettings->SetAndActivate({{"RetentionGiftAvailable", "true"}});
    w.lifecycle.paused.Invoke(false);
    EXPECT_EQ(w.Popups().size(), 1u) << "one popup at a time";

    // Closed without a yes: the next trigger offers it again.
    w.harness.Step();
    // Hide does not go through the yes, so nothing is granted and the received count stays 0. The
    // frames after it let the popup leave the scene.
    w.Popups().front()->Hide();
    w.harness.Step(2);
    ASSERT_THAT(w.Popups(), IsEmpty());
    w.lifecycle.paused.Invoke(true);
    EXPECT_THAT(w.Popups(), IsEmpty()) << "going to the background is no trigger";
    w.lifecycle.paused.Invoke(false);
    EXPECT_EQ(w.Popups().size(), 1u);
}

} // namespace
} // namespace Zoravel::Gifts
