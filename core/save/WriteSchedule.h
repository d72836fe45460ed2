#pragma once

#include "core/save/QueuedWrite.h"
#include "platform/runtime/DateTime.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Kestrix::SaveData
{

// When one record is written, and what became of the writes handed over. Requests write at most
// once every 15 seconds of wall-clock time since the last write; a request that comes sooner is
// remembered, not dropped, and written once the interval has passed (or when the app pauses or
// quits), so that no change waits for a request that may never come. A write counts from when it
// is handed over: a write holds every change made before that moment, and a change made while it
// is under way waits for the next one. A write that fails does not count: the next request may
// write at once, while a remembered change is tried again no sooner than 15 seconds after the
// attempt, so a full disk is not hammered every frame.
class WriteSchedule
{
public:
    static constexpr int MaxSaveIntervalSeconds = 15;

    // A write that failed, as Collect hands it on.
    struct Failure
    {
        std::string fileName;
        std::exception_ptr error;
        // The first failure since the last good write: said once where the developer looks.
        bool firstOfRun;
        // To be raised as the tick's failed save (forced writes are not).
        bool report;
    };

    // Whether a request made at now may write at once; when not, it is remembered.
    bool Admit(Engine::DateTime now);
    // Whether a remembered change is due at now.
    bool Due(Engine::DateTime now) const;
    // Whether the record holds a change that no good write, nor one under way, holds.
    bool Pending() const;
    // Whether a write handed over has not been seen to end.
    bool Writing() const { return !writes_.empty(); }
    // Lets the next request write at once, as a forced write does.
    void Reset();
    // The remembered change will never be written (writes stop for the rest of the scene).
    void Forget() { needed_.reset(); }

    // A write of the record handed over at now. One that is not paced (the load's own) is
    // outside the interval: it neither waits for it nor starts it.
    void Started(Util::WriteTicket write, Engine::DateTime now, bool report, bool paced = true);
    // Takes in the writes that have ended, in the order they were handed over, and hands each
    // failed one to onFailure(const Failure&).
    template <class OnFailure>
    void Collect(OnFailure&& onFailure);

    // Whether a write at now comes at least the interval after one at last. A last time later
    // than now (the clock was set back) counts as long ago, so a changed clock never stops saving.
    static bool IntervalPassed(Engine::DateTime last, Engine::DateTime now);

private:
    struct Write
    {
        Util::WriteTicket ticket;
        std::uint64_t number;
        Engine::DateTime startedAt;
        bool report;
        bool paced;
    };

    // When the interval counts from: the newest write under way, else the last good one.
    Engine::DateTime LastWrite() const { return pacedUnderWay_ > 0 ? lastStarted_ : lastGood_; }
    void Written(const Write& write);
    // True for the first failure after a good write.
    bool Failed(const Write& write);
    static std::string FileNameOf(const std::string& path);

    std::vector<Write> writes_; // handed over, not yet seen to end, oldest first
    Engine::DateTime lastGood_;
    Engine::DateTime lastStarted_;
    Engine::DateTime lastAttempt_;
    std::uint64_t handedOver_ = 0; // writes are numbered from 1 as they are handed over
    int pacedUnderWay_ = 0;
    // The first write number that would hold every change not yet on the disk.
    std::optional<std::uint64_t> needed_;
    bool failing_ = false;
};

template <class OnFailure>
void WriteSchedule::Collect(OnFailure&& onFailure)
{
    // One at a time off the front: a handler may hand over a write of its own.
    while (!writes_.empty() && writes_.front().ticket->Done())
    {
        const Write write = std::move(writes_.front());
        writes_.erase(writes_.begin());
        if (write.paced)
            --pacedUnderWay_;
        if (!write.ticket->Failure())
        {
            Written(write);
            continue;
        }
        const bool first = Failed(write);
        onFailure(Failure{FileNameOf(write.ticket->Path()), write.ticket->Failure(), first, write.report});
    }
}

} // namespace Kestrix::SaveData
