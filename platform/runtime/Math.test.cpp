/*
 * Pins down Math::Round for double and float, with and without a count of decimals, and then the
 * Mathf helpers. The rounding tests set the default mode, halves to even, against
 * MidpointRounding::AwayFromZero. Expected values follow what a literal really holds in binary, so
 * some decimals that look like halves are not.
 */
#include "platform/runtime/Math.h"

#include "platform/runtime/Mathf.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Engine
{
namespace
{

TEST(Math, RoundsHalvesToEvenOrAwayFromZero)
{
    struct Case
    {
        double value;
        double toEven;
        double awayFromZero;
    };
    const Case cases[] = {
        {2.5, 2, 3},      {3.5, 4, 4},       {-2.5, -2, -3}, {0.5, 0, 1},
        {-0.5, -0.0, -1}, {1.4999999, 1, 1}, {2.6, 3, 3},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Math::Round(c.value), c.toEven) << c.value;
        EXPECT_EQ(Math::Round(c.value, MidpointRounding::AwayFromZero), c.awayFromZero) << c.value;
        // 1.4999999 narrows to the float just below 1.5, not to 1.5 itself, so the float overloads
        // must still give 1.
        EXPECT_EQ(Math::Round(static_cast<float>(c.value)), static_cast<float>(c.toEven)) << c.value;
        EXPECT_EQ(Math::Round(static_cast<float>(c.value), MidpointRounding::AwayFromZero),
                  static_cast<float>(c.awayFromZero))
            << c.value;
    }
}

TEST(Math, RoundsToDecimals)
{
    // 1.25 is exact in binary and scales to a true half, 12.5, so the modes part: 12 is even, 13
    // is away from zero.
    EXPECT_DOUBLE_EQ(Math::Round(1.25, 1), 1.2);
    EXPECT_DOUBLE_EQ(Math::Round(1.25, 1, MidpointRounding::AwayFromZero), 1.3);
    EXPECT_DOUBLE_EQ(Math::Round(-1.25, 1, MidpointRounding::AwayFromZero), -1.3);
    EXPECT_DOUBLE_EQ(Math::Round(2.345, 2), 2.35); // 2.345 * 100 lands just above the half
    EXPECT_DOUBLE_EQ(Math::Round(1.005, 2, MidpointRounding::AwayFromZero), 1.0); // and this just below
    EXPECT_FLOAT_EQ(Math::Round(0.125f, 2), 0.12f);
    EXPECT_FLOAT_EQ(Math::Round(0.125f, 2, MidpointRounding::AwayFromZero), 0.13f);
    // Doubles of this size lie 16 apart, so adding 64 gives a distinct value that must come back
    // unchanged.
    EXPECT_EQ(Math::Round(1e17 + 64, 3), 1e17 + 64); // too large to carry a fraction
    EXPECT_THROW(Math::Round(1.0, 16), std::out_of_range);
    EXPECT_THROW(Math::Round(1.0f, 7), std::out_of_range);
    EXPECT_THROW(Math::Round(1.0, -1), std::out_of_range);
}

TEST(Mathf, Helpers)
{
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    // -2.5 lies between -3 and -2, and -2 is the even one.
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
    // A parameter of 2 is clamped to 1 and stops at 20, while the unclamped form runs on to 10 +
    // 10 * 2 = 30.
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
}

} // namespace
} // namespace Engine
