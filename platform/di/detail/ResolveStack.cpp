#include "platform/di/detail/ResolveStack.h"

#include "platform/di/Error.h"
#include "platform/di/TypeName.h"

#include <string>

namespace Di::Detail
{

namespace
{
std::string Label(const ResolveStack::Frame& frame)
{
    std::string label = TypeName(*frame.contract);
    if (!frame.id.empty())
        label += " (id \"" + std::string(frame.id) + "\")";
    return label;
}
} // namespace

FrameGuard::FrameGuard(ResolveStack& stack, ResolveStack::Frame frame) : stack_(stack)
{
    if (frame.token != nullptr)
    {
        for (std::size_t i = 0; i < stack.frames.size(); ++i)
        {
            if (stack.frames[i].token != frame.token)
                continue;
            std::string cycle;
            for (std::size_t j = i; j < stack.frames.size(); ++j)
                cycle += Label(stack.frames[j]) + " -> ";
            throw Error("Dependency cycle: " + cycle + Label(frame));
        }
    }
    stack.frames.push_back(frame);
}

} // namespace Di::Detail
