/*
 * Runs an engine runtime inside a test in frames of fixed length and collects its log messages and
 * unhandled exceptions. Once a test sets the wall clock, the harness keeps it as a base instant
 * plus the time of the frames stepped since, and gives it back at the end.
 */
#include "platform/testing/Harness.h"

#include "platform/engine/Logger.h"
#include "platform/runtime/WallClock.h"

#include <cmath>

namespace Engine::Testing
{

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) : options_(std::move(options))
{
    RuntimeOptions runtimeOptions;
    runtimeOptions.dataRoot = folder_.path() / "data";
    runtimeOptions.assetsRoot = options_.assetsRoot.empty() ? folder_.path() / "assets" : options_.assetsRoot;
    runtimeOptions.platform = options_.platform;
    runtime_ = std::make_unique<Runtime>(std::move(runtimeOptions));
    // Connected once the Runtime exists, so messages from its constructor are not collected.
    logConnection_ = runtime_->logger().messageReceived().Add(
        [this](const std::string& condition, const std::string& stack, LogType type) {
            logs_.push_back({condition, stack, type});
        });
    exceptionConnection_ = runtime_->logger().unhandledException().Add([this](std::exception_ptr e)
                                                                       { unhandled_.push_back(e); });
}

Harness::~Harness()
{
    // Shut down while the handlers are still connected, so that what it logs is collected; they
    // are cut before the runtime that owns the logger goes.
    runtime_->Shutdown();
    logConnection_.Disconnect();
    exceptionConnection_.Disconnect();
    runtime_.reset();
    // The clock is static and would otherwise stay fixed for the next test.
    if (clockFixed_)
        WallClock::Reset();
}

void Harness::RegisterScene(std::string path, int buildIndex, SceneManager::Builder builder)
{
    runtime_->scenes().Register(std::move(path), buildIndex, std::move(builder));
}

Scene& Harness::LoadScene(std::string_view nameOrPath)
{
    runtime_->scenes().LoadScene(nameOrPath);
    Step();
    return activeScene();
}

Scene& Harness::LoadScene(int buildIndex)
{
    runtime_->scenes().LoadScene(buildIndex);
    Step();
    return activeScene();
}

Scene& Harness::activeScene() const
{
    return runtime_->scenes().activeScene();
}

void Harness::Step(int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        // The clock moves before the frame runs, so code in the frame already sees its new time.
        if (clockFixed_ && options_.wallClockFollowsFrames)
        {
            // From the set instant and the summed deltas, so rounding does not pile up per frame.
            clockElapsed_ += options_.frameDelta;
            WallClock::SetUtcNow(clockBase_ + TimeSpan::FromSeconds(clockElapsed_));
        }
        runtime_->Step(options_.frameDelta);
    }
}

void Harness::SetWallClock(DateTime now)
{
    clockFixed_ = true;
    WallClock::SetUtcNow(now);
    clockBase_ = WallClock::UtcNow();
    clockElapsed_ = 0.0;
}

void Harness::AdvanceWallClock(TimeSpan by)
{
    // A running clock is first fixed at the present moment, which also makes the destructor reset
    // it.
    if (!clockFixed_)
        SetWallClock(WallClock::UtcNow());
    clockBase_ = clockBase_ + by;
    // The frame time is kept: base 12:00 with 2 s stepped, advanced by an hour, gives 13:00:02.
    WallClock::SetUtcNow(clockBase_ + TimeSpan::FromSeconds(clockElapsed_));
}

void Harness::StepSeconds(double seconds)
{
    // Rounds up to whole frames: at a delta of 0.25, 1.1 s gives ceil(4.4) = 5. The small
    // subtraction keeps a quotient a hair above a whole number from costing an extra frame.
    Step(static_cast<int>(std::ceil(seconds / options_.frameDelta - 1e-9)));
}

bool Harness::StepUntil(const std::function<bool()>& condition, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i)
    {
        // Tested before each frame and once after the last, so a condition that already holds
        // costs no frame and a maxFrames of 0 still tests it.
        if (condition())
            return true;
        Step();
    }
    return condition();
}

std::vector<std::string> Harness::Messages(LogType type) const
{
    std::vector<std::string> messages;
    for (const auto& entry : logs_)
        if (entry.type == type)
            messages.push_back(entry.condition);
    return messages;
}

void Harness::ClearLogs()
{
    logs_.clear();
    unhandled_.clear();
}

} // namespace Engine::Testing
