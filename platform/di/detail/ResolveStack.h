#pragma once

#include <string_view>
#include <typeinfo>
#include <vector>

namespace Di::Detail
{

// What is being made right now, outermost first: names the requester in errors and finds cycles.
struct ResolveStack
{
    struct Frame
    {
        const void* token;              // the slot, binding or object being made
        const std::type_info* contract; // what was asked for
        std::string_view id;
        const std::type_info* impl; // what is being made (the requester of its dependencies)
    };

    std::vector<Frame> frames;

    const std::type_info* Requester() const { return frames.empty() ? nullptr : frames.back().impl; }
};

// Pushes a frame for the duration of one production; throws when the token is already being made.
class FrameGuard
{
public:
    FrameGuard(ResolveStack& stack, ResolveStack::Frame frame);
    ~FrameGuard() { stack_.frames.pop_back(); }
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;

private:
    ResolveStack& stack_;
};

} // namespace Di::Detail
