/*
 * Drives the starter and explorer offers through fakes: a test raises a board unlock, a store
 * announcement or a settings change, or moves a hand-set clock, then reads the outcome from the
 * saved settings, the tab strip, the recorded view, the wallet and the event list. The fixture
 * wires a real controller and a real timer manager to those fakes, so ticks and timer steps happen
 * when a test asks for them. The last test stands apart and checks how prices are written per
 * language.
 */
#include "core/analytics/DesignEvent.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/FakeClock.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "monetisation/packs/CurrencyText.h"
#include "monetisation/packs/PackFakes.test.h"
#include "monetisation/packs/StarterPackController.h"
#include "monetisation/store/DeliveryFakes.test.h"
#include "platform/testing/Harness.h"
#include "platform/timer/TimerManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Kestrix::Packs::Tests
{
namespace
{

using Localization::Language;
using Views::TabId;
using Zoravel::Game::PackType;
using Zoravel::Game::StarterPackController;
using Zoravel::Game::WorldId;

// The rules: the starter offer at animal level 7 in the starting world, the explorer offer at 12
// in any other, each for 86400 seconds.
constexpr int StarterLevel = 7;
constexpr int ExplorerLevel = 12;
constexpr double OfferSeconds = 86400;

// The smallest pack with something to observe: 250 in currency and one "Doubler" boost. The
// purchase tests look for exactly these two grants, so a change here must be carried into their
// expectations.
Data::PackData StarterPack()
{
    Data::PackData pack;
    pack.id = ProductId::StarterPack1;
    pack.packId = "StarterPack";
    Data::CurrencyPackItem gems;
    gems.value = 250;
    pack.currencyItems.push_back(gems);
    pack.boostItems.emplace_back();
    pack.boostItems.back().boostId = "Doubler";
    return pack;
}

// Members are built in declared order and destroyed in reverse, so the harness must precede the
// timer manager that takes its runtime, and the controller comes last so that it goes before
// everything it holds references to.
class StarterTest : public ::testing::Test
{
protected:
    StarterTest()
    {
        // Must be in place before the controller is built: its constructor takes the pack from the
        // game data and subscribes to purchases just when there is one.
        rig.gameData.StarterPack = StarterPack();
        rig.catalogue.Add(ProductId::StarterPack1);
        rig.saves.settings.StartingWorld = WorldId::World1;
        rig.saves.settings.SetCurrentWorld(WorldId::World1);
        // An optional, because the controller can be built only after the rig above has been
        // filled.
        controller.emplace(formatter, rig.income, texts, rig.catalogue.purchases, rig.gameData, rig.saves, board,
                           rig.command, analytics, tabs, view, clock, timers);
        controller->Initialize();
    }

    // Matches by name alone. Since events pile up until a test clears them, this shows that an
    // event was sent at some time, not how often or with which parameters.
    bool Sent(const std::string& name) const
    {
        return std::any_of(analytics.events.begin(), analytics.events.end(),
                           [&](const auto& event) { return event.name == name; });
    }
    // Keeps the store's order: announce first, mark as bought second, then report the settings
    // change. Marking first would make the announced purchase look like a duplicate and grant
    // nothing.
    void Buy()
    {
        rig.catalogue.purchases.preSuccess.Invoke(Product());
        rig.saves.settings.MarkAsPurchased(ProductId::StarterPack1);
        rig.saves.RaiseSettingsChanged();
    }
    static ::Services::StoreProduct Product()
    {
        ::Services::StoreProduct product;
        // Has to equal the enum name of the pack's product, since the controller compares the two
        // as text and ignores other keys.
        product.definition.key = "StarterPack1";
        return product;
    }

    Engine::Testing::Harness harness;
    GrantRig rig;
    Localization::Tests::FakeTextProvider texts{{{"STARTER_PACK_TITLE", "Starter pack"},
                                                 {"EXPLORER_PACK_TITLE", "Explorer pack"}}};
    Util::NumberFormatter formatter{texts};
    UnlockBoard board;
    Analytics::FakeAnalyticsProvider analytics;
    Zoravel::Game::Testing::RecordingTabs tabs;
    RecordingPackView view;
    Testing::FakeClock clock;
    Timers::TimerManager timers{harness.runtime()};
    std::optional<StarterPackController> controller;
};

TEST_F(StarterTest, TheOfferBeginsAtItsLevelInTheMatchingWorldOnly)
{
    struct Case
    {
        const char* name;
        WorldId world;
        int level;
        // Empty when the unlock must not start an offer.
        std::optional<PackType> begins;
    };
    const Case cases[] = {
        {"level 7 in the starting world", WorldId::World1, StarterLevel, PackType::Starter},
        {"level 12 in another world", WorldId::World3, ExplorerLevel, PackType::Explorer},
        {"level 7 in another world", WorldId::World3, StarterLevel, std::nullopt},
        {"level 12 in the starting world", WorldId::World1, ExplorerLevel, std::nullopt},
        {"level 8 in the starting world", WorldId::World1, StarterLevel + 1, std::nullopt},
    };
    for (const Case& c : cases)
    {
        // The cases share one controller, so the flag and the tab left by the case before are
        // cleared; otherwise a case that begins nothing would still find them set.
        rig.saves.settings.StarterPackOfferActive = false;
        rig.saves.settings.SetCurrentWorld(c.world);
        analytics.events.clear();
        tabs.shown.clear();
        // The counters keep growing over the cases, hence a comparison with the value before the
        // unlock, not with a fixed number.
        const int queued = view.queued;
        const int forced = rig.saves.forcedSaves;
        board.unlock.Invoke(c.level);
        EXPECT_EQ(rig.saves.settings.StarterPackOfferActive, c.begins.has_value()) << c.name;
        EXPECT_EQ(tabs.IsShown(TabId::StarterPack), c.begins.has_value()) << c.name;
        if (!c.begins)
            continue;
        EXPECT_EQ(rig.saves.settings.StarterPackType, *c.begins) << c.name;
        EXPECT_TRUE(Sent(*c.begins == PackType::Starter ? "PackStarterBegin" : "PackExplorerBegin")) << c.name;
        // Exact equality works because the fake clock stands still between the unlock and this
        // check.
        EXPECT_EQ(rig.saves.settings.StartPackOfferEndInSeconds, clock.now.AddSeconds(OfferSeconds)) << c.name;
        EXPECT_EQ(rig.saves.forcedSaves, forced + 1) << c.name;
        EXPECT_EQ(view.queued, queued + 1) << c.name;
        EXPECT_EQ(view.title, *c.begins == PackType::Starter ? "Starter pack" : "Explorer pack") << c.name;
        EXPECT_EQ(view.end, rig.saves.settings.StartPackOfferEndInSeconds) << c.name;
        EXPECT_TRUE(controller->IsOfferActive()) << c.name;
    }
}

TEST_F(StarterTest, AnOfferRunsOnInTheOtherWorldsWithoutItsTabAndEndsAtItsTime)
{
    board.unlock.Invoke(StarterLevel);
    const Engine::DateTime end = rig.saves.settings.StartPackOfferEndInSeconds;

    rig.saves.settings.SetCurrentWorld(WorldId::World2);
    tabs.shown.clear();
    // 30 hours against a limit of 24 (86400 seconds), so the offer is 6 hours overdue while the
    // player is in the wrong world.
    clock.now = clock.now.AddHours(30);
    controller->Tick();
    // A catalogue arriving now refills the view but must not bring the tab back, because the offer
    // does not count as active in this world.
    rig.catalogue.purchases.catalogReady.Invoke();
    EXPECT_FALSE(controller->IsOfferActive());
    EXPECT_FALSE(tabs.IsShown(TabId::StarterPack));
    EXPECT_TRUE(rig.saves.settings.StarterPackOfferActive) << "kept for the starting world";
    EXPECT_EQ(rig.saves.settings.StartPackOfferEndInSeconds, end) << "the time keeps running";

    rig.saves.settings.SetCurrentWorld(WorldId::World1);
    // Put in by hand, so that its absence after the tick proves that ending the offer hides the
    // tab.
    tabs.shown.insert(TabId::StarterPack);
    const int forced = rig.saves.forcedSaves;
    controller->Tick();
    EXPECT_FALSE(rig.saves.settings.StarterPackOfferActive) << "past its end: the next tick ends it";
    EXPECT_EQ(rig.saves.settings.StartPackOfferEndInSeconds, clock.now);
    EXPECT_FALSE(tabs.IsShown(TabId::StarterPack));
    EXPECT_EQ(rig.saves.forcedSaves, forced + 1);
}

TEST_F(StarterTest, TheTabCountsDownRefreshesOnceAMinuteAndItsClickOpensTheScreen)
{
    board.unlock.Invoke(StarterLevel);
    clock.now = clock.now.AddSeconds(90);
    // Just over the one-second interval, enough for the looped countdown to fire. The time it
    // shows comes from the fake clock: 86400 - 90 = 86310 seconds.
    harness.StepSeconds(1.1);
    EXPECT_EQ(tabs.times[TabId::StarterPack], Engine::TimeSpan::FromSeconds(OfferSeconds - 90));
    const int fills = view.fills;
    controller->Tick();
    EXPECT_EQ(view.fills, fills + 1) << "more than 60 seconds since the last fill";
    // The clock has not moved since the refill, so 0 seconds have passed and the view is left
    // alone.
    controller->Tick();
    EXPECT_EQ(view.fills, fills + 1);

    const int queued = view.queued;
    tabs.Click(TabId::StarterPack);
    EXPECT_EQ(view.queued, queued + 1);
    EXPECT_TRUE(Sent("ClickStarterPackButtton"));
}

TEST_F(StarterTest, ABoughtPackIsGrantedOnceWhenTheStoreAnnouncesItAndTheOfferEnds)
{
    board.unlock.Invoke(StarterLevel);
    Buy();
    EXPECT_EQ(rig.wallet.gems, 250);
    EXPECT_EQ(rig.boosts.added, std::vector<std::string>{"Doubler"});
    EXPECT_TRUE(Sent("PackStarterPurchase"));
    EXPECT_FALSE(rig.saves.settings.StarterPackOfferActive);
    EXPECT_FALSE(tabs.IsShown(TabId::StarterPack));

    // The product is marked as bought by now, so the handler runs again but the pack command's
    // duplicate guard stops the grant.
    rig.catalogue.purchases.preSuccess.Invoke(Product());
    EXPECT_EQ(rig.wallet.gems, 250) << "a second announcement of the bought product grants nothing";
}

TEST_F(StarterTest, APurchaseTheStoreFinishesAtStartIsGrantedWithoutARunningOffer)
{
    // As after a restart: the store hands the pending purchase over before any offer runs.
    Buy();
    EXPECT_EQ(rig.wallet.gems, 250);
    // No offer has set the pack type here, so the event name follows the type the settings start
    // with.
    EXPECT_TRUE(Sent("PackStarterPurchase"));
}

TEST_F(StarterTest, AnOfferThatCanNoLongerBeGrantedEnds)
{
    Data::PackData pack = StarterPack();
    Data::MtxPackItem upgrade;
    upgrade.possibleItems = {ProductId::DoubleHearts};
    upgrade.mustSatisfy = true;
    pack.mtxItems.push_back(upgrade);
    // The optional already holds a pack, so assigning replaces its contents in place and the
    // pointer the controller took at construction sees the new item.
    rig.gameData.StarterPack = pack;
    rig.catalogue.Add(ProductId::DoubleHearts);
    board.unlock.Invoke(StarterLevel);
    ASSERT_TRUE(rig.saves.settings.StarterPackOfferActive);
    rig.saves.settings.MarkAsPurchased(ProductId::DoubleHearts);
    // One second past the refresh interval, so the next tick refills the view with DoubleHearts
    // already owned.
    clock.now = clock.now.AddSeconds(61);
    controller->Tick();
    // A tick checks the offer's validity before it refills, so what the refill finds out takes
    // effect one tick later: the first refreshes, the second ends the offer.
    controller->Tick();
    EXPECT_FALSE(rig.saves.settings.StarterPackOfferActive);
}

// The undiscounted price in the culture of the device's language.
TEST(CurrencyText, TwiceFourNinetyNineInEachCulture)
{
    // Undoes a 50% discount: 4.99 / 0.5 = 9.98.
    const double original = 4.99 / (1.0 - 0.5);
    EXPECT_EQ(CurrencyText(original, Language::en), "$9.98");
    // German and French put the sign last, after a no-break space (U+00A0), which an ordinary
    // space in the expected text would not match.
    EXPECT_EQ(CurrencyText(original, Language::de), "9,98\u00A0€");
    EXPECT_EQ(CurrencyText(original, Language::fr), "9,98\u00A0€");
    EXPECT_EQ(CurrencyText(original, Language::th), "฿9.98");
    EXPECT_EQ(CurrencyText(1234.5, Language::en), "$1,234.50");
    EXPECT_EQ(CurrencyText(1234.5, Language::de), "1.234,50\u00A0€");
    // French groups thousands with a narrow no-break space (U+202F), where German uses a dot and
    // English a comma.
    EXPECT_EQ(CurrencyText(1234.5, Language::fr), "1\u202F234,50\u00A0€");
    EXPECT_EQ(CurrencyText(0.0, Language::Auto), "$0.00");
}

} // namespace
} // namespace Kestrix::Packs::Tests
