#pragma once

#include "core/data/WorldId.h"
#include "core/data/WorldUnlockStrategyType.h"

#include <cstdint>
#include <map>
#include <string>

namespace Zoravel::Data
{
struct RequirementData;
struct WorldData;
} // namespace Zoravel::Data

namespace Zoravel::Commands
{
struct WorldUnlockSignal;
}

namespace Zoravel::WorldUnlock
{

// One rule by which further worlds unlock; exactly one is active at a time.
class IWorldUnlockStrategy
{
public:
    virtual ~IWorldUnlockStrategy() = default;

    virtual WorldUnlockStrategyType UnlockType() const = 0;
    // What each world needs under this rule.
    virtual const std::map<Game::WorldId, std::int64_t>& Requirements() const = 0;
    // Starts checking, running the checks once at once.
    virtual void Activate() = 0;
    // Stops checking; harmless on a rule never activated.
    virtual void Deactivate() = 0;
    virtual void CompleteUnlock(const Commands::WorldUnlockSignal& signal) = 0;
    virtual void GetProgress(const Data::WorldData& world, std::int64_t& current, std::int64_t& max,
                             std::string& labelSuffix) = 0;
    virtual bool IsUnlockInProgress(Game::WorldId worldId) const = 0;
    // The early-unlock price in gems; 0 when none is known.
    virtual int GetGemCost(const Data::WorldData& world) = 0;
    virtual Data::RequirementData GetRequirementData(const Data::WorldData& world) const = 0;
};

} // namespace Zoravel::WorldUnlock
