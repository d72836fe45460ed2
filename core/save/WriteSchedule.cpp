/*
 * Paces the writes of one record and remembers requests that came too soon. A request refused by
 * Admit is kept in needed_ as a write number, and Due tells when to act on it. Each write passed
 * to Started ends in Written or Failed, which update the state that later answers are measured
 * from.
 */
#include "core/save/WriteSchedule.h"

#include "platform/runtime/TimeSpan.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace Kestrix::SaveData
{

bool WriteSchedule::Admit(Engine::DateTime now)
{
    if (IntervalPassed(LastWrite(), now))
        return true;
    needed_ = std::min(needed_.value_or(handedOver_ + 1), handedOver_ + 1);
    return false;
}

bool WriteSchedule::Pending() const
{
    // The writes under way are the newest; the newest of them holds what any of them would.
    return needed_ && (writes_.empty() || writes_.back().number < *needed_);
}

bool WriteSchedule::Due(Engine::DateTime now) const
{
    // After a failed paced write LastWrite falls back to an older good one, so lastAttempt_ is
    // what holds the retry back.
    return Pending() && IntervalPassed(LastWrite(), now) && IntervalPassed(lastAttempt_, now);
}

void WriteSchedule::Reset()
{
    // Both times are cleared because LastWrite may read either one; lastAttempt_ stays, so Due can
    // still refuse.
    lastGood_ = Engine::DateTime::MinValue();
    lastStarted_ = Engine::DateTime::MinValue();
}

void WriteSchedule::Started(Util::WriteTicket write, Engine::DateTime now, bool report, bool paced)
{
    if (paced)
    {
        lastStarted_ = now;
        lastAttempt_ = now;
        ++pacedUnderWay_;
    }
    writes_.push_back({std::move(write), ++handedOver_, now, report, paced});
}

void WriteSchedule::Written(const Write& write)
{
    if (write.paced)
        lastGood_ = write.startedAt;
    failing_ = false;
    if (needed_ && *needed_ <= write.number)
        needed_.reset();
}

bool WriteSchedule::Failed(const Write& write)
{
    // Not tried again at once: the disk gets its interval.
    if (!write.paced)
        lastAttempt_ = write.startedAt;
    needed_ = std::min(needed_.value_or(write.number + 1), write.number + 1);
    const bool first = !failing_;
    failing_ = true;
    return first;
}

std::string WriteSchedule::FileNameOf(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

bool WriteSchedule::IntervalPassed(Engine::DateTime last, Engine::DateTime now)
{
    // With last at 12:00:00, a now of 12:00:14 is too soon and 12:00:15 is enough.
    return last > now || now - last >= Engine::TimeSpan::FromSeconds(MaxSaveIntervalSeconds);
}

} // namespace Kestrix::SaveData
