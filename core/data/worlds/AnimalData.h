#pragma once

#include "core/data/worlds/AnimalAccessoryData.h"
#include "platform/json/Describe.h"

#include <array>
#include <string>

namespace Zoravel::Data
{

// The animal of one level of a world. Sprites are named by their id (the front end draws them).
// Level is rewritten by the animal set whenever it hands the animal out; CurrencyModifier is the
// only value the game changes at run time (the remote per-level earn rates).
struct AnimalData
{
    static constexpr int MaxLevels = 40;
    // Base hearts per second of one animal of levels 1 to 40.
    static const std::array<float, MaxLevels> CurrencyGeneration;

    std::string AnimalName;
    std::string Sprite;
    int Level = 0; // 1-based
    bool ShowInStore = true;
    float SpriteScalingFactor = 1.0f;
    bool FixedPrice = false;
    float FixedCurrencyCost = 100.0f;
    float CurrencyModifier = 1.0f;
    AnimalAccessoryData AccessoryData;

    // The base rate of the level times the modifier; std::out_of_range for a level outside 1..40
    // (an animal must have been handed out by its set first).
    float CurrencyGeneratedPerSecond() const;
    // The store's base price in hearts: the fixed price, or 4500 x 2.7^(Level - 2).
    float CurrencyCost() const;
};
KX_JSON_RECORD(AnimalData, "Zoravel.Data.AnimalData", AnimalName, Sprite, Level, ShowInStore,
               SpriteScalingFactor, FixedPrice, FixedCurrencyCost, CurrencyModifier, AccessoryData)

} // namespace Zoravel::Data
