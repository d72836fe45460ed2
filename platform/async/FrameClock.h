#pragma once

#include <cstdint>

namespace Async
{

// The clock the scheduler reads when a wait begins and when it checks the waits: the frame, the
// game time (the fixed step's inside one) and the real time. The engine's Time is one.
class FrameClock
{
public:
    virtual std::int64_t frameCount() const = 0;
    virtual double timeAsDouble() const = 0;
    virtual double realtimeSinceStartupAsDouble() const = 0;

protected:
    ~FrameClock() = default;
};

} // namespace Async
