/*
 * Checks the ease curves against hand-worked midpoints, and the two sets of maths against each
 * other. The cases table drives the test of ends and midpoints and also sets how many eases the
 * compiler tabulates for the last test. Evaluate takes the series in constant expressions and the
 * standard library elsewhere, so both paths need tests of their own.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>

namespace Tweens
{
namespace
{

// As constant expressions these go through the series, and fail the build rather than a test run.
static_assert(Evaluate(Ease::InOutCubic, 0.5f) == 0.5f);
static_assert(Evaluate(Ease::OutQuad, 1.0f) == 1.0f);
static_assert(DefaultEase == Ease::InOutCubic);

struct EaseCase
{
    Ease ease;
    float midpoint;
};

// Midpoints worked out by hand from the curves' closed forms.
constexpr EaseCase cases[] = {
    {Ease::Linear, 0.5f},       {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
    {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
    {Ease::InOutCirc, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

// Holds while InOutBounce is the last enumerator; it compares counts, not which eases are listed.
static_assert(std::size(cases) == static_cast<std::size_t>(Ease::InOutBounce) + 1, "every ease has a case");

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndPassesItsMidpoint)
{
    for (const EaseCase& c : cases)
    {
        // Names the failing case by its place in the enum.
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.midpoint, 1e-5f);
    }
}

TEST(EaseTest, OvershootSetsHowFarBackEasesSwing)
{
    // Out-back peaks past 1 by more with a larger overshoot, and not at all with none.
    float peakSmall = 0.0f;
    float peakLarge = 0.0f;
    float peakNone = 0.0f;
    for (int i = 0; i <= 100; ++i)
    {
        const float t = static_cast<float>(i) / 100.0f;
        peakSmall = std::max(peakSmall, Evaluate(Ease::OutBack, t, 0.4f));
        peakLarge = std::max(peakLarge, Evaluate(Ease::OutBack, t));
        // Without overshoot the curve is 1 + (t - 1)^3, which climbs to 1 and no further.
        peakNone = std::max(peakNone, Evaluate(Ease::OutBack, t, 0.0f));
    }
    EXPECT_GT(peakSmall, 1.0f);
    EXPECT_GT(peakLarge, peakSmall + 0.05f);
    EXPECT_NEAR(peakNone, 1.0f, 1e-6f);
}

TEST(EaseTest, ConstexprMathsMatchesTheLibrary)
{
    // -7 and 12 lie more than a turn out, and -2.5, 1.9 and 3.1 beyond pi/2, so both reductions in
    // Sin are used.
    for (double x : {-7.0, -2.5, -0.3, 0.0, 0.7, 1.9, 3.1, 12.0})
    {
        EXPECT_NEAR(Detail::Sin(x), std::sin(x), 1e-9);
        // The tolerance grows with the result, as 2^12 is 4096.
        EXPECT_NEAR(Detail::Exp2(x), std::exp2(x), 1e-9 * std::exp2(x));
    }
    EXPECT_NEAR(Detail::Sqrt(0.75), std::sqrt(0.75), 1e-12);
}

// Each ease at eleven points, worked out by the compiler with the series.
constexpr auto CompileTimeCurves()
{
    std::array<std::array<float, 11>, std::size(cases)> curves{};
    for (std::size_t e = 0; e < curves.size(); ++e)
        for (std::size_t k = 0; k < 11; ++k)
            curves[e][k] = Evaluate(static_cast<Ease>(e), static_cast<float>(k) / 10.0f);
    return curves;
}
// constexpr forces evaluation by the compiler, which makes Evaluate choose the series.
constexpr auto compileTimeCurves = CompileTimeCurves();

TEST(EaseTest, RunTimeEasesMatchTheCompileTimeOnes)
{
    // The frame uses the library's maths and constant tables use the series: the same curves.
    for (std::size_t e = 0; e < compileTimeCurves.size(); ++e)
        for (std::size_t k = 0; k < 11; ++k)
        {
            SCOPED_TRACE(testing::Message() << "ease " << e << " at " << k / 10.0);
            // volatile keeps the compiler from working out the call in advance.
            volatile float t = static_cast<float>(k) / 10.0f; // evaluated at run time
            EXPECT_NEAR(Evaluate(static_cast<Ease>(e), t), compileTimeCurves[e][k], 1e-6f);
        }
}

} // namespace
} // namespace Tweens
