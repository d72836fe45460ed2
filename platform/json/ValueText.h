#pragma once

#include "platform/runtime/DateTime.h"
#include "platform/runtime/TimeSpan.h"

#include <optional>
#include <string>
#include <string_view>

// The texts of values in the save form, shared by the writer and the reader.
namespace Json
{

// Shortest round-trip text with at least one digit after the point unless in exponent form:
// 0 -> "0.0", 12.5 -> "12.5", 1e9f -> "1E+09", 1e-5 -> "1E-05"; NaN and infinities by name.
void AppendFloat(std::string& out, float value);
void AppendDouble(std::string& out, double value);

// "yyyy-MM-ddTHH:mm:ss", a fraction of up to seven digits without trailing zeros, then "Z" for
// UTC, the local offset ("+02:00") for local times and nothing for unspecified ones.
void AppendDate(std::string& out, Engine::DateTime value);
// Reads that form (minutes or seconds may end the time; the zone may also be "+hh" or
// "+hhmm"). A time with an offset becomes local time at the same instant.
std::optional<Engine::DateTime> ParseDate(std::string_view text);

// Reads [-][d.]hh:mm[:ss[.fffffff]] or a whole number of days, as the duration text is written.
std::optional<Engine::TimeSpan> ParseDuration(std::string_view text);

} // namespace Json
