/*
 * Turns four words of generator state into bounded ints, doubles and floats. Both constructors
 * spread one 64-bit seed over state_ through SplitMix. Draws then take their bits from NextBits,
 * and the bounded ones pass them through Below, which keeps every result equally likely. Since
 * each draw advances state_, adding or reordering calls changes all later values for a given seed.
 */
#include "platform/runtime/Random.h"

#include <random>
#include <stdexcept>
#include <utility>

namespace Engine
{

namespace
{
// Steps x by a fixed amount and returns a scrambled copy, so repeated calls on one variable give
// different words. The scrambling is one-to-one, so four calls cannot all return zero, a state
// xoshiro would never leave.
std::uint64_t SplitMix(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie in 1..63, because a shift by 64 is undefined.
constexpr std::uint64_t Rotl(std::uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}
} // namespace

Random::Random()
{
    std::random_device device;
    std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    for (auto& word : state_)
        word = SplitMix(seed);
}

Random::Random(int seed)
{
    // Going through int64 sign-extends the seed, so negative seeds are valid and distinct seeds
    // stay distinct.
    std::uint64_t x = static_cast<std::uint64_t>(static_cast<std::int64_t>(seed));
    for (auto& word : state_)
        word = SplitMix(x);
}

std::uint64_t Random::NextBits()
{
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

std::uint64_t Random::Below(std::uint64_t range)
{
    // Lemire's multiply-and-reject: unbiased without a division in the common case.
    unsigned __int128 product = static_cast<unsigned __int128>(NextBits()) * range;
    std::uint64_t low = static_cast<std::uint64_t>(product);
    if (low < range)
    {
        // The threshold equals 2^64 mod range, the surplus that would favour some results. For
        // range 5 it is 1, so only a low half of 0 is drawn again. It is always below range, which
        // is why the check above can skip the division.
        const std::uint64_t threshold = -range % range;
        while (low < threshold)
        {
            product = static_cast<unsigned __int128>(NextBits()) * range;
            low = static_cast<std::uint64_t>(product);
        }
    }
    return static_cast<std::uint64_t>(product >> 64);
}

int Random::Next()
{
    return static_cast<int>(Below(2147483647u));
}

int Random::Next(int maxValue)
{
    if (maxValue < 0)
        throw std::out_of_range("'maxValue' must be greater than or equal to zero.");
    return maxValue == 0 ? 0 : static_cast<int>(Below(static_cast<std::uint64_t>(maxValue)));
}

int Random::Next(int minValue, int maxValue)
{
    if (minValue > maxValue)
        throw std::out_of_range("'minValue' cannot be greater than maxValue.");
    if (minValue == maxValue)
        return minValue;
    // The span is taken in 64 bits because INT_MIN to INT_MAX gives 4294967295, which no int
    // holds.
    const auto range = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxValue) - minValue);
    return static_cast<int>(minValue + static_cast<std::int64_t>(Below(range)));
}

double Random::NextDouble()
{
    // The top 53 bits fill a double's precision exactly; the largest, 2^53 - 1, still scales to
    // less than 1.
    return static_cast<double>(NextBits() >> 11) * 0x1.0p-53;
}

float Random::Range(float min, float max)
{
    if (min > max)
        std::swap(min, max);
    // 24 random bits over [0, 2^24] so that both ends can come up.
    const float t = static_cast<float>(Below((1u << 24) + 1)) / static_cast<float>(1u << 24);
    const float value = min + (max - min) * t;
    // Rounding in the sum above can land just past max when t is at or near 1.
    return value > max ? max : value;
}

int Random::Range(int min, int max)
{
    if (min > max)
        std::swap(min, max);
    return Next(min, max);
}

} // namespace Engine
