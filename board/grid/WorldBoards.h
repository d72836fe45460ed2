#pragma once

#include "core/data/WorldId.h"

#include <optional>
#include <string_view>

namespace Zoravel::Game
{

// Where a world's board comes from in its main bundle: the grid template's name and the animal
// set's asset path. Worlds without a board have no entry.
struct WorldBoardAssets
{
    std::string_view GridTemplate;
    std::string_view AnimalSet;
};

std::optional<WorldBoardAssets> BoardAssetsOf(WorldId worldId);

} // namespace Zoravel::Game
