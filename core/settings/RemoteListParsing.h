#pragma once

#include "core/data/MinMax.h"
#include "core/data/WorldId.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/TimeSpan.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The comma lists of the remote settings.
namespace Kestrix::Util::RemoteLists
{

// Every piece between commas, empty ones included.
std::vector<std::string_view> Split(std::string_view text);

// Whole numbers, blanks around each allowed; nothing when a piece is not a 32-bit one.
std::optional<std::vector<std::int32_t>> TryParseIntegers(std::string_view text);

// World names (exact letter case) or numbers; unreadable pieces are skipped, duplicates kept.
// When an event world and its end date are both given and the end date (an ISO 8601 date, read
// the same way on every device; without a zone it is local time) is at or before now, the
// first occurrence of that world is left out. An end date that does not read is logged and
// leaves the list whole.
std::vector<Zoravel::Game::WorldId> ParseWorldIds(std::string_view text, std::string_view activeEventWorld,
                                                  std::string_view eventEndDate, Engine::DateTime now);

// The wait before butterfly wave index: the entries at index of both second lists, or the
// first entries when index lies past the end of either. A negative index or a piece that is not
// a whole number throws.
MinMax<Engine::TimeSpan> ButterflyWaveInterval(std::string_view minimumSeconds,
                                               std::string_view maximumSeconds, int index);

} // namespace Kestrix::Util::RemoteLists
