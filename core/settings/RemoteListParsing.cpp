/*
 * Turns comma-separated setting texts into world lists, whole numbers and wait intervals. Split
 * cuts a text into pieces for the other functions, which differ in how they take an unreadable
 * one: TryParseIntegers gives up the whole list, ParseWorldIds skips the piece and
 * ButterflyWaveInterval throws. No state is kept between calls, and the current time comes from
 * the caller.
 */
#include "core/settings/RemoteListParsing.h"

#include "platform/engine/Debug.h"
#include "platform/json/ValueText.h"
#include "platform/runtime/Enum.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Invariant.h"

#include <algorithm>
#include <stdexcept>

namespace Kestrix::Util::RemoteLists
{

using Zoravel::Game::WorldId;

// The pieces are views into text, so its characters must outlive them. There is at least one
// piece: "1,,2" gives three, the middle one empty.
std::vector<std::string_view> Split(std::string_view text)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos)
        {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

std::optional<std::vector<std::int32_t>> TryParseIntegers(std::string_view text)
{
    std::vector<std::int32_t> values;
    for (std::string_view piece : Split(text))
    {
        const std::optional<std::int32_t> value = Engine::Invariant::TryParseInt32(piece);
        if (!value)
            return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

std::vector<WorldId> ParseWorldIds(std::string_view text, std::string_view activeEventWorld,
                                   std::string_view eventEndDate, Engine::DateTime now)
{
    std::vector<WorldId> worlds;
    // Leaves before the end date is read, so an empty list logs nothing about it.
    if (text.empty())
        return worlds;
    for (std::string_view piece : Split(text))
        if (auto world = Engine::EnumParse<WorldId>(piece))
            worlds.push_back(*world);

    if (activeEventWorld.empty() || eventEndDate.empty())
        return worlds;
    std::optional<Engine::DateTime> end = Json::ParseDate(eventEndDate);
    if (!end)
    {
        Engine::Debug::LogError(Engine::Format(
            "EventEndDate '{0}' is not an ISO 8601 date; the event world stays in the list", eventEndDate));
        return worlds;
    }
    // The comparison below is on the local clock, so now must be local time too.
    if (end->Kind() == Engine::DateTimeKind::Utc)
        end = end->ToLocalTime();
    if (now < *end)
        return worlds;
    // Compares parsed values, so a world given by number also matches its name in the list.
    if (auto event = Engine::EnumParse<WorldId>(activeEventWorld))
        if (auto found = std::find(worlds.begin(), worlds.end(), *event); found != worlds.end())
            worlds.erase(found);
    return worlds;
}

MinMax<Engine::TimeSpan> ButterflyWaveInterval(std::string_view minimumSeconds,
                                               std::string_view maximumSeconds, int index)
{
    // Must come before the cast, which would turn -1 into a huge position and quietly pick the
    // first entries.
    if (index < 0)
        throw std::out_of_range(Engine::Format("Butterfly wave index {0} is negative", index));
    const std::vector<std::string_view> minimum = Split(minimumSeconds);
    const std::vector<std::string_view> maximum = Split(maximumSeconds);
    std::size_t position = static_cast<std::size_t>(index);
    // Both lists share one position, so running past either resets both: index 2 with "30,45,60"
    // and "60,90" gives 30 and 60.
    if (position >= minimum.size())
        position = 0;
    if (position >= maximum.size())
        position = 0;
    return MinMax<Engine::TimeSpan>(
        Engine::TimeSpan::FromSeconds(Engine::Invariant::ParseInt32(minimum[position])),
        Engine::TimeSpan::FromSeconds(Engine::Invariant::ParseInt32(maximum[position])));
}

} // namespace Kestrix::Util::RemoteLists
