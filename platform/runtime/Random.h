#pragma once

#include <cstdint>

namespace Engine
{

// A seeded pseudo-random generator (xoshiro256**). The same seed gives the same sequence on
// every machine; the default constructor seeds from the operating system. Not thread-safe:
// give each user its own.
class Random
{
public:
    Random();
    explicit Random(int seed);

    int Next();                           // [0, 2147483647)
    int Next(int maxValue);               // [0, maxValue); a negative bound throws std::out_of_range
    int Next(int minValue, int maxValue); // [minValue, maxValue); minValue > maxValue throws
    double NextDouble();                  // [0, 1)

    // The engine-style ranges: floats inclusive of both ends, ints exclusive of the maximum;
    // equal bounds answer the bound and reversed bounds are swapped.
    float Range(float min, float max);
    int Range(int min, int max);

private:
    std::uint64_t NextBits();
    // A uniform value in [0, range) for range >= 1.
    std::uint64_t Below(std::uint64_t range);

    std::uint64_t state_[4];
};

} // namespace Engine
