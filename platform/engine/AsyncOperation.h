#pragma once

#include "platform/engine/Event.h"

namespace Engine
{

// A loading operation that completes over one or more frames (a scene load, a bundle load, an
// asset load). Routines and tasks can wait for it; `completed` is raised once, on the main
// thread, after isDone turns true.
class AsyncOperation
{
public:
    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;
    virtual ~AsyncOperation() = default;

    bool isDone() const { return done_; }
    // 0 to 1; 1 once done.
    float progress() const { return progress_; }
    Sink<AsyncOperation&> completed() { return completed_; }

    // Called by the runtime once per frame at the end of the frame until the operation is done.
    virtual void Advance() {}

protected:
    void SetProgress(float progress) { progress_ = progress; }
    // Marks the operation done and raises `completed` (only the first call counts).
    void Complete();

private:
    bool done_ = false;
    float progress_ = 0.0f;
    Event<AsyncOperation&> completed_;
};

} // namespace Engine
