/*
 * Runs the frame loop: the quit request and the frame limit are checked before each Step, so a
 * quit asked for beforehand gives zero frames and still raises the quit events.
 */
#include "platform/engine/HeadlessFrontEnd.h"

#include "platform/engine/Application.h"
#include "platform/engine/Runtime.h"

#include <chrono>
#include <thread>

namespace Engine
{

std::int64_t HeadlessFrontEnd::Run(const Options& options)
{
    using Clock = std::chrono::steady_clock;
    Application& app = runtime_.application();
    std::int64_t frames = 0;
    auto last = Clock::now();
    while (!app.isQuitRequested() && (options.maxFrames <= 0 || frames < options.maxFrames))
    {
        if (options.paced)
        {
            const int rate = app.targetFrameRate() > 0 ? app.targetFrameRate() : 60;
            // After a frame that overran, this returns at once. Lost time isn't caught up, since
            // the next deadline counts from the moment of waking.
            std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / rate));
            const auto now = Clock::now();
            runtime_.Step(std::chrono::duration<double>(now - last).count());
            last = now;
        }
        else
        {
            runtime_.Step(options.step);
        }
        ++frames;
    }
    runtime_.RaiseQuit();
    return frames;
}

} // namespace Engine
