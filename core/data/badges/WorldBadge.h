#pragma once

#include "core/data/WorldId.h"
#include "platform/json/Describe.h"
#include "platform/runtime/Enum.h"

namespace Zoravel::Badge
{

enum class WorldBadgeType
{
    XPLevel = 0,            // the experience level reached in a world
    CrittersDiscovered = 1, // the animals discovered in a world
};
KX_ENUM(WorldBadgeType, "Zoravel.Badge.WorldBadgeType", XPLevel, CrittersDiscovered)

enum class BadgeTier
{
    Tier1 = 0,
    Tier2 = 1,
    Tier3 = 2,
    Tier4 = 3,
    Tier5 = 4,
};
KX_ENUM(BadgeTier, "Zoravel.Badge.BadgeTier", Tier1, Tier2, Tier3, Tier4, Tier5)

// One earned badge, kept in the global record.
struct WorldBadge
{
    Game::WorldId WorldId = Game::WorldId::World1;
    WorldBadgeType Type = WorldBadgeType::XPLevel;
    BadgeTier Tier = BadgeTier::Tier1;

    bool operator==(const WorldBadge&) const = default;
};
KX_JSON_RECORD(WorldBadge, "Zoravel.Badge.WorldBadge", WorldId, Type, Tier)

} // namespace Zoravel::Badge
