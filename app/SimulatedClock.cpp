/*
 * Keeps a time between runs as a decimal tick count in a small file, which Save replaces by rename
 * and Start reads back, never returning less than its argument.
 */
#include "app/SimulatedClock.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace Zoravel::App
{

Engine::DateTime SimulatedClock::Start(Engine::DateTime now) const
{
    std::ifstream in(file_);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // A missing file reads as empty text and fails here too. Text after the digits, such as Save's
    // newline, is ignored.
    if (error != std::errc() || end == text.data() || ticks <= 0 || ticks > Engine::DateTime::MaxTicks)
        return now;
    return std::max(now, Engine::DateTime(ticks, now.Kind()));
}

void SimulatedClock::Save(Engine::DateTime end) const
{
    // Written beside and renamed, so that a run stopped mid-write leaves the old end.
    std::filesystem::path part = file_;
    part += ".part";
    {
        // The block closes the stream before the rename.
        std::ofstream out(part, std::ios::trunc);
        out << end.Ticks() << '\n';
        if (!out.flush())
            return;
    }
    std::error_code error;
    std::filesystem::rename(part, file_, error);
}

} // namespace Zoravel::App
