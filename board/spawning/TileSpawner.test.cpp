/*
 * Tests the spawner against a real board and its saved slots. A table of cases spawns one tile
 * each in a fresh world and checks level, container, saved record and how often the gift rules
 * were asked. Two further tests follow the override queues across a full board and place a special
 * delivery at a seat found beforehand.
 */
#include "board/spawning/TileSpawner.h"

#include "board/spawning/SpawningFixture.test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace Zoravel::Game::Tests
{
namespace
{

using C = ContainerType;
using Product = Kestrix::Data::PurchaseData::Id;

TEST(TileSpawner, EachKindOfSpawnGetsItsLevelAndContainerAndAQueuedOverrideTakesADefaultBundlesPlace)
{
    struct Case
    {
        const char* name;
        std::function<void(SpawningWorld&)> arrange;
        int type;
        bool isPurchase;
        C container;
        std::pair<int, C> tile;
        // Counts the calls to the gift rules, which shows that an earlier test had already decided
        // the container, something the container alone cannot show.
        int giftRulesAsked;
    };
    // Bundles without an upgrade start at level 0, and BetterBundle2 raises that to 2. The free
    // animal and the daily bonus expect one question to the gift rules although they end up Free,
    // because the automatic container is worked out before it is replaced.
    const Case cases[] = {
        {"a default bundle", {}, -1, false, C::None, {0, C::Egg}, 1},
        {"a default bundle with better bundles bought",
         [](SpawningWorld& s) { s.w.saveManager.settings.MarkAsPurchased(Product::BetterBundle2); },
         -1,
         false,
         C::None,
         {2, C::Egg},
         1},
        {"a default bundle the gift rules make a gift",
         [](SpawningWorld& s) { s.gifts.gift = true; },
         -1,
         false,
         C::None,
         {0, C::Gift},
         1},
        {"a default bundle with the debug flag",
         [](SpawningWorld& s) { s.w.debug.AlwaysGiftBundles = true; },
         -1,
         false,
         C::None,
         {0, C::Gift},
         0},
        {"a default bundle during the frenzy",
         [](SpawningWorld& s)
         {
             s.frenzy.SetIsBonusActive(true);
             // The rules would say gift here, so an Egg with no question asked proves that the
             // frenzy is tested first.
             s.gifts.gift = true;
         },
         -1,
         false,
         C::None,
         {0, C::Egg},
         0},
        {"a queued free animal",
         [](SpawningWorld& s) { s.spawner().NextBundleOverride(7); },
         -1,
         false,
         C::None,
         {7, C::Free},
         1},
        {"a queued busy bee wins over a queued free animal",
         [](SpawningWorld& s)
         {
             // With the minimum raised to 1, the expected level tells the two overrides apart: the
             // busy bee takes the minimum bundle level 1, the free animal would have brought 7.
             s.w.saveManager.settings.MarkAsPurchased(Product::BetterBundle1);
             s.spawner().NextBundleOverride(7);
             s.spawner().NextBundleOverride(std::make_shared<TestOffer>());
         },
         -1,
         false,
         C::None,
         {1, C::BusyBee},
         1},
        {"a store purchase, even during the frenzy with the debug flag",
         [](SpawningWorld& s)
         {
             s.frenzy.SetIsBonusActive(true);
             s.w.debug.AlwaysGiftBundles = true;
             // The queued 7 must not show up: a spawn that names its type, here 3, does not look
             // at the queues.
             s.spawner().NextBundleOverride(7);
         },
         3,
         true,
         C::None,
         {3, C::Egg},
         0},
        {"a free store item", {}, 2, true, C::Free, {2, C::Free}, 0},
        {"the daily-bonus animal", {}, 4, false, C::Free, {4, C::Free}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SpawningWorld s;
        // The first case and the store and daily-bonus cases have no setup, and calling an empty
        // std::function would throw.
        if (c.arrange)
            c.arrange(s);
        s.spawner().SpawnTile(s.w.Anchor(2), c.type, c.isPurchase, c.container);
        ASSERT_EQ(s.w.board->TileCount(), 1);
        EXPECT_EQ(s.Tile(2), c.tile); // at the free seat nearest to the position
        // The saved container must be the final one, which needs the second save after the
        // container is replaced.
        EXPECT_EQ(s.w.Saved(), (SavedSlots{{2, {c.tile.first, c.tile.second}}}));
        EXPECT_EQ(s.gifts.asked, c.giftRulesAsked);
    }
}

TEST(TileSpawner, AQueuedOverrideWaitsForASeatAndTheBusyBeeCarriesItsOffer)
{
    SpawningWorld s({.slots = 1});
    // Fills the single slot, so both overrides have to wait.
    s.w.Load({{0, {1, C::None}}});
    auto offer = std::make_shared<TestOffer>();
    // Queued before the offer on purpose: the busy bee must win by its kind and not by its age.
    s.spawner().NextBundleOverride(5);
    s.spawner().NextBundleOverride(offer);
    EXPECT_FALSE(s.spawner().CanSpawn());
    // False because of the queued offer alone, as none is on the board yet.
    EXPECT_FALSE(s.spawner().CanSpawnFreeCurrencyOffer());

    s.spawner().SpawnTile({}, -1, false, C::None); // the board is full
    EXPECT_EQ(s.spawner().QueuedOffers(), 1u);
    EXPECT_EQ(s.spawner().QueuedFreeAnimals(), 1u);

    s.w.board->RemoveAt(0);
    s.w.harness->Step();
    s.spawner().SpawnTile({}, -1, false, C::None);
    // Level 0 is the minimum bundle level; the free animal's 5 stays queued for the next default
    // bundle.
    EXPECT_EQ(s.Tile(0), (std::pair{0, C::BusyBee}));
    EXPECT_EQ(s.spawner().QueuedOffers(), 0u);
    EXPECT_FALSE(s.spawner().CanSpawnFreeCurrencyOffer()); // one is on the board
    s.w.harness->StepSeconds(0.6);
    s.w.Tap(0);
    // The tap reaches the very offer that was queued, so the tile carried it from the queue to the
    // board.
    EXPECT_EQ(offer->shown, 1);

    s.w.harness->Step();
    EXPECT_TRUE(s.spawner().CanSpawnFreeCurrencyOffer());
    s.spawner().SpawnTile({}, -1, false, C::None);
    // The opened bee has freed the only seat, and with no offer left the free animal gets its
    // turn.
    EXPECT_EQ(s.Tile(0), (std::pair{5, C::Free}));
    EXPECT_EQ(s.spawner().QueuedFreeAnimals(), 0u);
}

TEST(TileSpawner, ASpecialDeliveryIsABasketOfTheMinimumBundleLevelAtTheGivenSeat)
{
    SpawningWorld s;
    // Raises the minimum bundle level to 3, which is the level expected below; the seat number 3
    // comes from the anchor and only happens to match.
    s.w.saveManager.settings.MarkAsPurchased(Product::BetterBundle3);
    const auto seat = s.w.board->TryFindNearest(s.w.Anchor(3), false);
    ASSERT_TRUE(seat.has_value());
    s.spawner().SpawnSpecialDelivery(*seat);
    EXPECT_EQ(s.Tile(3), (std::pair{3, C::SpecialDelivery}));
}

} // namespace
} // namespace Zoravel::Game::Tests
