#include "platform/runtime/PerlinNoise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace Engine
{

namespace
{

// A fixed shuffle of 0..255, doubled so that corner look-ups never wrap.
constexpr std::array<std::uint8_t, 512> MakePermutation()
{
    std::array<std::uint8_t, 256> shuffled{};
    for (int i = 0; i < 256; ++i)
        shuffled[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    std::uint32_t state = 0x9E3779B9u;
    for (int i = 255; i > 0; --i)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const auto j = static_cast<std::size_t>(state % static_cast<std::uint32_t>(i + 1));
        const std::uint8_t kept = shuffled[static_cast<std::size_t>(i)];
        shuffled[static_cast<std::size_t>(i)] = shuffled[j];
        shuffled[j] = kept;
    }
    std::array<std::uint8_t, 512> doubled{};
    for (std::size_t i = 0; i < 512; ++i)
        doubled[i] = shuffled[i & 255];
    return doubled;
}

constexpr std::array<std::uint8_t, 512> Permutation = MakePermutation();

float Fade(float t)
{
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

// The dot product of the offset with one of eight gradients picked by the hash.
float Gradient(std::uint8_t hash, float x, float y)
{
    switch (hash & 7)
    {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
    }
}

} // namespace

float PerlinNoise(float x, float y)
{
    const float floorX = std::floor(x);
    const float floorY = std::floor(y);
    // The lattice repeats every 256 cells; the modulo keeps negative cells in the table.
    const auto cellX = static_cast<std::size_t>(static_cast<long long>(floorX) & 255);
    const auto cellY = static_cast<std::size_t>(static_cast<long long>(floorY) & 255);
    const float fx = x - floorX;
    const float fy = y - floorY;
    const float u = Fade(fx);
    const float v = Fade(fy);

    const std::size_t a = Permutation[cellX] + cellY;
    const std::size_t b = Permutation[cellX + 1] + cellY;
    const float bottom = Lerp(Gradient(Permutation[a], fx, fy), Gradient(Permutation[b], fx - 1.0f, fy), u);
    const float top =
        Lerp(Gradient(Permutation[a + 1], fx, fy - 1.0f), Gradient(Permutation[b + 1], fx - 1.0f, fy - 1.0f), u);
    // The raw value lies within about [-1, 1]; centre it on 0.5 and keep it in range.
    const float value = 0.5f + 0.5f * Lerp(bottom, top, v);
    return value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
}

} // namespace Engine
