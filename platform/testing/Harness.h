#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/LogType.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/TimeSpan.h"
#include "platform/testing/TempFolder.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Testing
{

// A headless runtime for tests: a temporary data folder, scenes registered and loaded, frames
// stepped with a fixed delta, and the app's lifecycle events raised. It records every log message
// and every unhandled exception. Its end destroys every object with the usual hooks, so state
// that hooks write to must be declared before the harness.
class Harness
{
public:
    struct Options
    {
        // Shipped data (Resources, StreamingAssets); empty: the temporary data folder.
        std::filesystem::path assetsRoot;
        double frameDelta = 1.0 / 60.0;
        RuntimePlatform platform = RuntimePlatform::Android;
        // Once the wall clock is set, each frame moves it on by the frame's delta, as real time
        // would; false keeps it where it was set.
        bool wallClockFollowsFrames = true;
    };

    struct LogEntry
    {
        std::string condition;
        std::string stack;
        LogType type;
    };

    Harness();
    explicit Harness(Options options);
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;
    ~Harness();

    Runtime& runtime() const { return *runtime_; }
    const std::filesystem::path& dataRoot() const { return folder_.path(); }
    double frameDelta() const { return options_.frameDelta; }

    void RegisterScene(std::string path, int buildIndex, SceneManager::Builder builder);
    // Asks for the load and steps one frame, so the scene is built, awake and active.
    Scene& LoadScene(std::string_view nameOrPath);
    Scene& LoadScene(int buildIndex);
    Scene& activeScene() const;

    void Step(int frames = 1);
    // Enough frames of the fixed delta to cover the seconds of real time.
    void StepSeconds(double seconds);
    // Steps until the condition holds; false when it still does not after maxFrames.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600);

    // Fixes the process's wall clock (WallClock) for the test; the harness releases it at its end.
    void SetWallClock(DateTime now);
    void AdvanceWallClock(TimeSpan by);

    void Pause() { runtime_->SetPaused(true); }
    void Resume() { runtime_->SetPaused(false); }
    void SetFocus(bool focused) { runtime_->SetFocused(focused); }
    void Quit() { runtime_->RaiseQuit(); }

    const std::vector<LogEntry>& logs() const { return logs_; }
    std::vector<std::string> Messages(LogType type) const;
    const std::vector<std::exception_ptr>& unhandledExceptions() const { return unhandled_; }
    void ClearLogs();

private:
    Options options_;
    TempFolder folder_;
    std::unique_ptr<Runtime> runtime_;
    std::vector<LogEntry> logs_;
    std::vector<std::exception_ptr> unhandled_;
    bool clockFixed_ = false;
    DateTime clockBase_;
    double clockElapsed_ = 0.0;
    ScopedConnection logConnection_;
    ScopedConnection exceptionConnection_;
};

} // namespace Engine::Testing
