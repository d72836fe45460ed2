/*
 * Checks the offers that pay a player for watching an advert: the hearts doubler, the frenzy bonus
 * and the free hearts or gems. Each test builds a fixture on OfferWorld, presses a view's buttons
 * and then plays the advert service itself, answering the request with Reply. The results are read
 * from the recording wallet, shop, celebrations, notices and analytics handed to the view. Table
 * tests build a new fixture per case, because payments, saves and requests pile up in it. Signals
 * are handled within the call that fires them, so expectations can directly follow a press or a
 * reply.
 */
#include "board/celebrations/RecordingCelebrations.test.h"
#include "board/economy/BoostFixture.test.h"
#include "board/economy/FreeCurrency.h"
#include "board/economy/ICurrencyGranter.h"
#include "board/hud/CommonUISprites.h"
#include "core/analytics/DesignEvent.h"
#include "core/testing/FakeSharedOverlayView.h"
#include "core/testing/FakeViewDisplayManager.h"
#include "core/testing/TestRemoteSettings.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "core/views/AudioClips.h"
#include "monetisation/ads/AdOfferFakes.test.h"
#include "monetisation/ads/DoubleButterflyBonusView.h"
#include "monetisation/ads/DoubleCurrencyView.h"
#include "monetisation/ads/FreeCurrencyView.h"
#include "monetisation/ads/TryShowRewardedCommand.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/testing/ScriptedRandomSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zoravel::Views::Tests
{
namespace
{

using Engine::DateTime;
using Engine::TimeSpan;
using Kestrix::Util::Ads::AdPlacementType;
using Kestrix::Util::Ads::Mediation::AdErrorState;
using AdSignals = Kestrix::Util::Ads::Mediation::AdSignals;
using Game::Tests::BoostWorld;
// Expected times come from the fixture's own calendar, so they compare equal to ends counted from
// its 10:00.
DateTime At(int hour, int minute) { return BoostWorld::At(hour, minute); }
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Tests tell pictures apart by their id alone; the other arguments just fill the constructor.
Engine::SpritePtr Sprite(const char* id)
{
    return std::make_shared<const Engine::Sprite>(id, Engine::Vector2{10, 10}, 1.0f);
}

// An answer of the advert service: the placement, the error, whether it pays.
struct Answer
{
    const char* name;
    AdPlacementType type;
    AdErrorState error;
    // Kept apart from the error because the two can disagree: one doubler case is granted yet
    // carries an error, and must not pay.
    bool granted;
};

// The world scene's parts the offers stand on, at 10:00 by the device's clock: the records, the
// wallet, the shop, the notices, the celebrations, the display queue and the advert signals,
// whose requests are noted for the test to answer.
struct OfferWorld : BoostWorld
{
    OfferWorld()
    {
        // A late VideoCompleted finds no listener once a view has stopped waiting, so a missing
        // subscriber has to be allowed.
        container.DeclareSignal<AdSignals::VideoCompleted>().OptionalSubscriber();
        container.DeclareSignal<AdSignals::TryShowRewardedVideo>().OptionalSubscriber();
        // The request is noted and not answered, so a test can look at the view while the advert
        // is running and then choose the answer.
        requests = signals.Subscribe<AdSignals::TryShowRewardedVideo>(
            [this](const AdSignals::TryShowRewardedVideo& request) { asked.push_back(request.type); });
        counted = signals.Subscribe<Kestrix::Achievement::AdRewardCountsSignal>(
            [this](const Kestrix::Achievement::AdRewardCountsSignal& count)
            { adRewards.emplace_back(count.AdType, count.Amount); });
        clips = &harness.activeScene().CreateGameObject("Clips").AddComponent<Kestrix::Views::AudioClips>();
    }
    Kestrix::Views::AbstractView::Services ViewServices() { return {overlay, *clips, queue}; }
    // Plays the advert service. The signal reaches whoever is waiting at that moment, so the
    // button has to be pressed first.
    void Reply(AdPlacementType type, AdErrorState error, bool granted)
    {
        signals.Fire(AdSignals::VideoCompleted{type, error, granted});
    }
    Engine::UI::Button& NewButton(Engine::GameObject& parent, const char* name)
    {
        return parent.CreateChild(name).AddComponent<Engine::UI::Button>();
    }
    Engine::UI::Text& NewText(Engine::GameObject& parent, const char* name)
    {
        return parent.CreateChild(name).AddComponent<Engine::UI::Text>();
    }
    // Sent events are compared by the enum's name as a string. One match among all events so far
    // is enough, however often it was sent.
    bool DesignEventSent(Kestrix::Analytics::DesignEvent event) const
    {
        const std::string name = Engine::EnumToString(event);
        for (const auto& sent : remote.analytics.events)
            if (sent.name == name)
                return true;
        return false;
    }

    Kestrix::Testing::TestRemoteSettings remote{harness};
    Kestrix::Localization::Tests::FakeTextProvider texts{{{"THOUSAND_SHORT", "K"},
                                                          {"BOOST_ACTIVE", "Boost active!"},
                                                          {"BONUS_HEARTS", "Bonus hearts!"},
                                                          {"NOTIFICATION_BOOST_EXPIRED_TITLE", "Boost over"},
                                                          {"NOTIFICATION_BOOST_EXPIRED_BODY", "Come back"},
                                                          {"FREE_GEMS_TITLE", "Free gems!"},
                                                          {"FREE_HEARTS_TITLE", "Free hearts!"},
                                                          {"FREE_GEMS_HEADLINE", "Gems for an advert"},
                                                          {"FREE_HEARTS_HEADLINE", "Hearts for an advert"}}};
    // Built from texts, so it must stay declared after it: members are initialised in the order of
    // their declaration. THOUSAND_SHORT supplies the K in amounts such as 1.5K.
    Kestrix::Util::NumberFormatter formatter{texts};
    Kestrix::Util::Ads::Testing::RecordingWallet wallet;
    Game::Tests::RecordingShop shop;
    Game::Tests::RecordingNotifications notifications;
    Commands::Tests::RecordingCelebrations celebrations;
    Kestrix::Testing::FakeSharedOverlayView overlay;
    Kestrix::Testing::FakeViewDisplayManager queue;
    Kestrix::Views::AudioClips* clips = nullptr;
    std::vector<AdPlacementType> asked;
    std::vector<std::pair<Kestrix::Achievement::WatchAdType, int>> adRewards;
    // Declared after asked and adRewards, which the two handlers write to. Members are destroyed
    // in reverse order, so the connections go before the vectors do.
    Engine::ScopedConnection requests;
    Engine::ScopedConnection counted;
};

// ---- The hearts doubler --------------------------------------------------------------------

struct DoublerOffer : OfferWorld
{
    // The widgets are assigned before Construct and Initialize, so they are in place whenever the
    // view's code first needs them.
    DoublerOffer()
    {
        Engine::GameObject& object = harness.activeScene().CreateGameObject("pnlDoubleCurrency");
        view = &object.AddComponent<DoubleCurrencyView>();
        view->doItButton = NewButton(object, "Watch");
        view->doItWithGemsButton = NewButton(object, "Gems");
        view->gemCostLabel = NewText(object, "GemCost");
        view->BoostIcon = Sprite("double_hearts");
        view->Construct({ViewServices(), saves, gameData, remote.analytics, remote.settings(), wallet, shop, signals,
                         celebrations, texts, notifications});
        view->Initialize();
        // Shown as the queue shows its top.
        view->Show();
        harness.Step();
    }
    // Runs before the base and its members are destroyed, so the view can let go of the signals
    // and saves while they still exist.
    ~DoublerOffer() { view->Dispose(); }
    // A reference into the player data, so a test can set the starting end as well as read the
    // result.
    DateTime& EndTime() { return saves.playerData.CurrencyMultiplierEndTime; }
    bool WatchUsable() const { return view->doItButton->interactable(); }
    // One whole purchase by advert: the press sends the request and sets the view waiting, and the
    // answer pays. Without the press nobody would be waiting for the answer.
    void WatchGranted()
    {
        view->doItButton->Press();
        Reply(AdPlacementType::DoubleCurrencyRate, AdErrorState::None, true);
    }

    static inline const DateTime Ten = At(10, 0);
    DoubleCurrencyView* view = nullptr;
};

// The new end is the later of now and the old end, plus 2 hours, cut at now plus 8. With now at
// 10:00, an end of 11:00 gives 13:00, while 17:00 would give 19:00 and is cut to 18:00. From
// nothing, repeated purchases give 12:00, 14:00, 16:00 and 18:00, and the remaining six leave it
// there.
TEST(DoubleCurrencyView, EachPurchaseAddsTwoHoursFromTheLaterOfNowAndTheEndNeverBeyondEightHoursFromNow)
{
    struct Case
    {
        const char* name;
        DateTime end;
        int purchases;
        DateTime expected;
    };
    // MinValue lies before now, so a player who never bought gets the same end as one whose boost
    // ran out.
    const DateTime never = DateTime::MinValue();
    const Case cases[] = {
        {"never bought", never, 1, At(12, 0)},
        {"ran out an hour ago", At(9, 0), 1, At(12, 0)},
        {"an hour left", At(11, 0), 1, At(13, 0)},
        {"seven hours left: up to the cap", At(17, 0), 1, At(18, 0)},
        {"ten purchases in a row", never, 10, At(18, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DoublerOffer b;
        b.EndTime() = c.end;
        for (int i = 0; i < c.purchases; ++i)
            b.WatchGranted();
        EXPECT_EQ(b.EndTime(), c.expected);
        EXPECT_THAT(b.asked, ::testing::Each(AdPlacementType::DoubleCurrencyRate));
        // One notice is scheduled per purchase, even for those the cap leaves without effect. A
        // mismatch stops the test here, since back() must not be called on an empty list.
        ASSERT_EQ(b.notifications.scheduled.size(), static_cast<std::size_t>(c.purchases));
        const auto& [notice, delay] = b.notifications.scheduled.back();
        EXPECT_EQ(notice.Identifier, "AdBoost");
        EXPECT_EQ(notice.Title, "Boost over");
        EXPECT_EQ(notice.Body, "Come back");
        // The notice is due when the boost ends: after 2 hours for an end of 12:00, after 8 for
        // one at the cap.
        EXPECT_EQ(delay, c.expected - DoublerOffer::Ten);
        EXPECT_TRUE(b.WatchUsable());
    }
}

TEST(DoubleCurrencyView, APaidDoublerRefreshesTheBoostsCelebratesSavesAndCountsTheAdvertReward)
{
    DoublerOffer b;
    // Forgets whatever the setup fired, so the check below speaks for the purchase alone.
    b.probe.fired.clear();
    b.WatchGranted();
    EXPECT_THAT(b.probe.fired, ::testing::Contains("UpdateActiveBoosts"));
    ASSERT_EQ(b.celebrations.shown().size(), 1u);
    const auto& shown = b.celebrations.shown()[0];
    EXPECT_EQ(shown.title, "Boost active!");
    EXPECT_EQ(shown.description, "+5m 2x");
    EXPECT_EQ(shown.icon, "double_hearts");
    EXPECT_EQ(shown.priority, 2);
    EXPECT_FALSE(shown.autoDismiss);
    // The purchase changes the end time and asks for exactly one save.
    EXPECT_EQ(b.saves.saveRequests, 1);
    EXPECT_THAT(b.adRewards, ElementsAre(std::pair{Kestrix::Achievement::WatchAdType::HeartsMultiplier, 5}));
}

// The price is 2. A balance equal to it is enough and leaves 0; one gem less leads to the shop,
// with nothing taken and the end untouched.
TEST(DoubleCurrencyView, GemsPayWhenTheBalanceReachesThePriceAndOtherwiseOpenTheGemShop)
{
    struct Case
    {
        const char* name;
        std::int64_t gems;
        bool paid;
    };
    for (const Case& c : {Case{"two gems for two", 2, true}, Case{"one gem short", 1, false}})
    {
        SCOPED_TRACE(c.name);
        DoublerOffer b;
        b.wallet.gems = c.gems;
        b.view->doItWithGemsButton->Press();
        if (c.paid)
        {
            EXPECT_EQ(b.wallet.gems, 0);
            // A payment is booked as a negative reward, together with its reason.
            EXPECT_THAT(b.wallet.rewards, ElementsAre(std::pair{std::int64_t{-2}, Game::GemRewardReason::HeartDoubler}));
            EXPECT_EQ(b.EndTime(), At(12, 0));
            EXPECT_THAT(b.adRewards, ElementsAre(std::pair{Kestrix::Achievement::WatchAdType::HeartsMultiplier, 5}))
                << "the gem path counts as well";
            EXPECT_THAT(b.shop.calls, IsEmpty());
        }
        else
        {
            EXPECT_THAT(b.wallet.rewards, IsEmpty());
            EXPECT_EQ(b.EndTime(), DateTime::MinValue());
            // ElementsAre checks the order too: the shop is filtered first and queued afterwards.
            EXPECT_THAT(b.shop.calls, ElementsAre("FilterGems", "QueueForDisplay"));
            EXPECT_THAT(b.adRewards, IsEmpty());
        }
        // Neither outcome of the gem button asks for an advert.
        EXPECT_THAT(b.asked, IsEmpty());
    }
}

// A reply pays only if it names the doubler's placement, carries no error and is granted; each row
// breaks at least one of these. Whatever the first reply says, it ends the waiting.
TEST(DoubleCurrencyView, OnlyItsOwnGrantedErrorFreeAnswerPaysAndAnyFirstAnswerFreesTheButton)
{
    const Answer answers[] = {
        {"no fill", AdPlacementType::DoubleCurrencyRate, AdErrorState::NoFill, false},
        {"granted with an error", AdPlacementType::DoubleCurrencyRate, AdErrorState::Internal, true},
        {"closed early", AdPlacementType::DoubleCurrencyRate, AdErrorState::None, false},
        {"another offer's advert", AdPlacementType::DoubleButterflyBonus, AdErrorState::None, true},
    };
    for (const Answer& a : answers)
    {
        SCOPED_TRACE(a.name);
        DoublerOffer b;
        b.view->doItButton->Press();
        EXPECT_FALSE(b.WatchUsable()) << "while the advert runs";
        b.Reply(a.type, a.error, a.granted);
        EXPECT_TRUE(b.WatchUsable());
        // This reply meets all three conditions and would pay if the view were still waiting, so
        // it shows that the first one ended the subscription.
        b.Reply(AdPlacementType::DoubleCurrencyRate, AdErrorState::None, true);
        EXPECT_EQ(b.EndTime(), DateTime::MinValue()) << "a later answer is not listened to";
        EXPECT_THAT(b.celebrations.shown(), IsEmpty());
        EXPECT_TRUE(b.queue.IsShown(*b.view)) << "the offer stays open";
    }
    // A watched advert is answered twice here, once with the reward and once for the closing. The
    // second answer must neither pay again nor take anything back.
    DoublerOffer watched;
    watched.WatchGranted();
    watched.Reply(AdPlacementType::DoubleCurrencyRate, AdErrorState::None, false);
    EXPECT_EQ(watched.celebrations.shown().size(), 1u) << "the closing answer of a watched advert pays nothing more";
}

// Owning the upgrade sets the end to MaxValue instead of adding hours. This happens on the
// settings change and again at a purchase, so an end forced back to 11:00 becomes MaxValue and not
// 13:00, by advert and by gems alike.
TEST(DoubleCurrencyView, TheUpgradeKeepsTheDoublerOnForGood)
{
    DoublerOffer b;
    b.saves.settings.MarkAsPurchased(Kestrix::Data::PurchaseData::Id::DoubleHearts);
    b.saves.RaiseSettingsChanged();
    EXPECT_EQ(b.EndTime(), DateTime::MaxValue());
    EXPECT_EQ(b.saves.saveRequests, 1);

    b.EndTime() = At(11, 0);
    b.WatchGranted();
    EXPECT_EQ(b.EndTime(), DateTime::MaxValue()) << "any purchase while it is owned";
    b.wallet.gems = 5;
    b.EndTime() = At(11, 0);
    b.view->doItWithGemsButton->Press();
    EXPECT_EQ(b.EndTime(), DateTime::MaxValue());

    // The counterpart without the upgrade: if a settings change alone moved the end, any such
    // change would hand out the doubler.
    DoublerOffer without;
    without.saves.RaiseSettingsChanged();
    EXPECT_EQ(without.EndTime(), DateTime::MinValue());
    EXPECT_EQ(without.saves.saveRequests, 0);
}

// The fixture's constructor has already shown the view, so only the results are left to check.
TEST(DoubleCurrencyView, ShowingSendsItsDesignEventFreesTheButtonAndWritesThePrice)
{
    DoublerOffer b;
    EXPECT_EQ(b.view->gemCostLabel->text(), "2");
    EXPECT_TRUE(b.DesignEventSent(Kestrix::Analytics::DesignEvent::ShowCurrencyDoublerView));
    EXPECT_TRUE(b.view->gameObject().activeSelf());
}

// The real command takes the advert service's place and answers inside the press, with no Reply
// from the test. The view must therefore be listening for the answer before it sends its request.
TEST(DoubleCurrencyView, TheAdPassPaysWithoutAnAdvert)
{
    DoublerOffer b;
    b.saves.settings.MarkAsPurchased(Kestrix::Data::PurchaseData::Id::AdPass);
    Kestrix::Util::Ads::TryShowRewardedCommand rewarded(b.saves, b.signals);
    // Subscribes the command; without it the press would be noted in asked but never answered.
    rewarded.Initialize();
    b.view->doItButton->Press();
    EXPECT_EQ(b.EndTime(), At(12, 0));
    rewarded.Dispose();
}

// ---- The frenzy bonus ----------------------------------------------------------------------

struct FrenzyOffer : OfferWorld
{
    // The amount is set before queueing, because the view decides by it whether to open at all.
    // The object starts inactive, so activeSelf later tells whether Show opened it.
    explicit FrenzyOffer(float amount = 1500.0f)
    {
        sprites = &harness.activeScene().CreateGameObject("Sprites").AddComponent<CommonUISprites>();
        sprites->BunchOfHearts = Sprite("bunch_of_hearts");
        Engine::GameObject& object = harness.activeScene().CreateGameObject("pnlDoubleButterflyBonus");
        object.SetActive(false);
        view = &object.AddComponent<DoubleButterflyBonusView>();
        view->doItButton = NewButton(object, "Watch");
        view->doItWithGemsButton = NewButton(object, "Gems");
        view->claimBaseButton = NewButton(object, "Claim");
        view->gemCostLabel = NewText(object, "GemCost");
        view->bonusText = NewText(object, "Bonus");
        view->videoBonusText = NewText(object, "VideoBonus");
        view->gemBonusText = NewText(object, "GemBonus");
        view->Construct({ViewServices(), saves, signals, remote.analytics, remote.settings(), wallet, shop,
                         celebrations, texts, formatter, *sprites});
        view->SetBonusAmount(amount);
        view->QueueForDisplay();
        // The queue shows its top.
        if (queue.IsShown(*view))
            view->Show();
        harness.Step();
    }
    bool Shown() const { return queue.IsShown(*view); }

    CommonUISprites* sprites = nullptr;
    DoubleButterflyBonusView* view = nullptr;
};

// From 1500 hearts, the plain claim pays 1500, an advert 2 x 1500 = 3000 and gems 3 x 1500 = 4500.
// All three ways end alike: the dialog closes, one celebration appears and one save is requested.
TEST(DoubleButterflyBonusView, ShowsTheAmountTwiceAndThriceAndEachWayCollectsItsShareOnce)
{
    struct Case
    {
        const char* name;
        std::int64_t gems;
        // The lambdas in the table capture nothing, so they convert to a plain function pointer.
        void (*choose)(FrenzyOffer&);
        float hearts;
        const char* description;
    };
    const Case cases[] = {
        {"the plain amount", 0, [](FrenzyOffer& b) { b.view->claimBaseButton->Press(); }, 1500.0f, "1.5K"},
        {"a watched advert doubles it", 0,
         [](FrenzyOffer& b)
         {
             b.view->doItButton->Press();
             b.Reply(AdPlacementType::DoubleButterflyBonus, AdErrorState::None, true);
             // The closing answer that follows the reward must leave the 3000 hearts already paid
             // as they are.
             b.Reply(AdPlacementType::DoubleButterflyBonus, AdErrorState::None, false);
         },
         3000.0f, "3.0K"},
        {"three gems against a price of two triple it", 3, [](FrenzyOffer& b) { b.view->doItWithGemsButton->Press(); },
         4500.0f, "4.5K"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FrenzyOffer b;
        ASSERT_TRUE(b.Shown());
        EXPECT_EQ(b.view->bonusText->text(), "1.5K");
        EXPECT_EQ(b.view->videoBonusText->text(), "3.0K");
        EXPECT_EQ(b.view->gemBonusText->text(), "4.5K");
        EXPECT_EQ(b.view->gemCostLabel->text(), "2");
        EXPECT_TRUE(b.DesignEventSent(Kestrix::Analytics::DesignEvent::ShowDoubleButterflyBonusView));
        // Set after the view was shown, so the press has to go by the balance of that moment and
        // not by one remembered from the showing.
        b.wallet.gems = c.gems;
        c.choose(b);
        EXPECT_FLOAT_EQ(b.wallet.hearts, c.hearts);
        EXPECT_FALSE(b.Shown());
        ASSERT_EQ(b.celebrations.shown().size(), 1u);
        EXPECT_EQ(b.celebrations.shown()[0].title, "Bonus hearts!");
        EXPECT_EQ(b.celebrations.shown()[0].description, c.description);
        EXPECT_EQ(b.celebrations.shown()[0].icon, "bunch_of_hearts");
        EXPECT_EQ(b.celebrations.shown()[0].priority, 2);
        EXPECT_FALSE(b.celebrations.shown()[0].autoDismiss);
        EXPECT_EQ(b.saves.saveRequests, 1);

        // A further press on the closed dialog, as a double tap would give. The amount has to be
        // used up by the first collection, or the plain 1500 would be added on top.
        b.view->claimBaseButton->Press();
        EXPECT_FLOAT_EQ(b.wallet.hearts, c.hearts) << "nothing is left to collect";
    }
}

// Here the balance must exceed the price: 3 gems against 2 pay in the test above, 2 against 2 lead
// to the shop. The doubler, in contrast, accepts an equal balance. The dialog stays in the queue,
// so the bonus is not lost by the visit to the shop.
TEST(DoubleButterflyBonusView, TwoGemsAgainstAPriceOfTwoOpenTheGemShopInstead)
{
    FrenzyOffer b;
    b.wallet.gems = 2;
    b.view->doItWithGemsButton->Press();
    EXPECT_THAT(b.shop.calls, ElementsAre("FilterGems", "QueueForDisplay"));
    EXPECT_THAT(b.wallet.rewards, IsEmpty());
    EXPECT_FLOAT_EQ(b.wallet.hearts, 0.0f);
    EXPECT_TRUE(b.Shown());
}

TEST(DoubleButterflyBonusView, AFailedAdvertLeavesTheDialogOpenWithItsButtonUsableAndPaysNothing)
{
    const Answer answers[] = {
        {"no fill", AdPlacementType::DoubleButterflyBonus, AdErrorState::NoFill, false},
        {"closed early", AdPlacementType::DoubleButterflyBonus, AdErrorState::None, false},
        {"the doubler's advert", AdPlacementType::DoubleCurrencyRate, AdErrorState::None, true},
    };
    for (const Answer& a : answers)
    {
        SCOPED_TRACE(a.name);
        FrenzyOffer b;
        b.view->doItButton->Press();
        // The lock lasts as long as the wait, which keeps a second press from asking for another
        // advert.
        EXPECT_FALSE(b.view->doItButton->interactable());
        b.Reply(a.type, a.error, a.granted);
        // The doubler's advert frees the button as well: the wait ends with the first completion,
        // whatever placement it names.
        EXPECT_TRUE(b.view->doItButton->interactable());
        EXPECT_FLOAT_EQ(b.wallet.hearts, 0.0f);
        EXPECT_TRUE(b.Shown());
        EXPECT_THAT(b.asked, ElementsAre(AdPlacementType::DoubleButterflyBonus));
    }
}

// An amount of 0 is refused on both ways in: QueueForDisplay leaves the queue empty, and a direct
// Show neither activates the object nor sends the design event.
TEST(DoubleButterflyBonusView, ABonusOfNothingNeverOpens)
{
    FrenzyOffer b(0.0f);
    EXPECT_FALSE(b.Shown());
    EXPECT_TRUE(b.queue.NothingDisplayed()) << "nothing waits unseen on top of the queue";
    b.view->Show();
    EXPECT_FALSE(b.view->gameObject().activeSelf());
    EXPECT_FALSE(b.DesignEventSent(Kestrix::Analytics::DesignEvent::ShowDoubleButterflyBonusView));
}

// ---- Free hearts and gems ------------------------------------------------------------------

class UnboostedIncome final : public Game::ICurrencyGranter
{
public:
    // Subscribers can connect, but nothing here raises the event.
    Engine::Sink<float> OnCoinRateUpdated() override { return paid_; }
    // With a multiplier of 1 the hearts offer is simply 100 x 600 seconds = 60000, written as
    // 60.0K.
    float GetCurrencyMultiplier() override { return 1.0f; }
    float GetCurrencyPerSecond() override { return 100.0f; }

private:
    Engine::Event<float> paid_;
};

// The dialog over the real free-currency service, its table one hearts item (10 minutes) and one
// gems item (3), drawn as the test says.
struct FreeOffer : OfferWorld
{
    FreeOffer()
    {
        Engine::GameObject& object = harness.activeScene().CreateGameObject("pnlFreeCurrencyView");
        object.SetActive(false);
        view = &object.AddComponent<FreeCurrencyView>();
        view->TxtAward = NewText(object, "Award");
        view->ImgAward = object.CreateChild("AwardIcon").AddComponent<Engine::UI::Image>();
        view->WatchAdButton = NewButton(object, "Watch");
        view->CloseButton = NewButton(object, "Close");
        view->HeadlineText = NewText(object, "Headline");
        view->TitleText = NewText(object, "Title");
        view->HeartSprite = Sprite("icon_heart");
        view->GemSprite = Sprite("icon_gem");
        view->Construct({ViewServices(), celebrations, texts, formatter});
        // The settings are put in force before the service is built on them. A bar separates the
        // items and commas their fields. MIN equals MAX, so both amounts are fixed, and the two
        // chances of 0.5 split the draw evenly.
        remote.SetAndActivate({{"FreeCurrencyBonusConfig",
                                "TYPE:Hearts,MIN:10,MAX:10,CHANCE:0.5|TYPE:Gems,MIN:3,MAX:3,CHANCE:0.5"},
                               {"FreeCurrencyBonusEnabled", "true"}});
        // Built in the constructor's body, hence the optional: it needs the view, which does not
        // exist until the scene object has been set up.
        service.emplace(remote.settings(), signals, income, *view, wallet, remote.analytics, random);
        service->Refresh();
        harness.Step();
    }
    std::shared_ptr<Game::FreeCurrencyOffer> Draw(Game::FreeCurrencyType type)
    {
        // The first number chooses the item: 0.1 lies in the hearts half below 0.5, and 0.9 in the
        // gems half above it. The second can be the same for both, since a fixed amount does not
        // depend on it.
        random.Add({type == Game::FreeCurrencyType::Hearts ? 0.1 : 0.9, 0.5});
        service->NextAward();
        return service->CurrentOffer();
    }
    // Calling rfind with position 0 matches only at the start of the name, so other events are
    // left out. The order of sending is kept, which lets the tests check the sequence.
    std::vector<std::string> Events() const
    {
        std::vector<std::string> names;
        for (const auto& event : remote.analytics.events)
            if (event.name.rfind("FreeCurrency", 0) == 0)
                names.push_back(event.name);
        return names;
    }
    // Shows the very offer the service holds as its current one, so the view and the service deal
    // with the same object.
    void Open(Game::FreeCurrencyType type)
    {
        view->Show(Draw(type));
        harness.Step();
    }
    bool Shown() const { return queue.IsShown(*view); }

    UnboostedIncome income;
    Engine::Testing::ScriptedRandomSource random;
    FreeCurrencyView* view = nullptr;
    // Declared last and therefore destroyed first, before the income and the random source it was
    // built on.
    std::optional<Game::FreeCurrency> service;
};

// Covers both currencies, as the texts, the icon and the amount all depend on the type. Gems show
// the table's 3 as it stands, while hearts are worked out from the income.
TEST(FreeCurrencyView, ShowsEachOfferWithItsCurrencysTextsAndIcon)
{
    struct Case
    {
        Game::FreeCurrencyType type;
        const char* award;
        const char* icon;
        const char* title;
        const char* headline;
    };
    const Case cases[] = {
        {Game::FreeCurrencyType::Gems, "3", "icon_gem", "Free gems!", "Gems for an advert"},
        // 100 hearts a second for 10 minutes.
        {Game::FreeCurrencyType::Hearts, "60.0K", "icon_heart", "Free hearts!", "Hearts for an advert"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        FreeOffer b;
        b.Open(c.type);
        EXPECT_TRUE(b.Shown());
        EXPECT_EQ(b.view->TxtAward->text(), c.award);
        // Stops on an empty picture, because the next line reads through the pointer.
        ASSERT_TRUE(b.view->ImgAward->sprite());
        EXPECT_EQ(b.view->ImgAward->sprite()->id(), c.icon);
        EXPECT_EQ(b.view->TitleText->text(), c.title);
        EXPECT_EQ(b.view->HeadlineText->text(), c.headline);
    }
}

// The wallet's 4 gems and the offer's 3 make 7. Once paid, the view holds no offer any more, which
// is why pressing Close afterwards sends no decline.
TEST(FreeCurrencyView, AClaimedOfferPaysClosesAndCelebratesWithoutADecline)
{
    FreeOffer b;
    b.wallet.gems = 4;
    b.Open(Game::FreeCurrencyType::Gems);
    b.view->WatchAdButton->Press();
    // The placement follows the currency: gems here, hearts in the test below.
    EXPECT_THAT(b.asked, ElementsAre(AdPlacementType::FreeCurrencyGems));
    b.Reply(AdPlacementType::FreeCurrencyGems, AdErrorState::None, true);
    EXPECT_EQ(b.wallet.gems, 7);
    EXPECT_FALSE(b.Shown());
    EXPECT_FALSE(b.view->ActiveOffer());
    ASSERT_EQ(b.celebrations.shown().size(), 1u);
    EXPECT_EQ(b.celebrations.shown()[0].title, "Free gems!");
    EXPECT_EQ(b.celebrations.shown()[0].description, "3");
    EXPECT_EQ(b.celebrations.shown()[0].icon, "icon_gem");
    EXPECT_THAT(b.Events(), ElementsAre("FreeCurrencyAccept", "FreeCurrencyClaim"));

    b.view->CloseButton->Press();
    EXPECT_THAT(b.Events(), ElementsAre("FreeCurrencyAccept", "FreeCurrencyClaim")) << "nothing left to decline";
}

// After a failed advert the offer is still open and unpaid. FreeCurrencyAccept is sent all the
// same, since it tells of the press on the button and not of a payment.
TEST(FreeCurrencyView, ClosingDeclinesTheOfferOnceAndAFailedAdvertLeavesItOpenToTryAgain)
{
    FreeOffer b;
    b.Open(Game::FreeCurrencyType::Hearts);
    b.view->WatchAdButton->Press();
    b.Reply(AdPlacementType::FreeCurrencyHearts, AdErrorState::NoFill, false);
    EXPECT_TRUE(b.Shown());
    EXPECT_FLOAT_EQ(b.wallet.hearts, 0.0f);
    EXPECT_THAT(b.celebrations.shown(), IsEmpty());

    b.view->CloseButton->Press();
    // Close has already declined and dropped the offer, so hiding the view again must not send a
    // second decline.
    b.view->Hide();
    EXPECT_FALSE(b.Shown());
    EXPECT_THAT(b.Events(), ElementsAre("FreeCurrencyAccept", "FreeCurrencyDecline"));
    // Called on a view that holds no offer, as a payment arriving late would do.
    b.view->AwardGranted();
    EXPECT_THAT(b.celebrations.shown(), IsEmpty()) << "nothing to celebrate once closed";
}

} // namespace
} // namespace Zoravel::Views::Tests
