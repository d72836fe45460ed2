/*
 * Turns a file's modification time into a UTC DateTime, counted in ticks of which ten make a
 * microsecond.
 */
#include "platform/runtime/FileTime.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace Engine
{

std::optional<DateTime> LastWriteTimeUtc(const std::filesystem::path& path)
{
    std::error_code error;
    // The overload with an error code reports a missing or unreadable file without throwing.
    const auto written = std::filesystem::last_write_time(path, error);
    if (error)
        return std::nullopt;
    // The file clock may count from another epoch than the system clock, so the time is converted
    // before the Unix offset is added.
    const auto sinceEpoch = std::chrono::file_clock::to_sys(written).time_since_epoch();
    const std::int64_t ticks =
        DateTime::UnixEpochTicks + std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count() * 10;
    // Times outside the range of DateTime end at its nearest limit.
    return DateTime(std::clamp<std::int64_t>(ticks, 0, DateTime::MaxTicks), DateTimeKind::Utc);
}

} // namespace Engine
