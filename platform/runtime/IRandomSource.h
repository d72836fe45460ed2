#pragma once

#include "platform/runtime/Random.h"

namespace Engine
{

// Uniform random draws for the game's chance rules, injected so that tests can script them.
class IRandomSource
{
public:
    virtual ~IRandomSource() = default;

    // [0, 1)
    virtual double NextDouble() = 0;
};

// Draws from a Random, seeded from the operating system unless given a seed.
class RandomSource final : public IRandomSource
{
public:
    RandomSource() = default;
    explicit RandomSource(int seed) : random_(seed) {}

    double NextDouble() override { return random_.NextDouble(); }

private:
    Random random_;
};

} // namespace Engine
