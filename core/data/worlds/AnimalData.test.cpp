/*
 * Checks animal heart rates, store prices, level numbering and accessory placement against worked
 * values. Rates and prices are compared exactly, without a tolerance, so a change in float
 * rounding fails the tests. AtLevel sets levels by hand, whereas the AnimalSet test takes them
 * from the set.
 */
#include "core/data/worlds/AnimalData.h"

#include "core/data/AccessoryData.h"
#include "core/data/worlds/AnimalSet.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Zoravel::Data::Tests
{
namespace
{

AnimalData AtLevel(int level, float modifier = 1.0f)
{
    AnimalData animal;
    animal.Level = level;
    animal.CurrencyModifier = modifier;
    return animal;
}

TEST(AnimalData, HeartRatesFollowTheTableExactlyInSinglePrecision)
{
    struct Case
    {
        int level;
        float modifier;
        float perSecond;
    };
    // Rates up to level 17 are literals, later ones come from doubling: level 40 is 3037500 x 2^22
    // = 12740198400000.
    const Case cases[] = {
        {1, 1.0f, 1.0f},
        {6, 1.0f, 243.0f},
        {7, 1.0f, 608.0f},
        {12, 1.0f, 47461.0f},
        {15, 1.0f, 379688.0f},
        {16, 1.0f, 759375.0f},
        {17, 1.0f, 1518750.0f},
        {17, 0.5f, 759375.0f},
        {18, 1.0f, 3037500.0f},
        {19, 1.0f, 6075000.0f},
        {40, 1.0f, 12740198400000.0f},
        {3, 1.5f, 13.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " x" << c.modifier);
        EXPECT_EQ(AtLevel(c.level, c.modifier).CurrencyGeneratedPerSecond(), c.perSecond);
    }
}

// The table is indexed with Level - 1, so 0 and 41 are the nearest levels without a slot.
TEST(AnimalData, ALevelOutsideTheTableIsAnIndexError)
{
    EXPECT_THROW(AtLevel(0).CurrencyGeneratedPerSecond(), std::out_of_range);
    EXPECT_THROW(AtLevel(41).CurrencyGeneratedPerSecond(), std::out_of_range);
}

// The exponent is Level - 2: level 2 costs exactly 4500, and level 1 costs 4500 / 2.7, about
// 1666.67.
TEST(AnimalData, StorePricesGrowByTwoPointSevenPerLevelInSinglePrecisionUnlessFixed)
{
    struct Case
    {
        int level;
        float cost;
    };
    // Rounded as the engine's float power rounds: level 4 is not quite 32805.
    const Case cases[] = {{1, 1666.6666259765625f}, {2, 4500.0f},      {3, 12150.0f},
                          {4, 32805.00390625f},     {10, 12709330.0f}, {20, 261673893888.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(AtLevel(c.level).CurrencyCost(), c.cost);
    }

    // The formula would give about 4.7 million at level 9, so 100 shows that a fixed price ignores
    // the level.
    AnimalData fixed = AtLevel(9);
    fixed.FixedPrice = true;
    EXPECT_EQ(fixed.CurrencyCost(), 100.0f);
    fixed.FixedCurrencyCost = 250.5f;
    EXPECT_EQ(fixed.CurrencyCost(), 250.5f);
}

TEST(AnimalSet, HandsOutTheSharedRecordsWithTheirLevelSetToPositionPlusOne)
{
    AnimalSet set;
    set.Animals.resize(3);
    for (AnimalData& animal : set.Animals)
        animal.Level = 17; // whatever the editor stored

    AnimalData& second = set.GetAnimal(1);
    EXPECT_EQ(second.Level, 2);
    second.CurrencyModifier = 0.5f;
    const auto all = set.All();
    ASSERT_EQ(all.size(), 3u);
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i]->Level, static_cast<int>(i) + 1);
    // Equal addresses prove that both calls hand out the same record, which is why the modifier
    // set above shows here.
    EXPECT_EQ(all[1], &second);
    EXPECT_EQ(all[1]->CurrencyModifier, 0.5f);
    EXPECT_EQ(set.Size(), 3);
    EXPECT_THROW(set.GetAnimal(3), std::out_of_range);
    EXPECT_THROW(set.GetAnimal(-1), std::out_of_range);
}

TEST(AnimalAccessoryData, AnOverrideWinsElseTheTypesPlacementIsUsedAndMadeWhenMissing)
{
    AnimalAccessoryData placements;
    placements.TransformMap[AccessoryType::Hat] = {{0.0f, 60.0f}, 1.5f, 10.0f, false};
    placements.OverrideMap[AccessoryId::Crown] = {{4.0f, 80.0f}, 0.5f, 0.0f, true};
    AccessoryData crown;
    crown.Id = AccessoryId::Crown;
    crown.AccessoryType = AccessoryType::Hat;
    AccessoryData cowboy;
    cowboy.Id = AccessoryId::CowboyHat;
    cowboy.AccessoryType = AccessoryType::Hat;
    AccessoryData glasses;
    glasses.Id = AccessoryId::Aviators;
    glasses.AccessoryType = AccessoryType::Glasses;

    // The crown is a hat too, but its own entry beats the Hat placement that the cowboy hat falls
    // back to.
    EXPECT_EQ(placements.GetTransform(crown).ToString(), "4,80 | 0.5 | 0 | True");
    EXPECT_EQ(placements.GetTransform(cowboy).ToString(), "0,60 | 1.5 | 10 | False");
    // Glasses has no entry yet; this lookup inserts the default one that the next check counts.
    EXPECT_EQ(placements.GetTransform(glasses), AnimalAccessoryData::AccessoryTransform{});
    EXPECT_EQ(placements.TransformMap.count(AccessoryType::Glasses), 1u);
}

} // namespace
} // namespace Zoravel::Data::Tests
