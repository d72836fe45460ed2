/*
 * Turns a tween's linear progress into the share of the change to show, by one of the Ease curves.
 * Evaluate is the entry point: it hands the curve to EaseWith, with SeriesMaths in constant
 * evaluation and RuntimeMaths otherwise. EaseWith holds the formulas once, so both paths share
 * them and differ just in sin, cos, sqrt and 2 to a power. Progress is not clamped here, so
 * callers must keep it within 0 to 1.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

namespace Tweens
{

// How a tween's progress (0 at the start, 1 at the end) turns into the share of the change shown.
enum class Ease : std::uint8_t
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease DefaultEase = Ease::InOutCubic;
// How far the back eases swing past their ends.
inline constexpr float DefaultOvershoot = 1.70158f;

namespace Detail
{

// Small constexpr maths for the eases (the standard library's is not constexpr).
inline constexpr double Pi = 3.14159265358979323846;

constexpr double Sin(double x)
{
    // Into [-pi, pi], then [-pi/2, pi/2], where the series converges quickly.
    const double turns = x / (2.0 * Pi);
    // Adding half a turn before the cast, which truncates, rounds to the nearest turn: for x = 12,
    // 1.91 turns become 2 and x becomes -0.566.
    const auto whole = static_cast<double>(static_cast<std::int64_t>(turns + (turns >= 0.0 ? 0.5 : -0.5)));
    x -= whole * 2.0 * Pi;
    if (x > Pi / 2.0)
        x = Pi - x;
    else if (x < -Pi / 2.0)
        x = -Pi - x;
    const double x2 = x * x;
    double term = x;
    double sum = x;
    for (int n = 1; n < 10; ++n)
    {
        // Builds a term from the one before, so no factorial is computed: n = 1 gives -x^3/6. Nine
        // steps reach x^19; the first term left out is below 1e-15 at pi/2.
        term *= -x2 / static_cast<double>((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

constexpr double Cos(double x)
{
    return Sin(x + Pi / 2.0);
}

constexpr double Sqrt(double x)
{
    if (x <= 0.0)
        return 0.0;
    // Starts at or above the root, from where Newton's steps come down to it: 0.75 goes 1, 0.875,
    // 0.86607, 0.8660254.
    double guess = x >= 1.0 ? x : 1.0;
    for (int i = 0; i < 60; ++i)
        guess = 0.5 * (guess + x / guess);
    return guess;
}

// 2 to the power y.
constexpr double Exp2(double y)
{
    // The cast truncates towards zero, so negative fractions need one step down: -2.5 gives -3 and
    // a rest of 0.5. The series then works out 1.41421, and three halvings make it 0.17678.
    auto whole = static_cast<std::int64_t>(y);
    if (static_cast<double>(whole) > y)
        --whole;
    const double fraction = (y - static_cast<double>(whole)) * 0.69314718055994530942;
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n < 20; ++n)
    {
        term *= fraction / static_cast<double>(n);
        sum += term;
    }
    for (; whole > 0; --whole)
        sum *= 2.0;
    for (; whole < 0; ++whole)
        sum *= 0.5;
    return sum;
}

// Four parabolas that meet at 1, with low points at 0, 0.75, 0.9375 and 0.984375. As n is d
// squared, the first reaches 1 at t = 1/d. For t = 0.5 the second applies: 0.5 - 1.5/2.75 =
// -0.04545, which gives 0.015625 + 0.75 = 0.765625.
constexpr double OutBounce(double t)
{
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d)
        return n * t * t;
    if (t < 2.0 / d)
    {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d)
    {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

constexpr double Power(double t, int n)
{
    double result = 1.0;
    for (int i = 0; i < n; ++i)
        result *= t;
    return result;
}

// The in-out curve of t to the n: the in curve up to the middle, the out curve after it.
constexpr double InOutPower(double t, int n)
{
    // The factors make both halves give 0.5 at the middle. For n = 3, t = 0.25 gives 4 * 0.015625
    // = 0.0625 and t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
    return t < 0.5 ? Power(2.0, n - 1) * Power(t, n) : 1.0 - Power(-2.0 * t + 2.0, n) / 2.0;
}

// The maths of the eases: the series above where the compiler evaluates them, the standard
// library's (much faster) at run time.
struct SeriesMaths
{
    static constexpr double Sin(double x) { return Detail::Sin(x); }
    static constexpr double Cos(double x) { return Detail::Cos(x); }
    static constexpr double Sqrt(double x) { return Detail::Sqrt(x); }
    static constexpr double Exp2(double x) { return Detail::Exp2(x); }
};
struct RuntimeMaths
{
    static double Sin(double x) { return std::sin(x); }
    static double Cos(double x) { return std::cos(x); }
    static double Sqrt(double x) { return x <= 0.0 ? 0.0 : std::sqrt(x); }
    static double Exp2(double x) { return std::exp2(x); }
};

template <class M>
constexpr double EaseWith(Ease ease, double t, double s)
{
    // Multiplied by 10t, this gives a full swing per 0.3 of progress; elasticInOut with 20t gives
    // one per 0.225.
    constexpr double elastic = 2.0 * Pi / 3.0;
    constexpr double elasticInOut = 2.0 * Pi / 4.5;
    // A value outside the enum matches no case and stays linear.
    double value = t;
    switch (ease)
    {
    case Ease::Linear:
        value = t;
        break;
    case Ease::InSine:
        value = 1.0 - M::Cos(t * Pi / 2.0);
        break;
    case Ease::OutSine:
        value = M::Sin(t * Pi / 2.0);
        break;
    case Ease::InOutSine:
        value = -(M::Cos(Pi * t) - 1.0) / 2.0;
        break;
    // Each power written out, so that the run-time curves multiply without a loop.
    case Ease::InQuad:
        value = Power(t, 2);
        break;
    case Ease::InCubic:
        value = Power(t, 3);
        break;
    case Ease::InQuart:
        value = Power(t, 4);
        break;
    case Ease::InQuint:
        value = Power(t, 5);
        break;
    case Ease::OutQuad:
        value = 1.0 - Power(1.0 - t, 2);
        break;
    case Ease::OutCubic:
        value = 1.0 - Power(1.0 - t, 3);
        break;
    case Ease::OutQuart:
        value = 1.0 - Power(1.0 - t, 4);
        break;
    case Ease::OutQuint:
        value = 1.0 - Power(1.0 - t, 5);
        break;
    case Ease::InOutQuad:
        value = InOutPower(t, 2);
        break;
    case Ease::InOutCubic:
        value = InOutPower(t, 3);
        break;
    case Ease::InOutQuart:
        value = InOutPower(t, 4);
        break;
    case Ease::InOutQuint:
        value = InOutPower(t, 5);
        break;
    case Ease::InExpo:
        // The formula alone starts at 2^-10, not 0, so the end is set by hand; the other expo and
        // elastic eases pin their ends likewise.
        value = t <= 0.0 ? 0.0 : M::Exp2(10.0 * t - 10.0);
        break;
    case Ease::OutExpo:
        value = t >= 1.0 ? 1.0 : 1.0 - M::Exp2(-10.0 * t);
        break;
    case Ease::InOutExpo:
        value = t <= 0.0   ? 0.0
                : t >= 1.0 ? 1.0
                : t < 0.5  ? M::Exp2(20.0 * t - 10.0) / 2.0
                           : (2.0 - M::Exp2(-20.0 * t + 10.0)) / 2.0;
        break;
    case Ease::InCirc:
        value = 1.0 - M::Sqrt(1.0 - t * t);
        break;
    case Ease::OutCirc:
        value = M::Sqrt(1.0 - (t - 1.0) * (t - 1.0));
        break;
    case Ease::InOutCirc:
        value = t < 0.5 ? (1.0 - M::Sqrt(1.0 - 4.0 * t * t)) / 2.0
                        : (M::Sqrt(1.0 - (-2.0 * t + 2.0) * (-2.0 * t + 2.0)) + 1.0) / 2.0;
        break;
    case Ease::InBack:
        // Dips below 0 while (s + 1) * t is less than s: at t = 0.5 with the default, 0.25 *
        // (1.35079 - 1.70158) = -0.0877.
        value = t * t * ((s + 1.0) * t - s);
        break;
    case Ease::OutBack:
        value = 1.0 + (t - 1.0) * (t - 1.0) * ((s + 1.0) * (t - 1.0) + s);
        break;
    case Ease::InOutBack:
    {
        // Each half is drawn at half height, so s is raised: the default becomes 2.595, whose dip
        // of about 0.2 halves to the 0.1 of InBack.
        const double k = s * 1.525;
        value = t < 0.5 ? (2.0 * t) * (2.0 * t) * ((k + 1.0) * 2.0 * t - k) / 2.0
                        : ((2.0 * t - 2.0) * (2.0 * t - 2.0) * ((k + 1.0) * (t * 2.0 - 2.0) + k) + 2.0) / 2.0;
        break;
    }
    case Ease::InElastic:
        value = t <= 0.0   ? 0.0
                : t >= 1.0 ? 1.0
                           : -M::Exp2(10.0 * t - 10.0) * M::Sin((t * 10.0 - 10.75) * elastic);
        break;
    case Ease::OutElastic:
        value = t <= 0.0   ? 0.0
                : t >= 1.0 ? 1.0
                           : M::Exp2(-10.0 * t) * M::Sin((t * 10.0 - 0.75) * elastic) + 1.0;
        break;
    case Ease::InOutElastic:
        value = t <= 0.0   ? 0.0
                : t >= 1.0 ? 1.0
                : t < 0.5
                    ? -(M::Exp2(20.0 * t - 10.0) * M::Sin((20.0 * t - 11.125) * elasticInOut)) / 2.0
                    : M::Exp2(-20.0 * t + 10.0) * M::Sin((20.0 * t - 11.125) * elasticInOut) / 2.0 + 1.0;
        break;
    case Ease::InBounce:
        value = 1.0 - OutBounce(1.0 - t);
        break;
    case Ease::OutBounce:
        value = OutBounce(t);
        break;
    case Ease::InOutBounce:
        value = t < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0;
        break;
    }
    return value;
}

} // namespace Detail

// The eased share at progress t in [0, 1]. Every ease gives 0 at 0 and 1 at 1; back and elastic
// eases overshoot in between. overshoot only matters to the back eases.
constexpr float Evaluate(Ease ease, float progress, float overshoot = DefaultOvershoot)
{
    // Must stay a plain if: under if constexpr the test would be true in run-time calls too, and
    // RuntimeMaths would go unused.
    if (std::is_constant_evaluated())
        return static_cast<float>(Detail::EaseWith<Detail::SeriesMaths>(ease, progress, overshoot));
    return static_cast<float>(Detail::EaseWith<Detail::RuntimeMaths>(ease, progress, overshoot));
}

} // namespace Tweens
