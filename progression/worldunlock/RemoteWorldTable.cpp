/*
 * Cuts remote texts into pieces and turns the pieces into numbers or worlds, answering nullopt for
 * text that doesn't parse.
 */
#include "progression/worldunlock/RemoteWorldTable.h"

#include "platform/runtime/Enum.h"
#include "platform/runtime/Invariant.h"

namespace Zoravel::WorldUnlock::RemoteWorldTable
{

// The pieces are views into text, which must outlive them. "1:25:5" gives "1", "25" and "5"; an
// empty text gives one empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;)
    {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
        {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::optional<Game::WorldId> ParseWorldId(std::string_view text)
{
    const auto number = Engine::Invariant::TryParseInt32(text);
    if (!number)
        return std::nullopt;
    const auto world = static_cast<Game::WorldId>(*number);
    // The cast accepts any number, so the name lookup is what rejects one without a world.
    if (!Engine::EnumName(world))
        return std::nullopt;
    return world;
}

std::optional<int> ParseInt32(std::string_view text)
{
    return Engine::Invariant::TryParseInt32(text);
}

} // namespace Zoravel::WorldUnlock::RemoteWorldTable
