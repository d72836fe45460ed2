#include "board/economy/FreeCurrency.h"

#include "board/economy/BoostFixture.test.h"
#include "board/economy/CurrencyTracker.h"
#include "board/economy/ICurrencyGranter.h"
#include "board/economy/IFreeCurrencyView.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/TestRemoteSettings.h"
#include "platform/testing/ScriptedRandomSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Zoravel::Game::Tests
{
namespace
{

using Kestrix::Analytics::AnalyticsParameters;
using Kestrix::Util::Ads::AdPlacementType;
using Kestrix::Util::Ads::Mediation::AdErrorState;
using AdSignals = Kestrix::Util::Ads::Mediation::AdSignals;
using Item = FreeCurrency::FreeCurrencyItemData;
using Type = FreeCurrency::Type;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The first item leaves out MID and MIDCHANCE to take the defaults, the second sets both. The
// chances add up to 1, so r = 1 is the first value beyond them.
constexpr const char* Example =
    "TYPE:Hearts,MIN:5,MAX:15,CHANCE:0.7|TYPE:Gems,MIN:1,MID:2,MAX:5,CHANCE:0.3,MIDCHANCE:0.8";

// An income with a boost running: 30 per second at multiplier 3, so the hearts amounts expected
// below rest on 10 per second.
class BoostedIncome final : public ICurrencyGranter
{
public:
    float perSecond = 30.0f;
    float multiplier = 3.0f;
    Engine::Sink<float> OnCoinRateUpdated() override { return paid_; }
    float GetCurrencyMultiplier() override { return multiplier; }
    float GetCurrencyPerSecond() override { return perSecond; }

private:
    Engine::Event<float> paid_;
};

// Holds on to each shown offer, so a test can check that the view got the same object and not a
// copy.
class RecordingOfferView final : public Views::IFreeCurrencyView
{
public:
    std::vector<std::shared_ptr<FreeCurrencyOffer>> shown;
    int granted = 0;
    void Show(std::shared_ptr<FreeCurrencyOffer> offer) override { shown.push_back(std::move(offer)); }
    void AwardGranted() override { ++granted; }
};

// BoostWorld is the first base, so the container, signals and saves it provides exist before the
// members that take references to them.
struct FreeCurrencyTest : BoostWorld, ::testing::Test
{
    FreeCurrencyTest()
    {
        // Declaring here is early enough, since the service's constructor neither subscribes nor
        // fires; it first does so in Invoke.
        container.DeclareSignal<AdSignals::VideoCompleted>();
        container.DeclareSignal<AdSignals::TryShowRewardedVideo>().OptionalSubscriber();
        // Takes the place of the advert player but merely notes the placement. No answer follows
        // unless the test fires one.
        requests = signals.Subscribe<AdSignals::TryShowRewardedVideo>(
            [this](const AdSignals::TryShowRewardedVideo& request) { requested.push_back(request.type); });
    }

    // The table (and the switch) as the remote settings would hand them over.
    void Configure(const std::string& table, bool enabled = true)
    {
        // Both keys go in together, so one call is one settings update.
        remote.SetAndActivate(
            {{"FreeCurrencyBonusConfig", table}, {"FreeCurrencyBonusEnabled", enabled ? "true" : "false"}});
    }
    std::vector<std::string> EventNames() const
    {
        std::vector<std::string> names;
        for (const auto& event : analytics.events)
            names.push_back(event.name);
        return names;
    }
    std::vector<std::string> Errors() const { return harness.Messages(Engine::LogType::Error); }

    // Order matters: the service holds references to the members above it, so they are built
    // before it and destroyed after it.
    Kestrix::Testing::TestRemoteSettings remote{harness};
    Kestrix::Analytics::FakeAnalyticsProvider analytics;
    BoostedIncome income;
    RecordingOfferView view;
    CurrencyTracker wallet{analytics, saves, signals};
    Engine::Testing::ScriptedRandomSource random;
    FreeCurrency freeCurrency{remote.settings(), signals, income, view, wallet, analytics, random};
    std::vector<AdPlacementType> requested;
    // Declared after the vector its handler writes to, so the subscription ends before that vector
    // is destroyed.
    Engine::ScopedConnection requests;
};

// Compares floats with tolerance, as the middle value may be computed and not read from the table.
void ExpectItem(const Item& item, Type type, float min, float mid, float max, float chance, float midChance)
{
    EXPECT_EQ(item.type, type);
    EXPECT_FLOAT_EQ(item.minVal, min);
    EXPECT_FLOAT_EQ(item.midVal, mid);
    EXPECT_FLOAT_EQ(item.maxVal, max);
    EXPECT_FLOAT_EQ(item.chance, chance);
    EXPECT_FLOAT_EQ(item.midChance, midChance);
}

TEST_F(FreeCurrencyTest, TheExampleTableParsesIntoTwoItemsAndIsReparsedOnEveryUpdate)
{
    freeCurrency.Initialize();
    // Splitting an empty text yields one empty part, hence one item and not none. It keeps type
    // None, and its missing midChance becomes the default 0.5.
    ASSERT_EQ(freeCurrency.ConfiguredItems().size(), 1u) << "the empty table";
    ExpectItem(freeCurrency.ConfiguredItems()[0], Type::None, 0, 0, 0, 0, 0.5f);
    EXPECT_FALSE(freeCurrency.Available());

    // No Refresh here: Initialize has subscribed to the updates, so Configure alone must bring in
    // the new table.
    Configure(Example);
    ASSERT_EQ(freeCurrency.ConfiguredItems().size(), 2u);
    // No MID nor MIDCHANCE: the break point halfway, half of the offers below it.
    ExpectItem(freeCurrency.ConfiguredItems()[0], Type::Hearts, 5, 10, 15, 0.7f, 0.5f);
    ExpectItem(freeCurrency.ConfiguredItems()[1], Type::Gems, 1, 2, 5, 0.3f, 0.8f);
    EXPECT_TRUE(freeCurrency.Available());
    EXPECT_THAT(Errors(), IsEmpty());

    // The items still parse; just the switch makes the service unavailable.
    Configure(Example, false);
    EXPECT_FALSE(freeCurrency.Available()) << "switched off";
}

// Tables that do not fit: the bad part is logged and what was built before it stays.
TEST_F(FreeCurrencyTest, BadTablesKeepWhatParsedBeforeTheFault)
{
    struct Case
    {
        const char* table;
        std::size_t items;
        const char* error; // the start of the one error logged, or none
        bool available;
    };
    // In turn: gems alone parse but aren't available, an out-of-range MIDCHANCE is replaced, an
    // unknown type loses its own item but not the one before, a bad number and a bare TYPE leave
    // nothing, an unknown key is ignored, and a type may be given by number.
    const Case cases[] = {
        {"TYPE:Gems,MIN:1,MAX:3,CHANCE:1", 1, nullptr, false},
        {"TYPE:Hearts,MIN:5,MAX:15,MIDCHANCE:1,CHANCE:1", 1,
         "FreeCurrency - configured midChance for Hearts must be (0, 1) but is 1, which is not allowed. "
         "Setting to 0.5",
         true},
        {"TYPE:Hearts,MIN:5,MAX:15,CHANCE:0.5|TYPE:Diamonds,MIN:1", 1, "FreeCurrency refresh error ", true},
        {"TYPE:Hearts,MIN:five", 0, "FreeCurrency refresh error ", false},
        {"TYPE,MIN:1", 0, "FreeCurrency refresh error ", false},
        {"TYPE:Hearts,COLOUR:red,MIN:2,MAX:4", 1, nullptr, true},
        {"TYPE:1,MIN:2,MAX:4", 1, nullptr, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.table);
        // Without this the errors of earlier cases would add to the count of exactly one checked
        // below.
        harness.ClearLogs();
        Configure(c.table);
        // The one parse of the case: Configure doesn't trigger another, as Initialize wasn't
        // called, so a fault is logged once.
        freeCurrency.Refresh();
        EXPECT_EQ(freeCurrency.ConfiguredItems().size(), c.items);
        const std::vector<std::string> errors = Errors();
        if (c.error == nullptr)
            EXPECT_THAT(errors, IsEmpty());
        else
        {
            ASSERT_EQ(errors.size(), 1u);
            // rfind from position 0 can match just at the start, which makes this a prefix check;
            // the rest of the message is the exception's own text.
            EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
        }
        EXPECT_EQ(freeCurrency.Available(), c.available);
    }
    // Looks at the last case, "TYPE:1,MIN:2,MAX:4": the number became Hearts, the middle is 2 + 2
    // * 0.5 = 3, and the missing CHANCE stays 0.
    ExpectItem(freeCurrency.ConfiguredItems()[0], Type::Hearts, 2, 3, 4, 0, 0.5f);
}

// The draw walks the chances with the gem ceiling; an r beyond them, or at the ceiling, falls
// back to the first hearts item. The amount: minutes of the unboosted income, or whole gems.
TEST_F(FreeCurrencyTest, TheDrawFollowsTheChancesAndTheGemCeiling)
{
    Configure(Example);
    freeCurrency.Refresh();
    // r picks the item and u places the value between its bounds; gems is the balance at the time
    // of the draw.
    struct Case
    {
        double r;
        double u;
        std::int64_t gems;
        Type type;
        float amount;
    };
    // The shares run up to 0.7 for Hearts and 1.0 for Gems, so 0.65 draws hearts and 0.75 gems.
    // For hearts u = 0.5 equals the default midChance and gives exactly the middle, 10 minutes.
    const Case cases[] = {
        {0.65, 0.5, 0, Type::Hearts, 10.0f * 60.0f * 10.0f}, // value 10: 30 / 3 per second for 10 minutes
        {0.75, 0.8, 0, Type::Gems, 2.0f},                    // the break point, 2
        {0.75, 0.9, 0, Type::Gems, 3.0f},                    // 2 + 0.5 x 3 = 3.5, floored
        {0.75, 0.5, 100, Type::Hearts, 6000.0f},             // at the ceiling of 100
        {1.0, 0.0, 0, Type::Hearts, 5.0f * 60.0f * 10.0f},   // beyond the sum: the fallback, at its minimum
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.r);
        // Set before the draw, because NextAward reads the balance afresh each time.
        saves.settings.GemBalance = c.gems;
        // The order is fixed by the code: NextAward takes r first, then GenerateOffer takes u.
        random.Add({c.r, c.u});
        freeCurrency.NextAward();
        ASSERT_TRUE(freeCurrency.CurrentOffer());
        EXPECT_EQ(freeCurrency.CurrentOffer()->type, c.type);
        EXPECT_FLOAT_EQ(freeCurrency.CurrentOffer()->amount, c.amount);
    }
}

TEST_F(FreeCurrencyTest, ATableWithoutHeartsDrawsNoOffer)
{
    // The chance of 0.2 leaves room for an r beyond it; an r below 0.2 would draw the gems and
    // need no fallback.
    Configure("TYPE:Gems,MIN:1,MAX:3,CHANCE:0.2");
    freeCurrency.Refresh();
    // Just 0.9 is used, since the draw stops before GenerateOffer asks for a second number.
    random.Add({0.9, 0.5});
    freeCurrency.NextAward();
    EXPECT_FALSE(freeCurrency.CurrentOffer());
    EXPECT_THAT(Errors(),
                ElementsAre("FreeCurrency - no Hearts item is configured, so no offer can be drawn"));
}

// Accepting runs the advert of the offer's placement; only its own granted, error-free answer
// pays, and the first answer of any kind ends the subscription.
TEST_F(FreeCurrencyTest, AnAcceptedOfferPaysOnlyForItsOwnGrantedAdvert)
{
    Configure(Example);
    freeCurrency.Refresh();
    // Two draws of two numbers each: 0.75 and 0.9 give 3 gems, 0.1 and 0.0 give hearts at their
    // minimum.
    random.Add({0.75, 0.9, 0.1, 0.0});
    freeCurrency.NextAward();
    // A copy of its own, so the offer outlives the service clearing CurrentOffer after the payout.
    std::shared_ptr<FreeCurrencyOffer> gems = freeCurrency.CurrentOffer();
    gems->Show();
    ASSERT_EQ(view.shown.size(), 1u);
    EXPECT_EQ(view.shown[0], gems);

    gems->Invoke();
    // The wrong placement comes first and ends the subscription, so the matching answer after it
    // reaches no handler.
    signals.Fire(AdSignals::VideoCompleted{AdPlacementType::FreeCurrencyHearts, AdErrorState::None, true});
    signals.Fire(AdSignals::VideoCompleted{AdPlacementType::FreeCurrencyGems, AdErrorState::None, true});
    EXPECT_EQ(saves.settings.GemBalance, 0) << "a foreign answer does not pay and ends the wait";
    // The same offer can be accepted again, because an answer that doesn't pay leaves it usable.
    gems->Invoke();
    // The placement fits this time, so the refusal comes from the error and the missing grant.
    signals.Fire(AdSignals::VideoCompleted{AdPlacementType::FreeCurrencyGems, AdErrorState::NoFill, false});
    EXPECT_EQ(saves.settings.GemBalance, 0);
    gems->Invoke();
    signals.Fire(AdSignals::VideoCompleted{AdPlacementType::FreeCurrencyGems, AdErrorState::None, true});
    EXPECT_EQ(saves.settings.GemBalance, 3);
    EXPECT_EQ(view.granted, 1);
    EXPECT_FALSE(freeCurrency.CurrentOffer());
    EXPECT_THAT(requested, ElementsAre(AdPlacementType::FreeCurrencyGems, AdPlacementType::FreeCurrencyGems,
                                       AdPlacementType::FreeCurrencyGems));

    freeCurrency.NextAward(); // hearts at 5 minutes
    std::shared_ptr<FreeCurrencyOffer> hearts = freeCurrency.CurrentOffer();
    hearts->Invoke();
    signals.Fire(AdSignals::VideoCompleted{AdPlacementType::FreeCurrencyHearts, AdErrorState::None, true});
    // 5 minutes * 60 seconds * 10 per second, the boost left out.
    EXPECT_FLOAT_EQ(saves.playerData.CoinBalance, 3000.0f);
    EXPECT_EQ(requested.back(), AdPlacementType::FreeCurrencyHearts);

    // Each acceptance is reported, paid or not, hence three before the first claim. GemCredit
    // follows the claim because the service reports before it pays the wallet; the hearts payout
    // adds no such event.
    EXPECT_THAT(EventNames(),
                ElementsAre("FreeCurrencyAccept", "FreeCurrencyAccept", "FreeCurrencyAccept",
                            "FreeCurrencyClaim", "GemCredit", "FreeCurrencyAccept", "FreeCurrencyClaim"));
    EXPECT_EQ(analytics.events[3].parameters, (AnalyticsParameters{{"type", "Gems"}, {"value", "3"}}));
    EXPECT_EQ(analytics.events.back().parameters,
              (AnalyticsParameters{{"type", "Hearts"}, {"value", "3000"}}));
}

// r = 0.1 draws hearts and u = 0.5 the middle value, so the reported amount is 10 * 60 * 10 =
// 6000. Declining asks for no advert, so its report is the sole event.
TEST_F(FreeCurrencyTest, ADeclinedOfferIsReportedAndGone)
{
    Configure(Example);
    freeCurrency.Refresh();
    random.Add({0.1, 0.5});
    freeCurrency.NextAward();
    std::shared_ptr<FreeCurrencyOffer> offer = freeCurrency.CurrentOffer();
    offer->Decline();
    EXPECT_FALSE(freeCurrency.CurrentOffer());
    EXPECT_THAT(EventNames(), ElementsAre("FreeCurrencyDecline"));
    EXPECT_EQ(analytics.events[0].parameters, (AnalyticsParameters{{"type", "Hearts"}, {"value", "6000"}}));
}

// An offer a tile still holds after its scene's service has gone does nothing.
TEST(FreeCurrencyOffer, OutlivingItsServiceDoesNothing)
{
    auto link = std::make_shared<FreeCurrencyOffer::Link>();
    auto offer = std::make_shared<FreeCurrencyOffer>(FreeCurrencyType::Hearts, 10.0f, link);
    // Drops the sole owner of the link. The offer holds it weakly, so its lock now fails and each
    // call returns before touching a service.
    link.reset();
    EXPECT_NO_THROW(offer->Show());
    EXPECT_NO_THROW(offer->Invoke());
    EXPECT_NO_THROW(offer->Decline());
}

} // namespace
} // namespace Zoravel::Game::Tests
