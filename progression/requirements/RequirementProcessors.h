#pragma once

#include "platform/di/Deps.h"
#include "progression/requirements/RequirementProcessor.h"

#include <vector>

// The six requirement processors, one per judged RequirementType; the table of what each asks
// is in the .cpp beside them.
namespace Zoravel::Requirements
{

using ProcessorDeps =
    Di::Deps<Kestrix::SaveData::ISaveManager&, Kestrix::Localization::ILocalizedTextProvider&>;

// The current world is the requirement's world and its highest animal reaches the level (no
// any-world case).
class AnimalLevelRequirement final : public RequirementProcessor
{
public:
    using Inject = ProcessorDeps;
    using RequirementProcessor::IsSatisfied;
    using RequirementProcessor::RequirementProcessor;
    Data::RequirementType HandlesType() const override { return Data::RequirementType::AnimalLevel; }
    bool IsSatisfied(Data::AccessoryId id, const Data::RequirementData& data) const override;
    std::string GetDescription(const Data::RequirementData& data) const override;
};

// The current world's experience level reaches the level; None matches every world.
class XpLevelRequirement final : public RequirementProcessor
{
public:
    using Inject = ProcessorDeps;
    using RequirementProcessor::IsSatisfied;
    using RequirementProcessor::RequirementProcessor;
    Data::RequirementType HandlesType() const override { return Data::RequirementType::XpLevel; }
    bool IsSatisfied(Data::AccessoryId id, const Data::RequirementData& data) const override;
    std::string GetDescription(const Data::RequirementData& data) const override;
};

// Prestige does not exist in this game: never met.
class PrestigeLevelRequirement final : public RequirementProcessor
{
public:
    using Inject = ProcessorDeps;
    using RequirementProcessor::IsSatisfied;
    using RequirementProcessor::RequirementProcessor;
    Data::RequirementType HandlesType() const override { return Data::RequirementType::PrestigeLevel; }
    bool IsSatisfied(Data::AccessoryId, const Data::RequirementData&) const override { return false; }
    std::string GetDescription(const Data::RequirementData& data) const override;
};

// The player owns at least one copy of the accessory.
class PurchaseRequirementProcessor final : public RequirementProcessor
{
public:
    using Inject = ProcessorDeps;
    using RequirementProcessor::IsSatisfied;
    using RequirementProcessor::RequirementProcessor;
    Data::RequirementType HandlesType() const override { return Data::RequirementType::PurchaseUnlock; }
    bool IsSatisfied(Data::AccessoryId id, const Data::RequirementData& data) const override;
    std::string GetDescription(const Data::RequirementData&) const override { return {}; }
};

// Every listed world is unlocked (an empty list is met).
class WorldUnlockRequirement final : public RequirementProcessor
{
public:
    using Inject = ProcessorDeps;
    using RequirementProcessor::IsSatisfied;
    using RequirementProcessor::RequirementProcessor;
    Data::RequirementType HandlesType() const override { return Data::RequirementType::WorldUnlock; }
    bool IsSatisfied(Data::AccessoryId id, const Data::RequirementData& data) const override;
    // Names the first listed world still locked, World1 when there is none (so users show it
    // only while the requirement is unmet).
    std::string GetDescription(const Data::RequirementData& data) const override;
    // The listed worlds not unlocked yet, in list order.
    std::vector<Game::WorldId> GetLockedWorlds(const Data::RequirementData& data) const;
};

// Always met.
class NoRequirementProcessor final : public RequirementProcessor
{
public:
    using Inject = ProcessorDeps;
    using RequirementProcessor::IsSatisfied;
    using RequirementProcessor::RequirementProcessor;
    Data::RequirementType HandlesType() const override { return Data::RequirementType::None; }
    bool IsSatisfied(Data::AccessoryId, const Data::RequirementData&) const override { return true; }
    std::string GetDescription(const Data::RequirementData&) const override { return {}; }
};

} // namespace Zoravel::Requirements
