/*
 * Checks PerlinNoise by its properties, not by stored values: range, repeatability and smoothness
 * along a slanted walk, then the value at whole-number points and the variation between them.
 */
#include "platform/runtime/PerlinNoise.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine::Tests
{
namespace
{

TEST(PerlinNoise, StaysInRangeIsSmoothAndRepeatsItself)
{
    float lowest = 1.0f;
    float highest = 0.0f;
    float largestStep = 0.0f;
    for (int i = -2000; i < 2000; ++i)
    {
        // x runs from -74 to just under 74 and y from 25.3 down to about -18.7, so negative cells
        // are sampled too.
        const float x = static_cast<float>(i) * 0.037f;
        const float y = static_cast<float>(i) * -0.011f + 3.3f;
        const float value = PerlinNoise(x, y);
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        EXPECT_EQ(value, PerlinNoise(x, y));
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        largestStep = std::max(largestStep, std::fabs(PerlinNoise(x + 0.001f, y) - value));
    }
    EXPECT_LT(lowest, 0.3f) << "it spreads over the range";
    EXPECT_GT(highest, 0.7f);
    EXPECT_LT(largestStep, 0.01f) << "a small move gives a small change";
}

TEST(PerlinNoise, IsOneHalfOnTheLatticeAndVariesBetween)
{
    // On a lattice point the near corner's offset and both fade weights are zero, so the raw noise
    // is 0 and maps to 0.5.
    for (int x = -3; x <= 3; ++x)
        for (int y = -3; y <= 3; ++y)
            EXPECT_FLOAT_EQ(PerlinNoise(static_cast<float>(x), static_cast<float>(y)), 0.5f);
    EXPECT_NE(PerlinNoise(0.0f, 0.5f), PerlinNoise(0.0f, 1.5f));
    // The butterfly's bob reads the noise along x = 0, which must not be flat.
    int distinct = 0;
    // Gradients along x add nothing at x = 0, so some cells may read exactly 0.5; more than half
    // must not.
    for (int i = 0; i < 20; ++i)
        distinct += PerlinNoise(0.0f, 0.25f + static_cast<float>(i)) != 0.5f ? 1 : 0;
    EXPECT_GT(distinct, 10);
}

} // namespace
} // namespace Engine::Tests
