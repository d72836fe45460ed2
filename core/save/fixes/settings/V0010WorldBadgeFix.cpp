#include "core/save/fixes/settings/V0010WorldBadgeFix.h"

#include "core/data/badges/BadgeDataSet.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/fixes/settings/Utils.h"

#include <algorithm>

namespace Zoravel::SaveData::PlayerSettingsFix
{

namespace
{
// The highest tier of the world's badge of that type whose level the given level reaches.
void Award(const Badge::BadgeDataSet& badges, Kestrix::SaveData::IPlayerSettings& data, int level,
           Badge::WorldBadgeType type, Game::WorldId world)
{
    const auto definition = std::find_if(badges.WorldBadges.begin(), badges.WorldBadges.end(),
                                         [&](const Badge::WorldBadgeData& badge)
                                         { return badge.Type == type && badge.WorldId == world; });
    if (definition == badges.WorldBadges.end())
        return;
    const auto tier = std::find_if(definition->Tiers.rbegin(), definition->Tiers.rend(),
                                   [&](const Badge::WorldBadgeData::TierEntry& entry)
                                   { return entry.Requirement.Level <= level; });
    if (tier == definition->Tiers.rend())
        return;
    // The list holds at most one badge per world and type: one already held rises to the tier
    // the world has reached, and a higher one stays.
    const auto held = std::find_if(data.WorldBadges.begin(), data.WorldBadges.end(),
                                   [&](const Badge::WorldBadge& badge)
                                   { return badge.WorldId == world && badge.Type == type; });
    if (held == data.WorldBadges.end())
        data.WorldBadges.push_back({world, type, tier->Tier});
    else
        held->Tier = std::max(held->Tier, tier->Tier);
}
} // namespace

V0010WorldBadgeFix::V0010WorldBadgeFix(Kestrix::Util::IFileIO& fileIO, const Badge::BadgeDataSet& badges)
    : fileIO_(fileIO), badges_(badges)
{
}

void V0010WorldBadgeFix::Apply(Kestrix::SaveData::IPlayerSettings& data)
{
    const auto worlds = data.UnlockedWorlds;
    for (const Game::WorldId world : worlds)
    {
        const auto record = Utils::LoadPlayerData(fileIO_, static_cast<int>(world));
        if (!record)
            continue;
        Award(badges_, data, record->MaxUnlockLevel + 1, Badge::WorldBadgeType::CrittersDiscovered, world);
        Award(badges_, data, record->ExperienceLevel, Badge::WorldBadgeType::XPLevel, world);
    }
}

} // namespace Zoravel::SaveData::PlayerSettingsFix
