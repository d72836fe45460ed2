#pragma once

#include "core/data/worlds/WorldData.h"
#include "platform/json/Describe.h"

#include <optional>
#include <string>
#include <vector>

namespace Zoravel::Data
{

// Every world the game can offer, in the authored order that the selector and the unlock rules
// walk. Look-ups take the first entry of the world.
struct WorldSet
{
    std::vector<WorldData> Worlds;

    // Null for a world the set lacks.
    const WorldData* GetData(Game::WorldId worldId) const;
    // Empty for a world the set lacks.
    std::string GetWorldIcon(Game::WorldId worldId) const;
    std::string GetShareLogo(Game::WorldId worldId) const;
    std::string GetNameToken(Game::WorldId worldId) const;
    std::string GetButterflyAnimation(Game::WorldId worldId) const;
    // No value (not black) for a world the set lacks.
    std::optional<Engine::Color> GetUnlockBackgroundColor(Game::WorldId worldId) const;
    std::optional<Engine::Color> GetButterflySparkleColor(Game::WorldId worldId) const;
    // 0 for a world the set lacks.
    float GetSplashTimelineStart(Game::WorldId worldId) const;
};
KX_JSON_RECORD(WorldSet, "Zoravel.Data.WorldSet", Worlds)

} // namespace Zoravel::Data
