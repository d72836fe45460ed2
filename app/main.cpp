/*
 * Turns the command line into launch options, settles on a window or a headless run, finds the
 * assets, then builds the game host and runs it. Each stage can end the program early: exit code 2
 * means a bad command line, 1 means missing assets or an exception while the game was built or
 * run, and 0 follows a request for help. Otherwise the application's own exit code is passed on.
 */
#include "app/AssetsFolder.h"
#include "app/CommandLine.h"
#include "app/DataFolderLock.h"
#include "app/GameHost.h"
#include "platform/engine/Application.h"
#include "platform/engine/Runtime.h"
#include "platform/window/WindowFrontEnd.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    using namespace Zoravel::App;
    LaunchOptions options;
    try
    {
        const std::vector<std::string_view> arguments(argv + 1, argv + argc);
        options = ParseCommandLine(arguments);
    }
    catch (const UsageError& e)
    {
        std::fprintf(stderr, "tarnwick: %s\n%s", e.what(), Usage);
        return 2;
    }
    if (options.help)
    {
        std::fputs(Usage, stdout);
        return 0;
    }
    // This has to be settled before the host is built, because the host receives the finished
    // options.
    if (!options.headless && !Engine::WindowFrontEnd::DisplayAvailable())
    {
        std::fputs("tarnwick: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): running headless\n",
                   stderr);
        options.headless = true;
    }
    const std::optional<std::filesystem::path> assets = FindAssetsFolder(ExecutablePath(argv[0]));
    if (!assets)
    {
        std::fputs("tarnwick: the game's assets are neither beside the program nor in its installed data folder\n",
                   stderr);
        return 1;
    }
    // Declared outside the try because the host, and the runtime it gives access to, are destroyed
    // when that block ends.
    int status = 0;
    try
    {
        GameHost game(options, *assets);
        game.Run();
        // Non-zero when the game could not go on (not even to its error screen).
        status = game.runtime().application().exitCode();
    }
    catch (const FolderInUse& e)
    {
        std::fprintf(stderr, "tarnwick: %s\n", e.what());
        // A windowed run may have been started without a terminal, so the message is also shown
        // through the window front end.
        if (!options.headless)
            Engine::WindowFrontEnd::ShowError("Tarnwick", std::string(e.what()) + ".");
        return 1;
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "tarnwick: %s\n", e.what());
        return 1;
    }
    if (status != 0)
        std::fputs("tarnwick: the game could not start a scene and stopped (see --log)\n", stderr);
    return status;
}
