#include "core/data/AccessoryLookup.h"

#include "platform/runtime/Invariant.h"

namespace Zoravel::Game
{

std::string AccessoryLookup::ToKeyText(const AccessoryLookup& key)
{
    return Engine::EnumToString(key.WorldId) + "-" + Engine::Invariant::ToString(key.AnimalIndex);
}

bool AccessoryLookup::FromKeyText(std::string_view text, AccessoryLookup& key)
{
    // A text without a hyphen reads as index 0 rather than making the whole file unreadable.
    const std::size_t dash = text.find('-');
    const std::string_view first = text.substr(0, dash);
    std::string_view second = dash == std::string_view::npos ? std::string_view() : text.substr(dash + 1);
    second = second.substr(0, second.find('-'));
    key.WorldId = Engine::EnumParse<Game::WorldId>(first).value_or(Game::WorldId::World1);
    key.AnimalIndex = Engine::Invariant::TryParseInt32(second).value_or(0);
    return true;
}

} // namespace Zoravel::Game
