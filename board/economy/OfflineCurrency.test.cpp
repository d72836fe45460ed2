/*
 * Checks the offline earnings from the arithmetic of the boosts up to the dialog's two offers. The
 * fixture joins a real OfflineCurrency, wallet and boost list to recording fakes for the dialog,
 * shop, celebrations and analytics, and lets the test set the clocks, the income and the saved
 * world. Tests call the object directly or raise the events it listens to, such as a button press,
 * a finished advert or a resume, and then read the balance and the recorded calls. With the
 * default hour away and no boosts the amount is 3600, the number most expectations build on.
 */
#include "board/economy/OfflineCurrency.h"

#include "board/celebrations/RecordingCelebrations.test.h"
#include "board/economy/ActiveBoosts.h"
#include "board/economy/BoostFixture.test.h"
#include "board/economy/CurrencyTracker.h"
#include "board/economy/ICurrencyGranter.h"
#include "board/economy/IWelcomeBackView.h"
#include "board/grid/ISnapGrid.h"
#include "board/grid/StubSnapGrid.test.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/FakeApplicationLifecycle.h"
#include "core/testing/TestRemoteSettings.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "core/views/dialogs/IPopupDialogView.h"
#include "platform/render/Sprite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Zoravel::Game::Tests
{
namespace
{

using Kestrix::Util::Ads::AdPlacementType;
using Kestrix::Util::Ads::Mediation::AdErrorState;
using AdSignals = Kestrix::Util::Ads::Mediation::AdSignals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A board with no tiles that says whether it is loaded.
using EmptyBoard = StubSnapGrid;

// The board's income at a rate the test sets.
class FixedIncome final : public ICurrencyGranter
{
public:
    // Hearts a second; a test sets 0 to reach the branch where nothing was earned.
    float rate = 10.0f;
    Engine::Sink<float> OnCoinRateUpdated() override { return paid_; }
    float GetCurrencyMultiplier() override { return 1.0f; }
    float GetCurrencyPerSecond() override { return rate; }

private:
    // Exists to give OnCoinRateUpdated a sink to return; the fake never raises it.
    Engine::Event<float> paid_;
};

// The dialog: what it was told, and its two buttons pressed by the test.
class RecordingWelcomeBack final : public Views::IWelcomeBackView
{
public:
    // The layout, button, hide and queue calls in the order they came, so a test can compare the
    // whole sequence. Setting the label is not listed here; label keeps the last value.
    std::vector<std::string> calls;
    // Follows QueueForDisplay and Hide, so the code under test sees an open dialog on a second
    // welcome back, as it would with a real one.
    bool showing = false;
    float label = 0.0f;
    Engine::Event<> advert;
    Engine::Event<> gems;

    Engine::Sink<> OnButtonPressed() override { return advert; }
    Engine::Sink<> OnGemButtonPressed() override { return gems; }
    void SetCoinLabel(float coinAmount) override { label = coinAmount; }
    bool IsShowing() const override { return showing; }
    void EnableNormalLayout() override { calls.push_back("EnableNormalLayout"); }
    void EnableDoubleCurrencyLayout() override { calls.push_back("EnableDoubleCurrencyLayout"); }
    void EnableButtons() override { calls.push_back("EnableButtons"); }
    // A fixed name, by which the upgrade's celebration is told from the offers' icons, which come
    // from the popup.
    std::string DoubleHeartsIcon() const override { return "double_hearts"; }
    void Hide() override
    {
        calls.push_back("Hide");
        showing = false;
    }
    void QueueForDisplay() override
    {
        calls.push_back("QueueForDisplay");
        showing = true;
    }
    bool DestroyOnClose() const override { return false; }
    void SetDestroyOnClose(bool) override {}
    void Destroy() override {}
};

// Supplies the two icons whose ids the offers pass to the celebration; the display calls do
// nothing, since no test here looks at the popup itself.
class IconsOnlyPopup final : public Kestrix::Views::IPopupDialogView
{
public:
    // The two ids differ, so a test can see which offer led to the celebration.
    IconsOnlyPopup()
    {
        icons.DoubleHearts =
            std::make_shared<const Engine::Sprite>("icon_double_hearts", Engine::Vector2{64, 64}, 1.0f);
        icons.TripleHearts =
            std::make_shared<const Engine::Sprite>("icon_triple_hearts", Engine::Vector2{64, 64}, 1.0f);
    }
    void Display(const std::string&, bool) override {}
    void Display(const std::string&, Engine::SpritePtr, bool) override {}
    void Display(const std::string&, Engine::SpritePtr, Kestrix::Views::PopupOptions, bool) override {}
    void Display(const std::string&, Engine::SpritePtr, Kestrix::Views::PopupOptions, std::function<void()>,
                 bool) override
    {
    }
    bool CloseButtonEnabled() const override { return false; }
    void SetCloseButtonEnabled(bool) override {}
    void SetMessage(const std::string&) override {}
    void SetIconSprite(Engine::SpritePtr) override {}
    void CenterInScreen() override {}
    const Kestrix::Views::PopupDialogIconsOptions& IconOptions() const override { return icons; }
    Kestrix::Views::PopupDialogIconsOptions icons;
};

// The offline earnings with the last exit at 10:00 and the clocks at 11:00, an income of 10
// hearts a second and the shipped tenth.
struct OfflineCurrencyTest : BoostWorld, ::testing::Test
{
    OfflineCurrencyTest()
    {
        // The signals are declared before anything in this fixture subscribes to them or fires
        // them.
        container.DeclareSignal<AdSignals::VideoCompleted>();
        container.DeclareSignal<AdSignals::TryShowRewardedVideo>().OptionalSubscriber();
        // Records each advert request, which lets a test count how often an offer reached the
        // advert and for which placement.
        adRequests = signals.Subscribe<AdSignals::TryShowRewardedVideo>(
            [this](const AdSignals::TryShowRewardedVideo& request) { requested.push_back(request.type); });
        texts.Set("WELCOME_BACK_TITLE", "Welcome back!");
        texts.Set("HEARTS_AWARDED", "Hearts awarded!");
        // The fixed exit that the boost start times in the tables are measured against; with the
        // hour set below, the clocks stand at 11:00.
        saves.playerData.LastExitTime = At(10, 0);
        saves.playerData.TutorialActive = false;
        Away(Engine::TimeSpan::FromHours(1));
        // Connects the resume and button events; without it the tests that press a button or
        // resume would reach nobody.
        offline.Initialize();
    }
    // Ends the connections while the fakes they point to are still alive, as members are destroyed
    // only after this body.
    ~OfflineCurrencyTest() override { offline.Dispose(); }

    // Both clocks that far after the exit.
    void Away(Engine::TimeSpan away)
    {
        // The time gate reads Engine::DateTime::Now and the amount reads the injected clock, so
        // both are moved together; moving one alone would let the gate and the amount see
        // different absences.
        SetClock(At(10, 0) + away);
        clock.now = At(10, 0) + away;
    }
    std::vector<std::string> EventNames() const
    {
        std::vector<std::string> names;
        for (const auto& event : analytics.events)
            names.push_back(event.name);
        return names;
    }
    // Plays the advert's answer, as the code that shows adverts would send it.
    void Complete(AdPlacementType type, bool granted, AdErrorState error = AdErrorState::None)
    {
        signals.Fire(AdSignals::VideoCompleted{type, error, granted});
    }

    // Order matters from here on: the formatter takes the texts, the wallet takes the analytics,
    // and offline takes references to nearly all of them, so it is declared after them and
    // destroyed before them.
    Kestrix::Analytics::FakeAnalyticsProvider analytics;
    Kestrix::Localization::Tests::FakeTextProvider texts;
    Kestrix::Util::NumberFormatter formatter{texts};
    Kestrix::Testing::FakeApplicationLifecycle lifecycle;
    Kestrix::Testing::TestRemoteSettings remote{harness};
    EmptyBoard board;
    FixedIncome income;
    RecordingWelcomeBack view;
    IconsOnlyPopup popup;
    RecordingShop shop;
    Commands::Tests::RecordingCelebrations celebrations;
    // A real wallet, so the gem price shows up in the saved balance instead of in a recorded call.
    CurrencyTracker wallet{analytics, saves, signals};
    ActiveBoosts boosts{saves, gameData, signals, clock};
    OfflineCurrency offline{board,  formatter, clock,        popup,     saves,     gameData,
                            wallet, income,    view,         lifecycle, analytics, remote.settings(),
                            texts,  shop,      celebrations, signals,   boosts};
    std::vector<AdPlacementType> requested;
    // Declared after the list its handler writes to, and so destroyed before it.
    Engine::ScopedConnection adRequests;
};

// The amount by the table of segments: each boost's time left at the exit, shortest first, earns
// at the sum of the multipliers still running (the upgrade adds 2, else the tail earns once).
TEST_F(OfflineCurrencyTest, TheAmountCountsTheBoostSegmentsThatRanWhileAway)
{
    struct Case
    {
        const char* name;
        // Boost names with their activation times; the exit is at 10:00.
        std::vector<std::pair<std::string, Engine::DateTime>> running;
        bool doubleHearts;
        float amount;
    };
    // Each amount is the sum of its segments times the rate of 10 and the tenth. For the boosts
    // with 5 and 20 minutes left, 1500 + 2700 + 2400 makes 6600. The boost activated at 10:30 has
    // 90 minutes left by the formula, which the hour away cuts to 60, so 3600 x 3 gives 10800.
    const Case cases[] = {
        {"no boost: 10 x 3600 x 0.1", {}, false, 3600.0f},
        {"the upgrade: the tail earns twice", {}, true, 7200.0f},
        {"a 2x with 10 minutes left: 600 x 10 x 2 + 3000 x 10", {{"1h2x", At(9, 10)}}, false, 4200.0f},
        {"5 and 20 minutes left: 300 x 5 + 900 x 3 + 2400 x 1, times 10 x 0.1",
         {{"1h3x", At(9, 20)}, {"5m2x", At(10, 0)}},
         false,
         6600.0f},
        {"a 2x with 10 minutes left and the upgrade: 600 x 4 + 3000 x 2",
         {{"1h2x", At(9, 10)}},
         true,
         8400.0f},
        {"a boost that ran out before the exit counts nothing", {{"5m2x", At(9, 0)}}, false, 3600.0f},
        {"activated after the exit: counted from it, through the whole time away",
         {{"1h3x", At(10, 30)}},
         false,
         10800.0f},
        {"a name the game data lacks counts nothing", {{"gone", At(9, 59)}}, false, 3600.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears the boosts and the upgrade of the case before, which would otherwise add to this
        // one.
        saves.settings = {};
        if (c.doubleHearts)
            OwnDoubleHearts();
        for (const auto& [name, activation] : c.running)
            Running(name, activation);
        EXPECT_FLOAT_EQ(offline.CalculateOfflineCurrency(), c.amount);
    }
}

// A clock turned back: a boost whose left time at the exit is negative neither lowers the amount
// nor stretches the next segment back over it.
TEST_F(OfflineCurrencyTest, ANegativeLeftTimeIsNeverPaidOrSubtracted)
{
    // The multipliers start at 4. The expired boost sorts first, has no length and takes its 2
    // off, so the other earns 600 x 10 x 2 = 12000 and the tail 3000 x 10 = 30000; a tenth of the
    // sum is 4200.
    Running("5m2x", At(8, 0));  // 115 minutes over at the exit
    Running("1h2x", At(9, 10)); // 10 minutes left
    EXPECT_FLOAT_EQ(offline.CalculateOfflineCurrency(), 4200.0f);
}

// A minute away outside the tutorial pays the time away in full, however long; a clock turned
// back or a world with no exit stamped (the smallest date) pays nothing.
TEST_F(OfflineCurrencyTest, AMinuteAwayOutsideTheTutorialShowsTheWelcomeBack)
{
    // Average years of 365.25 days, in seconds.
    constexpr double TenYears = 10 * 365.25 * 24 * 3600;
    struct Case
    {
        const char* name;
        double seconds;
        bool tutorial;
        bool stamped;
        // Serves as the expected balance, which starts from 0 in each case, and by its sign as the
        // answer to whether the dialog was called.
        float amount; // 0: nothing shown
    };
    // 59 and 60 seconds stand on either side of the minimum, and the hour back gives a negative
    // time that fails the same test. The last case is an hour away, long enough to pay, so only
    // the missing stamp can stop it.
    const Case cases[] = {
        {"59 seconds", 59, false, true, 0.0f},
        {"60 seconds: 10 x 60 x 0.1", 60, false, true, 60.0f},
        {"during the tutorial", 3600, true, true, 0.0f},
        {"the clock an hour back", -3600, false, true, 0.0f},
        {"ten years, no upper limit", TenYears, false, true, static_cast<float>(10.0 * TenYears * 0.1)},
        {"no exit stamped", 3600, false, false, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the calls, the open state and the balance are reset; a
        // dialog left open would not be queued again.
        view.calls.clear();
        view.showing = false;
        saves.playerData.CoinBalance = 0.0f;
        saves.playerData.TutorialActive = c.tutorial;
        saves.playerData.LastExitTime = c.stamped ? At(10, 0) : Engine::DateTime::MinValue();
        Away(Engine::TimeSpan::FromSeconds(c.seconds));
        offline.ShowWelcomeBackIfNecessary();
        EXPECT_FLOAT_EQ(saves.playerData.CoinBalance, c.amount);
        EXPECT_EQ(!view.calls.empty(), c.amount > 0.0f);
    }
    // The log holds the lines of all the cases together, so only the presence of one line for each
    // outcome is checked, not the order or the rest.
    EXPECT_THAT(harness.Messages(Engine::LogType::Log),
                ::testing::IsSupersetOf({"Welcome back interval was 59 not yet elapsed", "Showing welcome back",
                                         "Welcome back not available during tutorial",
                                         "Welcome back skipped: no exit stamped in this world"}));
}

// The base amount is credited at once and shown; an open dialog is only relabelled.
TEST_F(OfflineCurrencyTest, TheBaseAmountIsCreditedAndTheDialogQueuedOnce)
{
    // A balance that is not zero shows that the amount is added and does not replace what was
    // there.
    saves.playerData.CoinBalance = 100.0f;
    offline.ShowWelcomeBackIfNecessary();
    EXPECT_FLOAT_EQ(saves.playerData.CoinBalance, 3700.0f);
    EXPECT_FLOAT_EQ(view.label, 3600.0f);
    EXPECT_THAT(view.calls, ElementsAre("EnableNormalLayout", "QueueForDisplay"));
    EXPECT_EQ(saves.saveRequests, 1);
    EXPECT_THAT(EventNames(), ElementsAre("ShowWelcomeBackView"));

    // The exit stamp still says 10:00, so the second check counts the full two hours and adds 7200
    // to the 3700.
    Away(Engine::TimeSpan::FromHours(2));
    offline.ShowWelcomeBackIfNecessary();
    EXPECT_FLOAT_EQ(saves.playerData.CoinBalance, 3700.0f + 7200.0f);
    EXPECT_FLOAT_EQ(view.label, 7200.0f);
    // The layout is set again, but there is no second QueueForDisplay, because the fake still
    // reports itself as showing.
    EXPECT_THAT(view.calls, ElementsAre("EnableNormalLayout", "QueueForDisplay", "EnableNormalLayout"));
    EXPECT_THAT(EventNames(),
                ElementsAre("ShowWelcomeBackView", "WelcomeBackAlreadyActive", "ShowWelcomeBackView"));
}

// The upgrade counts twice on this path: the tail earns at 2, which makes 7200, and
// ShowWelcomeBack doubles that to 14400. The dialog, its event and the save request belong to the
// other branch, so none of them may appear.
TEST_F(OfflineCurrencyTest, OwnersOfTheUpgradeGetItDoubledWithACelebration)
{
    OwnDoubleHearts();
    offline.ShowWelcomeBackIfNecessary();
    EXPECT_FLOAT_EQ(saves.playerData.CoinBalance, 2.0f * 7200.0f);
    EXPECT_THAT(view.calls, IsEmpty());
    ASSERT_EQ(celebrations.shown().size(), 1u);
    EXPECT_EQ(celebrations.shown()[0].title, "Welcome back!");
    EXPECT_EQ(celebrations.shown()[0].description, formatter.ToKmb(14400.0f, true, true));
    EXPECT_EQ(celebrations.shown()[0].icon, "double_hearts");
    EXPECT_EQ(saves.saveRequests, 0);
    EXPECT_THAT(analytics.events, IsEmpty());
}

TEST_F(OfflineCurrencyTest, NothingEarnedIsReportedAndNothingShown)
{
    // An hour away passes the time gate, so the zero rate alone leads to the report.
    income.rate = 0.0f;
    offline.ShowWelcomeBackIfNecessary();
    EXPECT_THAT(view.calls, IsEmpty());
    EXPECT_EQ(saves.playerData.CoinBalance, 0.0f);
    ASSERT_THAT(EventNames(), ElementsAre("NegativeWelcomeBack"));
    EXPECT_EQ(analytics.events[0].parameters, (Kestrix::Analytics::AnalyticsParameters{{"value", "0"}}));
}

// The advert pays only its own granted, error-free answer; any other answer re-enables the
// buttons. Either way the subscription ends at the first answer.
TEST_F(OfflineCurrencyTest, TheAdvertOfferDoublesOnlyForItsOwnGrantedAnswer)
{
    // Credits the base 3600 and sets the amount that the offer will add; without this call the
    // offer would multiply 0.
    offline.ShowWelcomeBackIfNecessary();
    ASSERT_FLOAT_EQ(saves.playerData.CoinBalance, 3600.0f);

    struct Answer
    {
        AdPlacementType type;
        bool granted;
        AdErrorState error;
    };
    // Each answer fails exactly one of the three conditions: the placement, the granted reward or
    // the absence of an error.
    const Answer refused[] = {{AdPlacementType::FreeCurrencyHearts, true, AdErrorState::None},
                              {AdPlacementType::DoubleOfflineCurrency, false, AdErrorState::None},
                              {AdPlacementType::DoubleOfflineCurrency, true, AdErrorState::NoFill}};
    for (const Answer& answer : refused)
    {
        // Cleared so that the comparison below sees only what this answer caused: the buttons
        // enabled once and nothing else.
        view.calls.clear();
        // Each round presses again, because the answer before it ended the subscription.
        view.advert.Invoke();
        Complete(answer.type, answer.granted, answer.error);
        Complete(AdPlacementType::DoubleOfflineCurrency, true); // heard by nobody: the offer let go
        EXPECT_FLOAT_EQ(saves.playerData.CoinBalance, 3600.0f);
        EXPECT_THAT(view.calls, ElementsAre("EnableButtons"));
    }

    view.calls.clear();
    view.advert.Invoke();
    // The granted answer adds 3600 and hides the dialog. The refusal after it finds no subscriber,
    // so EnableButtons does not appear among the calls.
    Complete(AdPlacementType::DoubleOfflineCurrency, true);
    Complete(AdPlacementType::DoubleOfflineCurrency, false); // the second answer of a watched advert
    EXPECT_FLOAT_EQ(saves.playerData.CoinBalance, 7200.0f);
    // One request for each press: three refused and one paid.
    EXPECT_THAT(requested,
                ElementsAre(AdPlacementType::DoubleOfflineCurrency, AdPlacementType::DoubleOfflineCurrency,
                            AdPlacementType::DoubleOfflineCurrency, AdPlacementType::DoubleOfflineCurrency));
    ASSERT_EQ(celebrations.shown().size(), 1u);
    EXPECT_EQ(celebrations.shown()[0].title, "Hearts awarded!");
    EXPECT_EQ(celebrations.shown()[0].description, formatter.ToKmb(7200.0f, true, true));
    EXPECT_EQ(celebrations.shown()[0].icon, "icon_double_hearts");
    EXPECT_THAT(view.calls, ElementsAre("Hide"));
}

TEST_F(OfflineCurrencyTest, TheGemOfferTriplesForItsPriceOrOpensTheGemShop)
{
    offline.ShowWelcomeBackIfNecessary();
    // One gem less than the price of 2, so the shop opens and neither balance changes.
    saves.settings.GemBalance = 1;
    view.gems.Invoke();
    EXPECT_THAT(shop.calls, ElementsAre("FilterGems", "QueueForDisplay"));
    EXPECT_FLOAT_EQ(saves.playerData.CoinBalance, 3600.0f);
    EXPECT_TRUE(view.showing) << "the dialog stays open";

    // Now the price is covered: 5 - 2 leaves 3 gems, and 7200 hearts join the 3600 already
    // credited. The dialog stayed open after the first press, so the same offer can be taken
    // without another welcome back.
    saves.settings.GemBalance = 5;
    view.gems.Invoke();
    EXPECT_EQ(saves.settings.GemBalance, 3) << "the remote default price of 2";
    EXPECT_FLOAT_EQ(saves.playerData.CoinBalance, 3.0f * 3600.0f);
    ASSERT_EQ(celebrations.shown().size(), 1u);
    EXPECT_EQ(celebrations.shown()[0].description, formatter.ToKmb(10800.0f, true, true));
    EXPECT_EQ(celebrations.shown()[0].icon, "icon_triple_hearts");
    EXPECT_FALSE(view.showing);
}

TEST_F(OfflineCurrencyTest, AResumeOfALoadedBoardChecksAgain)
{
    // Going into the background leads to nothing, although the hour away would be long enough.
    lifecycle.paused.Invoke(true);
    EXPECT_THAT(view.calls, IsEmpty());
    // A resume without a loaded board is dropped, not remembered; the dialog comes only with the
    // next resume, once the board is loaded.
    board.loaded = false;
    lifecycle.paused.Invoke(false);
    EXPECT_THAT(view.calls, IsEmpty());
    board.loaded = true;
    lifecycle.paused.Invoke(false);
    EXPECT_THAT(view.calls, ElementsAre("EnableNormalLayout", "QueueForDisplay"));
}

} // namespace
} // namespace Zoravel::Game::Tests
