#pragma once

#include "platform/async/Wait.h"

#include <concepts>
#include <functional>
#include <utility>

// What routines and tasks can wait for: co_await one of these.
namespace Async
{

// Resumes in the next frame, after Update.
struct NextFrame
{
    Detail::Wait ToWait() const { return Detail::Wait::Of(Detail::WaitKind::NextFrame); }
};

// Resumes once this many seconds of game time (scaled) have passed, at the earliest next frame.
struct WaitForSeconds
{
    explicit WaitForSeconds(double seconds_) : seconds(seconds_) {}
    double seconds;
    Detail::Wait ToWait() const { return Detail::Wait::Of(Detail::WaitKind::Seconds, seconds); }
};

// The same in real time, which goes on with a time scale of 0.
struct WaitForSecondsRealtime
{
    explicit WaitForSecondsRealtime(double seconds_) : seconds(seconds_) {}
    double seconds;
    Detail::Wait ToWait() const { return Detail::Wait::Of(Detail::WaitKind::Realtime, seconds); }
};

// Resumes after the FixedUpdate of the next fixed step.
struct WaitForFixedUpdate
{
    Detail::Wait ToWait() const { return Detail::Wait::Of(Detail::WaitKind::FixedStep); }
};

// Resumes at the end of this frame (before the destroys), or of the next one when already there.
struct WaitForEndOfFrame
{
    Detail::Wait ToWait() const { return Detail::Wait::Of(Detail::WaitKind::EndOfFrame); }
};

// Checks the condition once a frame, after Update, from the next frame on.
struct WaitUntil
{
    explicit WaitUntil(std::function<bool()> predicate_) : predicate(std::move(predicate_)) {}
    std::function<bool()> predicate;
    Detail::Wait ToWait() const
    {
        Detail::Wait wait = Detail::Wait::Of(Detail::WaitKind::Until);
        wait.predicate = predicate;
        return wait;
    }
};

struct WaitWhile
{
    explicit WaitWhile(std::function<bool()> predicate_) : predicate(std::move(predicate_)) {}
    std::function<bool()> predicate;
    Detail::Wait ToWait() const
    {
        Detail::Wait wait = Detail::Wait::Of(Detail::WaitKind::Until);
        wait.until = false;
        wait.predicate = predicate;
        return wait;
    }
};

// A delay in game seconds, for tasks.
inline WaitForSeconds Delay(double seconds)
{
    return WaitForSeconds(seconds);
}

template <class T>
concept YieldInstruction = requires(const T& instruction)
{
    {
        instruction.ToWait()
        } -> std::same_as<Detail::Wait>;
};

} // namespace Async
