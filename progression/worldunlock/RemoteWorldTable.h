#pragma once

#include "core/data/WorldId.h"

#include <optional>
#include <string_view>
#include <vector>

// The remote per-world texts of world unlocking: items joined by ",", each item's parts joined
// by ":", the first part a world's number.
namespace Zoravel::WorldUnlock::RemoteWorldTable
{

// The pieces of text between the separators, empty pieces included.
std::vector<std::string_view> Split(std::string_view text, char separator);

// A decimal 32-bit integer (white space around it and a sign allowed) that names a world.
std::optional<Game::WorldId> ParseWorldId(std::string_view text);

// The 32-bit integer of a price part, by the same rule.
std::optional<int> ParseInt32(std::string_view text);

} // namespace Zoravel::WorldUnlock::RemoteWorldTable
