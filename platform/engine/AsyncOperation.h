#pragma once

#include "platform/async/Operation.h"
#include "platform/engine/Event.h"

namespace Engine
{

// A loading operation that completes over one or more frames (a scene load, a bundle load, an
// asset load). Routines and tasks can wait for it; `completed` is raised once, on the main
// thread, after isDone turns true.
class AsyncOperation : public Async::Operation
{
public:
    Sink<AsyncOperation&> completed() { return completed_; }

    // Called by the runtime once per frame at the end of the frame until the operation is done.
    virtual void Advance() {}

protected:
    // Marks the operation done and raises `completed` (only the first call counts).
    void Complete();

private:
    Event<AsyncOperation&> completed_;
};

} // namespace Engine
