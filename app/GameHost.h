#pragma once

#include "app/CommandLine.h"

#include <cstdint>
#include <memory>

namespace Di
{
class ProjectContext;
}

namespace Engine
{
class EventSystem;
class Runtime;
class WindowFrontEnd;
} // namespace Engine

namespace Zoravel::App
{

class DataFolderLock;

// One run of the game: the data folder taken for this game alone (FolderInUse when another game
// has it), the engine on that folder and the shipped assets, the pointer
// input, the window (unless the run is headless, or no window opens: then it says so on standard
// error and runs headless), every scene and template registered, the project context with its
// installers, and the loading scene asked for. Run steps frames until the game quits (or its
// window closes) or the run's game time is over.
class GameHost
{
public:
    GameHost(const LaunchOptions& options, std::filesystem::path assetsRoot);
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;
    ~GameHost();

    Engine::Runtime& runtime() const { return *runtime_; }
    // The run's pointer input, for a front end to feed.
    Engine::EventSystem& events() const { return *events_; }
    Di::ProjectContext& projectContext() const { return *projectContext_; }
    // Nullptr for a headless run.
    Engine::WindowFrontEnd* window() const { return window_.get(); }
    bool headless() const { return options_.headless; }

    // The number of frames run; the quit events are raised at the end.
    std::int64_t Run();

private:
    // First in, last out: the folder stays this game's until everything else has gone.
    std::unique_ptr<DataFolderLock> lock_;
    LaunchOptions options_;
    std::unique_ptr<Engine::Runtime> runtime_;
    std::unique_ptr<Engine::EventSystem> events_;
    std::unique_ptr<Engine::WindowFrontEnd> window_;
    std::unique_ptr<Di::ProjectContext> projectContext_;
};

} // namespace Zoravel::App
