#pragma once

#include "platform/runtime/DateTime.h"

namespace Kestrix::SaveData
{

// When one record is written. Requests write at most once every 15 seconds of wall-clock time
// since the last good write; a request that comes sooner is remembered, not dropped, and written
// once the interval has passed (or when the app pauses or quits), so that no change waits for a
// request that may never come. A write that fails is tried again no sooner than 15 seconds after
// the attempt, so a full disk is not hammered every frame.
class WriteSchedule
{
public:
    static constexpr int MaxSaveIntervalSeconds = 15;

    // Whether a request made at now may write at once; when not, it is remembered.
    bool Admit(Engine::DateTime now);
    // Whether a remembered request is due at now.
    bool Due(Engine::DateTime now) const;
    // Whether the record holds a change that is not written yet.
    bool Pending() const { return pending_; }
    // Lets the next request write at once, as a forced write does.
    void Reset() { lastWrite_ = Engine::DateTime::MinValue(); }
    // The remembered request will never be written (writes stop for the rest of the scene).
    void Forget() { pending_ = false; }

    void Written(Engine::DateTime now);
    // Answers true for the first failure after a good write, so that a run of failures is
    // reported once where the player's developer looks.
    bool Failed(Engine::DateTime now);

    // Whether a write at now comes at least the interval after one at last. A last time later
    // than now (the clock was set back) counts as long ago, so a changed clock never stops saving.
    static bool IntervalPassed(Engine::DateTime last, Engine::DateTime now);

private:
    Engine::DateTime lastWrite_;   // the last good write
    Engine::DateTime lastAttempt_; // the last attempt, good or not
    bool pending_ = false;
    bool failing_ = false;
};

} // namespace Kestrix::SaveData
