#include "platform/di/detail/ResolveStack.h"

#include "platform/di/Error.h"
#include "platform/di/TypeName.h"

#include <string>
#include <vector>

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

void FrameGuard::ThrowCycle() const
{
    // From the frame that started making it (or the outermost, when that was another request).
    std::vector<const ResolveStack::Frame*> cycle;
    for (const ResolveStack::Frame* frame = stack_.top; frame != nullptr; frame = frame->outer)
    {
        cycle.push_back(frame);
        if (frame->busy == frame_.busy)
            break;
    }
    std::string text;
    for (auto it = cycle.rbegin(); it != cycle.rend(); ++it)
        text += Label(**it) + " -> ";
    throw Error("Dependency cycle: " + text + Label(frame_));
}

} // namespace Di::Detail
