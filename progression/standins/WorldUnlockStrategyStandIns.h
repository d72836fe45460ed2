#pragma once

#include "board/worldunlock/IWorldUnlockStrategy.h"

namespace Zoravel::WorldUnlock
{

// Stands in for one world-unlock rule until the rules land: it names its rule and nothing more.
// No world needs anything under it, nothing counts towards an unlock and it costs no gems; the
// rule holder activates none of these.
class WorldUnlockStrategyStandIn : public IWorldUnlockStrategy
{
public:
    WorldUnlockStrategyType UnlockType() const override { return type_; }
    const std::map<Game::WorldId, std::int64_t>& Requirements() const override { return requirements_; }
    void Activate() override {}
    void Deactivate() override {}
    void CompleteUnlock(const Commands::WorldUnlockSignal&) override {}
    void GetProgress(const Data::WorldData& world, std::int64_t& current, std::int64_t& max,
                     std::string& labelSuffix) override;
    bool IsUnlockInProgress(Game::WorldId) const override { return false; }
    int GetGemCost(const Data::WorldData&) override { return 0; }
    Data::RequirementData GetRequirementData(const Data::WorldData& world) const override;

protected:
    explicit WorldUnlockStrategyStandIn(WorldUnlockStrategyType type) : type_(type) {}

private:
    WorldUnlockStrategyType type_;
    std::map<Game::WorldId, std::int64_t> requirements_;
};

// The experience-level rule.
class ExperienceLevelUnlockStrategyStandIn final : public WorldUnlockStrategyStandIn
{
public:
    ExperienceLevelUnlockStrategyStandIn()
        : WorldUnlockStrategyStandIn(WorldUnlockStrategyType::ExperienceLevel)
    {
    }
};

// The merge-point rule.
class MergePointWorldUnlockStrategyStandIn final : public WorldUnlockStrategyStandIn
{
public:
    MergePointWorldUnlockStrategyStandIn() : WorldUnlockStrategyStandIn(WorldUnlockStrategyType::MergePoint)
    {
    }
};

} // namespace Zoravel::WorldUnlock
