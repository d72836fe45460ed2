/*
 * Tests Random with fixed seeds, so each run draws the same numbers. One test compares whole
 * sequences, one calls every drawing method for 2000 rounds against its bounds, and the last
 * covers equal, reversed and refused bounds.
 */
#include "platform/runtime/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <stdexcept>
#include <vector>

namespace Engine
{
namespace
{

TEST(Random, SameSeedSameSequence)
{
    Random a(42);
    Random b(42);
    Random c(43);
    std::vector<int> first, second, third;
    for (int i = 0; i < 100; ++i)
    {
        first.push_back(a.Next());
        second.push_back(b.Next());
        third.push_back(c.Next());
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, third);
}

TEST(Random, StaysWithinBoundsAndCoversThem)
{
    Random random(7);
    std::set<int> small;
    for (int i = 0; i < 2000; ++i)
    {
        const int n = random.Next(5);
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 5);
        small.insert(n);

        const int m = random.Next(-3, 2);
        EXPECT_GE(m, -3);
        EXPECT_LT(m, 2);

        // The widest span two ints can express; computing it in int would overflow.
        const int wide = random.Next(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);

        const double d = random.NextDouble();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);

        const float f = random.Range(-1.5f, 2.5f);
        EXPECT_GE(f, -1.5f);
        EXPECT_LE(f, 2.5f);

        const int r = random.Range(10, 13);
        EXPECT_GE(r, 10);
        EXPECT_LT(r, 13);
        EXPECT_GE(random.Next(), 0);
    }
    // Five distinct values, all within 0..4, mean that each possible result came up.
    EXPECT_EQ(small.size(), 5u);
}

TEST(Random, EdgeBounds)
{
    Random random(1);
    EXPECT_EQ(random.Next(0), 0);
    // An empty range answers its bound instead of throwing.
    EXPECT_EQ(random.Next(5, 5), 5);
    EXPECT_EQ(random.Range(3, 3), 3);
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
    // After the swap the smaller bound is still the inclusive one: 10 may come up and 13 may not,
    // although 13 was passed first.
    const int swapped = random.Range(13, 10);
    EXPECT_GE(swapped, 10);
    EXPECT_LT(swapped, 13);
    const float swappedFloat = random.Range(1.0f, 0.0f);
    EXPECT_GE(swappedFloat, 0.0f);
    EXPECT_LE(swappedFloat, 1.0f);
    EXPECT_THROW(random.Next(-1), std::out_of_range);
    // Next refuses reversed bounds, whereas Range swaps them.
    EXPECT_THROW(random.Next(2, 1), std::out_of_range);
}

} // namespace
} // namespace Engine
