#pragma once

#include <cstdint>

namespace Engine::Testing
{

// Counts the heap allocations (every form of operator new) that the thread which made it makes
// while it lives. Linking it in replaces the program's operator new and delete with counting ones
// over malloc; other threads' allocations are not counted.
class AllocationCounter
{
public:
    AllocationCounter();

    // Allocations since construction or the last Restart.
    std::int64_t count() const;
    void Restart();

private:
    std::int64_t start_;
};

} // namespace Engine::Testing
