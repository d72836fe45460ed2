#pragma once

#include "platform/runtime/Random.h"

namespace Engine
{

// Uniform random draws for the game's chance rules, injected (one per scene) so that tests can
// script them. The ranges are the engine's: floats include both ends, ints exclude the maximum.
class IRandomSource
{
public:
    virtual ~IRandomSource() = default;

    // [0, 1)
    virtual double NextDouble() = 0;
    // [min, max]; equal bounds answer the bound, reversed bounds are swapped.
    virtual float Range(float min, float max) = 0;
    // [min, max); equal bounds answer the bound, reversed bounds are swapped.
    virtual int Range(int min, int max) = 0;
};

// Draws from a Random, seeded from the operating system unless given a seed.
class RandomSource final : public IRandomSource
{
public:
    RandomSource() = default;
    explicit RandomSource(int seed) : random_(seed) {}

    double NextDouble() override { return random_.NextDouble(); }
    float Range(float min, float max) override { return random_.Range(min, max); }
    int Range(int min, int max) override { return random_.Range(min, max); }

private:
    Random random_;
};

} // namespace Engine
