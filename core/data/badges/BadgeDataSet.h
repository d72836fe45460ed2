#pragma once

#include "core/data/RequirementData.h"
#include "core/data/WorldId.h"
#include "core/data/badges/WorldBadge.h"
#include "platform/json/Describe.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Zoravel::Badge
{

// The badge of one world and type, with its tiers from the lowest to the highest.
struct WorldBadgeData
{
    struct TierEntry
    {
        BadgeTier Tier = BadgeTier::Tier1;
        std::string IconBackground; // sprite ids
        std::string IconForeground;
        Data::RequirementData Requirement;
    };

    Game::WorldId WorldId = Game::WorldId::World1;
    WorldBadgeType Type = WorldBadgeType::XPLevel;
    std::string NameToken;
    std::vector<TierEntry> Tiers;

    // The level at which the badge is complete: the largest requirement level of its tiers.
    int GetCompletedTarget() const
    {
        int target = 0;
        for (const TierEntry& tier : Tiers)
            target = std::max(target, tier.Requirement.Level);
        return target;
    }
};
KX_JSON_RECORD(WorldBadgeData::TierEntry, "Zoravel.Badge.WorldBadgeData+TierEntry", Tier, IconBackground,
               IconForeground, Requirement)
KX_JSON_RECORD(WorldBadgeData, "Zoravel.Badge.WorldBadgeData", WorldId, Type, NameToken, Tiers)

// The badges of every world, at most one entry per world and type.
struct BadgeDataSet
{
    std::vector<WorldBadgeData> WorldBadges;
};
KX_JSON_RECORD(BadgeDataSet, "Zoravel.Badge.BadgeDataSet", WorldBadges)

} // namespace Zoravel::Badge
