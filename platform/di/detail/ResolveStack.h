#pragma once

#include <cstddef>
#include <string_view>
#include <typeinfo>

namespace Di::Detail
{

// What is being made right now, innermost first: names the requester in errors and finds cycles.
// Frames live on the call stack of the resolution, linked outwards, so resolving allocates
// nothing; a cycle is seen in one step by the busy flag of what is being made.
struct ResolveStack
{
    struct Frame
    {
        const std::type_info* contract; // what was asked for
        std::string_view id;
        const std::type_info* impl; // what is being made (the requester of its dependencies)
        bool* busy = nullptr;       // the flag of the slot or binding being made, if any
        const Frame* outer = nullptr;
    };

    const Frame* top = nullptr;
    std::size_t depth = 0;

    const std::type_info* Requester() const { return top == nullptr ? nullptr : top->impl; }
};

// Pushes a frame for the duration of one production; throws when what it makes is already
// being made.
class FrameGuard
{
public:
    FrameGuard(ResolveStack& stack, ResolveStack::Frame frame) : stack_(stack), frame_(frame)
    {
        if (frame_.busy != nullptr)
        {
            if (*frame_.busy)
                ThrowCycle();
            *frame_.busy = true;
        }
        frame_.outer = stack_.top;
        stack_.top = &frame_;
        ++stack_.depth;
    }
    ~FrameGuard()
    {
        stack_.top = frame_.outer;
        --stack_.depth;
        if (frame_.busy != nullptr)
            *frame_.busy = false;
    }
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;

private:
    [[noreturn]] void ThrowCycle() const;

    ResolveStack& stack_;
    ResolveStack::Frame frame_;
};

} // namespace Di::Detail
