/*
 * Answers per-world questions from the authored list. The getters all go through GetData, so they
 * agree on which entry counts when a world is listed twice, and each turns a missing world into
 * its own kind of nothing.
 */
#include "core/data/worlds/WorldSet.h"

namespace Zoravel::Data
{

// The pointer refers into Worlds and is good only while that vector is neither changed nor
// destroyed; the string getters return copies instead.
const WorldData* WorldSet::GetData(Game::WorldId worldId) const
{
    for (const WorldData& world : Worlds)
        if (world.WorldId == worldId)
            return &world;
    return nullptr;
}

std::string WorldSet::GetWorldIcon(Game::WorldId worldId) const
{
    const WorldData* world = GetData(worldId);
    // The icon is the entry's Door sprite id, which may itself be empty.
    return world != nullptr ? world->Door : std::string();
}

std::string WorldSet::GetShareLogo(Game::WorldId worldId) const
{
    const WorldData* world = GetData(worldId);
    return world != nullptr ? world->ShareLogo : std::string();
}

std::string WorldSet::GetNameToken(Game::WorldId worldId) const
{
    const WorldData* world = GetData(worldId);
    return world != nullptr ? world->NameToken : std::string();
}

std::string WorldSet::GetButterflyAnimation(Game::WorldId worldId) const
{
    const WorldData* world = GetData(worldId);
    return world != nullptr ? world->ButterflyAnimation : std::string();
}

std::optional<Engine::Color> WorldSet::GetUnlockBackgroundColor(Game::WorldId worldId) const
{
    const WorldData* world = GetData(worldId);
    return world != nullptr ? std::optional(world->UnlockBackgroundColor) : std::nullopt;
}

std::optional<Engine::Color> WorldSet::GetButterflySparkleColor(Game::WorldId worldId) const
{
    const WorldData* world = GetData(worldId);
    return world != nullptr ? std::optional(world->ButterflySparkleColor) : std::nullopt;
}

float WorldSet::GetSplashTimelineStart(Game::WorldId worldId) const
{
    const WorldData* world = GetData(worldId);
    // An entry without an authored start also gives 0, so callers cannot tell it from a missing
    // world.
    return world != nullptr ? world->SplashTimelineStart : 0.0f;
}

} // namespace Zoravel::Data
