#pragma once

#include <cstdint>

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
    double guess = x >= 1.0 ? x : 1.0;
    for (int i = 0; i < 60; ++i)
        guess = 0.5 * (guess + x / guess);
    return guess;
}

// 2 to the power y.
constexpr double Exp2(double y)
{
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

} // namespace Detail

// The eased share at progress t in [0, 1]. Every ease gives 0 at 0 and 1 at 1; back and elastic
// eases overshoot in between. overshoot only matters to the back eases.
constexpr float Evaluate(Ease ease, float progress, float overshoot = DefaultOvershoot)
{
    using namespace Detail;
    const double t = progress;
    const double s = overshoot;
    constexpr double elastic = 2.0 * Pi / 3.0;
    constexpr double elasticInOut = 2.0 * Pi / 4.5;
    double value = t;
    switch (ease)
    {
    case Ease::Linear:
        value = t;
        break;
    case Ease::InSine:
        value = 1.0 - Cos(t * Pi / 2.0);
        break;
    case Ease::OutSine:
        value = Sin(t * Pi / 2.0);
        break;
    case Ease::InOutSine:
        value = -(Cos(Pi * t) - 1.0) / 2.0;
        break;
    case Ease::InQuad:
    case Ease::InCubic:
    case Ease::InQuart:
    case Ease::InQuint:
        value = Power(t, 2 + (static_cast<int>(ease) - static_cast<int>(Ease::InQuad)) / 3);
        break;
    case Ease::OutQuad:
    case Ease::OutCubic:
    case Ease::OutQuart:
    case Ease::OutQuint:
        value = 1.0 - Power(1.0 - t, 2 + (static_cast<int>(ease) - static_cast<int>(Ease::OutQuad)) / 3);
        break;
    case Ease::InOutQuad:
    case Ease::InOutCubic:
    case Ease::InOutQuart:
    case Ease::InOutQuint:
    {
        const int n = 2 + (static_cast<int>(ease) - static_cast<int>(Ease::InOutQuad)) / 3;
        value = t < 0.5 ? Power(2.0, n - 1) * Power(t, n) : 1.0 - Power(-2.0 * t + 2.0, n) / 2.0;
        break;
    }
    case Ease::InExpo:
        value = t <= 0.0 ? 0.0 : Exp2(10.0 * t - 10.0);
        break;
    case Ease::OutExpo:
        value = t >= 1.0 ? 1.0 : 1.0 - Exp2(-10.0 * t);
        break;
    case Ease::InOutExpo:
        value = t <= 0.0   ? 0.0
                : t >= 1.0 ? 1.0
                : t < 0.5  ? Exp2(20.0 * t - 10.0) / 2.0
                           : (2.0 - Exp2(-20.0 * t + 10.0)) / 2.0;
        break;
    case Ease::InCirc:
        value = 1.0 - Sqrt(1.0 - t * t);
        break;
    case Ease::OutCirc:
        value = Sqrt(1.0 - (t - 1.0) * (t - 1.0));
        break;
    case Ease::InOutCirc:
        value = t < 0.5 ? (1.0 - Sqrt(1.0 - 4.0 * t * t)) / 2.0
                        : (Sqrt(1.0 - (-2.0 * t + 2.0) * (-2.0 * t + 2.0)) + 1.0) / 2.0;
        break;
    case Ease::InBack:
        value = t * t * ((s + 1.0) * t - s);
        break;
    case Ease::OutBack:
        value = 1.0 + (t - 1.0) * (t - 1.0) * ((s + 1.0) * (t - 1.0) + s);
        break;
    case Ease::InOutBack:
    {
        const double k = s * 1.525;
        value = t < 0.5 ? (2.0 * t) * (2.0 * t) * ((k + 1.0) * 2.0 * t - k) / 2.0
                        : ((2.0 * t - 2.0) * (2.0 * t - 2.0) * ((k + 1.0) * (t * 2.0 - 2.0) + k) + 2.0) / 2.0;
        break;
    }
    case Ease::InElastic:
        value = t <= 0.0 ? 0.0 : t >= 1.0 ? 1.0 : -Exp2(10.0 * t - 10.0) * Sin((t * 10.0 - 10.75) * elastic);
        break;
    case Ease::OutElastic:
        value = t <= 0.0 ? 0.0 : t >= 1.0 ? 1.0 : Exp2(-10.0 * t) * Sin((t * 10.0 - 0.75) * elastic) + 1.0;
        break;
    case Ease::InOutElastic:
        value = t <= 0.0   ? 0.0
                : t >= 1.0 ? 1.0
                : t < 0.5  ? -(Exp2(20.0 * t - 10.0) * Sin((20.0 * t - 11.125) * elasticInOut)) / 2.0
                           : Exp2(-20.0 * t + 10.0) * Sin((20.0 * t - 11.125) * elasticInOut) / 2.0 + 1.0;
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
    return static_cast<float>(value);
}

} // namespace Tweens
