#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/RuntimePlatform.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Engine
{

// Facts about the app and its lifecycle events. The front end (or a test) raises pause, focus,
// quit and low memory through the Runtime, which also calls the behaviour hooks.
class Application
{
public:
    struct Options
    {
        RuntimePlatform platform = RuntimePlatform::Android;
        std::string version = "0.1.0";
        std::string identifier = "com.kestrix.tarnwick";
        bool developmentBuild = false;
        std::filesystem::path privateFilesPath;
        std::filesystem::path persistentDataPath;
        std::filesystem::path temporaryCachePath;
        std::filesystem::path streamingAssetsPath;
    };

    explicit Application(Options options);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    RuntimePlatform platform() const { return options_.platform; }
    bool isEditor() const;
    bool isMobilePlatform() const;
    const std::string& version() const { return options_.version; }
    const std::string& identifier() const { return options_.identifier; }
    bool isDevelopmentBuild() const { return options_.developmentBuild; }

    // The app's private files folder (where the game saves).
    const std::filesystem::path& privateFilesPath() const { return options_.privateFilesPath; }
    const std::filesystem::path& persistentDataPath() const { return options_.persistentDataPath; }
    const std::filesystem::path& temporaryCachePath() const { return options_.temporaryCachePath; }
    const std::filesystem::path& streamingAssetsPath() const { return options_.streamingAssetsPath; }

    // -1: the platform's default. The headless front end may pace with it.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    ThreadPriority backgroundLoadingPriority() const { return loadingPriority_; }
    void SetBackgroundLoadingPriority(ThreadPriority priority) { loadingPriority_ = priority; }

    // Records the URL and raises urlOpened, where a window front end may hand it to the desktop.
    void OpenURL(std::string url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    Sink<const std::string&> urlOpened() { return urlOpened_; }

    bool isPaused() const { return paused_; }
    bool isFocused() const { return focused_; }
    Sink<bool> pauseChanged() { return pauseChanged_; }
    Sink<bool> focusChanged() { return focusChanged_; }
    Sink<> quitting() { return quitting_; }
    Sink<> lowMemory() { return lowMemory_; }

    // Asks the front end to end the run; it raises the quit events and stops. The exit status
    // is the process's (a failed start passes 1); the first non-zero one stays.
    void Quit(int exitCode = 0)
    {
        quitRequested_ = true;
        if (exitCode_ == 0)
            exitCode_ = exitCode;
    }
    bool isQuitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }

private:
    friend class Runtime;

    Options options_;
    int targetFrameRate_ = -1;
    ThreadPriority loadingPriority_ = ThreadPriority::BelowNormal;
    bool paused_ = false;
    bool focused_ = true;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    std::vector<std::string> openedUrls_;
    Event<const std::string&> urlOpened_;
    Event<bool> pauseChanged_;
    Event<bool> focusChanged_;
    Event<> quitting_;
    Event<> lowMemory_;
};

} // namespace Engine
