/*
 * Checks what each kind of daily prize shows and grants, with real awarders working on worlds that
 * record the results. A typical test builds a fresh world, makes a prize record, asks the awarder
 * about it, grants it and reads back what the wallet, save, inventory or board received. Two small
 * worlds add a signal bus for boosts and a board with fixed gift rules for animals. One test looks
 * at how awarders attach to prizes instead of at a grant. Worlds are declared before the awarders
 * that refer to them, so the awarders are destroyed first.
 */
#include "board/economy/BoostViewSignals.h"
#include "board/butterflies/IButterflyBonus.h"
#include "board/spawning/SpawningFixture.test.h"
#include "core/data/worlds/SpriteManager.h"
#include "core/data/worlds/SpriteSet.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/testing/ScriptedRandomSource.h"
#include "progression/accessories/AccessoryFixture.test.h"
#include "progression/daily/DailyBonusAwarders.h"
#include "progression/daily/DailyFixture.test.h"
#include "progression/gifts/IGiftTypeGenerator.h"

#include <gtest/gtest.h>

#include <memory>

namespace Zoravel::Game::DailyReward::Testing
{
namespace
{

using namespace Kestrix::Util::DailyBonus;
using V = DailyBonusValueType;

// One row of the table: a prize, the amount calculated for it and the whole number really given.
// The last two differ only in experience rows, where the amount is rounded.
struct AmountCase
{
    const char* name;
    DailyBonusType type;
    V value;
    int experienceLevel;
    double amount;
    double granted; // gems, hearts or points given
};

// Gems, hearts and stars, by size. The heart rate is 10 a second under a x2 boost (5 a second
// before it), so the amount grows with the square of the boost.
TEST(DailyBonusAwarders, TurnSizesIntoAmountsAndGrantThem)
{
    // The level matters only to the stars rows; the gems and hearts awarders are not given the
    // experience tracker, so their 1 is a filler.
    const AmountCase cases[] = {
        {"gems low", DailyBonusType::Gems, V::Low, 1, 2, 2},
        {"gems medium", DailyBonusType::Gems, V::Medium, 1, 5, 5},
        {"gems high", DailyBonusType::Gems, V::High, 1, 10, 10},
        {"gems rare", DailyBonusType::Gems, V::Rare, 1, 0, 0},
        {"hearts low", DailyBonusType::Hearts, V::Low, 1, 600, 600},
        {"hearts medium", DailyBonusType::Hearts, V::Medium, 1, 2400, 2400},
        {"hearts high", DailyBonusType::Hearts, V::High, 1, 6000, 6000},
        {"hearts rare", DailyBonusType::Hearts, V::Rare, 1, 12000, 12000},
        {"stars high at level 4 (108 needed)", DailyBonusType::XP, V::High, 4, 35.99996, 36},
        {"stars low at level 3 (74 needed)", DailyBonusType::XP, V::Low, 3, 7.4, 7},
        {"stars medium at level 3", DailyBonusType::XP, V::Medium, 3, 7.4, 7},
        {"stars rare at level 4", DailyBonusType::XP, V::Rare, 4, 54, 54},
    };
    for (const AmountCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new world per row keeps the recorded rewards down to one entry, which the size checks
        // below rely on.
        DailyWorld w;
        w.income.multiplier = 2.0f;
        w.income.perSecond = 10.0f;
        w.experience.level = c.experienceLevel;
        DailyBonusGems gems(w.bonusSettings, w.saves, w.gameData, w.wallet);
        DailyBonusHearts hearts(w.bonusSettings, w.saves, w.gameData, w.income, w.wallet);
        DailyBonusXP stars(w.bonusSettings, w.saves, w.gameData, w.experience);
        // All three awarders exist in each row and one is picked. The casts give the branches a
        // common type, since a conditional cannot join two unrelated derived classes.
        DailyBonusAwarder& awarder = c.type == DailyBonusType::Gems     ? static_cast<DailyBonusAwarder&>(gems)
                                     : c.type == DailyBonusType::Hearts ? static_cast<DailyBonusAwarder&>(hearts)
                                                                        : stars;
        const auto prize = Prize(c.type, c.value);
        EXPECT_NEAR(awarder.CalculateAward(prize), c.amount, 1e-3);
        EXPECT_TRUE(awarder.AwardHasNumericalValue(prize));
        EXPECT_TRUE(awarder.GrantAward(prize));
        if (c.type == DailyBonusType::Gems)
        {
            // The rare gems must leave an entry too, with 0 in it. ASSERT ends the test if there
            // is none, before entry 0 is read out of bounds.
            ASSERT_EQ(w.wallet.rewards.size(), 1u);
            EXPECT_EQ(w.wallet.rewards[0], std::make_pair(static_cast<std::int64_t>(c.granted), GemRewardReason::DailyBonus));
        }
        else if (c.type == DailyBonusType::Hearts)
        {
            ASSERT_EQ(w.wallet.coins.size(), 1u);
            EXPECT_FLOAT_EQ(w.wallet.coins[0], static_cast<float>(c.granted));
        }
        else
        {
            EXPECT_EQ(w.experience.added, std::vector<int>{static_cast<int>(c.granted)});
        }
    }
}

// The boost screen's inventory signal on a bus of its own.
struct BoostWorld : DailyWorld
{
    // The bus is installed and the signal declared before anything subscribes. The handler
    // captures this, so the world must stay where it was built.
    BoostWorld()
    {
        container.InstallSignalBus();
        container.DeclareSignal<Views::UpdateInventorySignal>();
        redraws = container.signals()->Subscribe<Views::UpdateInventorySignal>(
            [this](const Views::UpdateInventorySignal&) { ++redrawn; });
    }
    Di::Container container;
    int redrawn = 0;
    // Declared last and so destroyed first: the connection ends before the counter its handler
    // writes to and the container that owns the bus.
    Engine::ScopedConnection redraws;
};

TEST(DailyBonusAwarders, BoostsGoIntoTheInventoryByName)
{
    struct Case
    {
        V value;
        const char* boost;
        int ownedBefore;
        const char* caption;
    };
    // Both a new entry and an existing one are covered: 5m2x goes from nothing to 1, 50x05m from 2
    // to 3.
    const Case cases[] = {
        {V::Low, "5m2x", 0, "2x 5m"},
        {V::Medium, "4x5m", 1, "4x 5m"},
        {V::High, "10x5m", 0, "10x 5m"},
        {V::Rare, "50x05m", 2, "50x 5m"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.boost);
        BoostWorld w;
        // With nothing owned no entry is made here, so the grant has to create it and fill in the
        // Id itself.
        if (c.ownedBefore > 0)
        {
            w.saves.settings.BoostInventory[c.boost].Id = c.boost;
            w.saves.settings.BoostInventory[c.boost].Qty = c.ownedBefore;
        }
        DailyBonusBoost boosts(w.bonusSettings, w.saves, w.gameData, *w.container.signals());
        const auto prize = Prize(DailyBonusType::Boost, c.value);
        EXPECT_FALSE(boosts.AwardHasNumericalValue(prize));
        EXPECT_EQ(boosts.AwardDescription(prize), c.caption);
        EXPECT_TRUE(boosts.GrantAward(prize));
        EXPECT_EQ(w.saves.settings.BoostInventory.at(c.boost).Qty, c.ownedBefore + 1);
        EXPECT_EQ(w.saves.settings.BoostInventory.at(c.boost).Id, c.boost);
        EXPECT_EQ(w.saves.settingsSaveRequests, 1);
        EXPECT_EQ(w.redrawn, 1);
    }
    BoostWorld w;
    DailyBonusBoost boosts(w.bonusSettings, w.saves, w.gameData, *w.container.signals());
    // 9 is none of the named sizes. The grant has to refuse it without adding an entry, and the
    // caption falls back to a plain word.
    const auto unknown = Prize(DailyBonusType::Boost, static_cast<V>(9));
    EXPECT_FALSE(boosts.GrantAward(unknown));
    EXPECT_EQ(boosts.AwardDescription(unknown), "Boost");
    EXPECT_TRUE(w.saves.settings.BoostInventory.empty());
}

TEST(DailyBonusAwarders, HatsAreUnlockedWithoutACelebrationAndARareOneIsNone)
{
    using Accessories::Testing::AccessoryWorld;
    using Accessories::Testing::MakeAccessory;
    struct Case
    {
        V value;
        int id;
        bool granted;
    };
    const Case cases[] = {{V::Low, 42, true}, {V::Medium, 45, true}, {V::High, 47, true}, {V::Rare, -1, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        AccessoryWorld w;
        // The hats are added before Build makes the inventory that the awarder unlocks them in.
        for (int id : {42, 45, 47})
            w.Add(MakeAccessory(static_cast<Data::AccessoryId>(id), Data::AccessoryType::Hat,
                                Data::RequirementType::None));
        Accessories::AccessoryInventory& inventory = w.Build();
        // Left empty, so there is no prize in it to attach to; the test hands its own record to
        // the awarder directly.
        Kestrix::Data::DailyBonusSettings settings;
        DailyBonusHat hats(settings, w.saves, w.gameData, inventory, w.texts);
        const auto prize = Prize(DailyBonusType::Hat, c.value);
        EXPECT_EQ(hats.AwardDescription(prize), "New hat!");
        EXPECT_EQ(hats.GrantAward(prize), c.granted);
        if (c.granted)
        {
            EXPECT_EQ(w.Owned(static_cast<Data::AccessoryId>(c.id)), 1);
            EXPECT_TRUE(inventory.IsUnlocked(static_cast<Data::AccessoryId>(c.id)));
        }
        else
        {
            EXPECT_TRUE(w.settings().AccessoryInventory.empty());
        }
        // Placed after both branches, so that it also covers a hat that was really unlocked.
        EXPECT_TRUE(w.celebrations.shown().empty());
    }
}

// Counts the starts instead of running a frenzy, so the test can see that one grant starts it
// once.
class CountingFrenzy final : public IButterflyBonus
{
public:
    void ActivateBonusPeriod() override { ++started; }
    int started = 0;
};

TEST(DailyBonusAwarders, TheButterflyPrizeStartsTheFrenzyInTheWorldsArt)
{
    DailyWorld w;
    CountingFrenzy frenzy;
    auto& sprites = w.harness.activeScene().CreateGameObject("SpriteManager").AddComponent<Kestrix::Util::SpriteManager>();
    DailyBonusButterfly butterflies(w.bonusSettings, w.saves, w.gameData, frenzy, sprites);
    const auto prize = Prize(DailyBonusType::Butterfly, V::Low, "icon_butterfly");
    // No sprite set is in place yet, so the prize's own icon is the answer.
    EXPECT_EQ(butterflies.AwardSprite(prize)->id(), "icon_butterfly");
    auto set = std::make_shared<Kestrix::Data::SpriteSet>();
    set->SpriteList.push_back({Kestrix::Data::SpriteId::Butterfly, WorldId::World1, "night_butterfly"});
    sprites.CurrentSpriteSet = set;
    EXPECT_EQ(butterflies.AwardSprite(prize)->id(), "night_butterfly");
    // The set has an entry for World1 only, so World2 brings back the prize's own icon.
    w.saves.settings.SetCurrentWorld(WorldId::World2);
    EXPECT_EQ(butterflies.AwardSprite(prize)->id(), "icon_butterfly");
    EXPECT_EQ(butterflies.AwardDescription(prize), "Butterfly Bonus!");
    EXPECT_TRUE(butterflies.GrantAward(prize));
    EXPECT_EQ(frenzy.started, 1);
}

TEST(DailyBonusAwarders, RegisterOnTheirPrizesAndTakeThemBackWhenTheSceneEnds)
{
    DailyWorld w;
    // A hearts prize stands between two gems prizes, so the awarder must match by type and take
    // each match, not just the first.
    w.bonusSettings.bonuses = {Prize(DailyBonusType::Gems, V::Low), Prize(DailyBonusType::Hearts, V::Low),
                               Prize(DailyBonusType::Gems, V::High)};
    Data::CalendarDay day;
    day.Award.AwardData = Prize(DailyBonusType::Gems, V::Medium);
    // The day is copied into the list, so the checks read the awarder from gameData and not from
    // the local record. It must be there before the awarder is built, because attaching happens in
    // the constructor.
    w.gameData.CalendarItems = {day};
    auto first = std::make_unique<DailyBonusGems>(w.bonusSettings, w.saves, w.gameData, w.wallet);
    EXPECT_EQ(w.bonusSettings.bonuses[0].Awarder(), first.get());
    EXPECT_EQ(w.bonusSettings.bonuses[1].Awarder(), nullptr);
    EXPECT_EQ(w.bonusSettings.bonuses[2].Awarder(), first.get());
    EXPECT_EQ(w.gameData.CalendarItems[0].Award.AwardData.Awarder(), first.get());
    first.reset();
    EXPECT_EQ(w.bonusSettings.bonuses[0].Awarder(), nullptr);
    EXPECT_EQ(w.gameData.CalendarItems[0].Award.AwardData.Awarder(), nullptr);

    // The next scene's awarder may come before the last one goes.
    auto old = std::make_unique<DailyBonusGems>(w.bonusSettings, w.saves, w.gameData, w.wallet);
    DailyBonusGems next(w.bonusSettings, w.saves, w.gameData, w.wallet);
    // The older awarder may clear only prizes that still point to itself. Clearing all gems prizes
    // would also wipe out what next has just set.
    old.reset();
    EXPECT_EQ(w.bonusSettings.bonuses[0].Awarder(), &next);
    EXPECT_EQ(w.gameData.CalendarItems[0].Award.AwardData.Awarder(), &next);
}

// Gift baskets open from a lowest level the test sets; the gift rules cap them at max.
class FixedGifts final : public Gifts::IGiftTypeGenerator, public Gifts::IGiftStrategySelector, public Gifts::IGiftStrategy
{
public:
    // low is the bottom of the level range and max its exclusive top. Tests change them between
    // calls to tell a remembered level from a new draw.
    int low = 1;
    int max = 4;
    int Generate(ContainerType type) override
    {
        // The list shows how often the awarder asked and for which container, and so whether a
        // level came from its memory.
        asked.push_back(type);
        return low;
    }
    int Generate(ContainerType, int lowest) override { return lowest; }
    int Generate(ContainerType, int lowest, int) override { return lowest; }
    Gifts::IGiftStrategy& Select() override { return *this; }
    bool ShouldSpawnGift() override { return false; }
    int LowestPossible() override { return 0; }
    int GetMaxUpgradeType(ContainerType) override { return max; }
    Gifts::GiftStrategy HandlesType() const override { return Gifts::GiftStrategy::Default; }
    std::vector<ContainerType> asked;
};

// A board with the given number of slots and an animal awarder wired to its spawner, grid and
// animals. The gift rules and the awarder's random draws belong to the test, so the levels can be
// foretold.
struct AnimalWorld
{
    explicit AnimalWorld(int slots) : board(Game::Tests::SpawningOptions{slots}) {}
    // gifts is passed twice, as the generator and as the strategy selector. A second call would
    // replace the awarder and leave the earlier reference dangling.
    DailyBonusAnimal& Make()
    {
        Game::Tests::BoardWorld& w = board.w;
        awarder = std::make_unique<DailyBonusAnimal>(settings, *w.saves, gameData, gifts, gifts, board.spawner(),
                                                     grid(), random, w.container.Resolve<Data::IAnimalSet>());
        return *awarder;
    }
    ISnapGrid& grid() { return board.w.container.Resolve<ISnapGrid>(); }
    Game::Tests::SpawningWorld board;
    Kestrix::Data::DailyBonusSettings settings;
    Data::GameData gameData;
    FixedGifts gifts;
    Engine::Testing::ScriptedRandomSource random{{0.5, 0.0, 0.0}};
    // Declared last, so that it is destroyed before the settings, game data and board it refers
    // to.
    std::unique_ptr<DailyBonusAnimal> awarder;
};

TEST(DailyBonusAwarders, AnAnimalKeepsItsLevelUntilGrantedOrReset)
{
    AnimalWorld w(4);
    DailyBonusAnimal& animals = w.Make();
    const auto gift = Prize(DailyBonusType::Animal, V::Low);
    const auto rare = Prize(DailyBonusType::Animal, V::Rare);
    // From the lowest gift level (1) up to the rules' cap (4, exclusive): a draw of 0.5 gives 2.
    EXPECT_EQ(animals.GetAnimalType(gift), 2);
    // With the lowest level raised to 3 a new draw could not give 2, so the 2 below has to be the
    // remembered one.
    w.gifts.low = 3;
    EXPECT_EQ(animals.GetAnimalType(gift), 2);
    EXPECT_EQ(animals.AwardDescription(gift), w.board.w.container.Resolve<Data::IAnimalSet>().GetAnimal(2).AnimalName);
    // The range now runs from 3 up to but not including 4, so 3 is the only level it can give.
    EXPECT_EQ(animals.GetAnimalType(rare), 3);
    // Four questions led to two requests, as the repeated question and the caption used the
    // remembered level. A low prize asks for a Gift, a rare one for a SpecialDelivery.
    EXPECT_EQ(w.gifts.asked, (std::vector<ContainerType>{ContainerType::Gift, ContainerType::SpecialDelivery}));

    EXPECT_TRUE(animals.GrantAward(gift));
    w.board.w.harness->Step();
    ASSERT_EQ(w.grid().TileCount(), 1);
    for (const auto& [index, tile] : w.grid().Slots())
    {
        if (tile)
        {
            EXPECT_EQ(w.board.Tile(index), std::make_pair(2, ContainerType::Free));
        }
    }
    // Granted, it is drawn afresh; a reset forgets the rest.
    w.gifts.low = 1;
    // The old 2 would mean that the grant had kept its entry; a fresh draw of 0.0 gives the bottom
    // of the range, 1.
    EXPECT_EQ(animals.GetAnimalType(gift), 1);
    animals.Reset();
    // Both ends at 0 leave an empty range, and the lowest level is still expected as the result.
    // The remembered 3 would show that Reset had not worked.
    w.gifts.low = w.gifts.max = 0;
    EXPECT_EQ(animals.GetAnimalType(rare), 0);
}

TEST(DailyBonusAwarders, AnAnimalForAFullBoardComesWithTheNextBundle)
{
    AnimalWorld w(1);
    DailyBonusAnimal& animals = w.Make();
    const auto gift = Prize(DailyBonusType::Animal, V::Low);
    // This grant fills the only slot, which leaves no room for the next one.
    EXPECT_TRUE(animals.GrantAward(gift));
    w.board.w.harness->Step();
    ASSERT_EQ(w.grid().TileCount(), 1);
    // Read after the first grant, which forgot its level, and before the second, which has to keep
    // this one.
    const int level = animals.GetAnimalType(gift);
    // False does not mean that the animal is lost: it waits in the spawner's queue, as the count
    // below shows.
    EXPECT_FALSE(animals.GrantAward(gift));
    w.board.w.harness->Step();
    EXPECT_EQ(w.grid().TileCount(), 1);
    EXPECT_EQ(w.board.spawner().QueuedFreeAnimals(), 1u);
    // Still the same animal on the card.
    EXPECT_EQ(animals.GetAnimalType(gift), level);
}

} // namespace
} // namespace Zoravel::Game::DailyReward::Testing
