/*
 * Lets callers look up, by world, a pair of gem prices that can be compared and hashed as one
 * value.
 */
#pragma once

#include "core/data/WorldId.h"

namespace Zoravel::WorldUnlock
{

// WorldUnlockGemCostCalculator as the world selector reads it: each world's gem prices.
class IWorldUnlockGemCostCalculator
{
public:
    struct GemCostEntry
    {
        int InitialPrice = 0;
        int LowestPrice = 0;

        bool operator==(const GemCostEntry&) const = default;
        int Hash() const
        {
            // Unsigned arithmetic makes large products wrap; prices 100 and 50 give 39700 ^ 50 =
            // 39718.
            return static_cast<int>(static_cast<unsigned>(InitialPrice) * 397u ^
                                    static_cast<unsigned>(LowestPrice));
        }
    };

    virtual ~IWorldUnlockGemCostCalculator() = default;

    virtual const GemCostEntry& GetGemCostEntry(Game::WorldId worldId) const = 0;
};

} // namespace Zoravel::WorldUnlock
