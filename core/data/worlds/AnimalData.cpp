#include "core/data/worlds/AnimalData.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Zoravel::Data
{
namespace
{

constexpr std::array<float, AnimalData::MaxLevels> MakeCurrencyGeneration()
{
    std::array<float, AnimalData::MaxLevels> rates{
        1.0f,    3.0f,     9.0f,     27.0f,    81.0f,     243.0f,    608.0f,    1519.0f,   3797.0f,
        9492.0f, 23730.0f, 47461.0f, 94922.0f, 189844.0f, 379688.0f, 759375.0f, 1518750.0f};
    // From level 18 on each level doubles the one before (exact in single precision).
    float rate = 3037500.0f;
    for (int level = 18; level <= AnimalData::MaxLevels; ++level, rate *= 2.0f)
        rates[static_cast<std::size_t>(level - 1)] = rate;
    return rates;
}

} // namespace

const std::array<float, AnimalData::MaxLevels> AnimalData::CurrencyGeneration = MakeCurrencyGeneration();

float AnimalData::CurrencyGeneratedPerSecond() const
{
    if (Level < 1 || Level > MaxLevels)
        throw std::out_of_range("No base heart rate for animal level " + std::to_string(Level));
    return CurrencyGeneration[static_cast<std::size_t>(Level - 1)] * CurrencyModifier;
}

float AnimalData::CurrencyCost() const
{
    if (FixedPrice)
        return FixedCurrencyCost;
    // As the engine's single-precision power: the float base and exponent raised in double and
    // rounded back to float before the multiplication.
    const float power =
        static_cast<float>(std::pow(static_cast<double>(2.7f), static_cast<double>(Level - 2)));
    return 4500.0f * power;
}

} // namespace Zoravel::Data
