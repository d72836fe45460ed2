#include "platform/engine/Application.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessFrontEnd.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string_view>

namespace
{

// Tells the run that the start scene is up, then ends it.
class StartSceneProbe final : public Engine::Behaviour
{
protected:
    void Start() override
    {
        std::puts("Tarnwick: start scene loaded (headless)");
        runtime().application().Quit();
    }
};

std::filesystem::path DefaultDataRoot()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::filesystem::path(xdg) / "tarnwick";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "tarnwick";
    return std::filesystem::current_path() / "tarnwick-data";
}

} // namespace

int main(int argc, char** argv)
{
    Engine::RuntimeOptions options;
    options.dataRoot = DefaultDataRoot();
    options.assetsRoot = KX_ASSETS_DIR;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view argument = argv[i];
        if (argument == "--data-root" && i + 1 < argc)
            options.dataRoot = argv[++i];
        else if (argument != "--headless")
        {
            std::fprintf(stderr, "usage: tarnwick [--headless] [--data-root <folder>]\n");
            return 2;
        }
    }
    try
    {
        Engine::Runtime runtime(options);
        runtime.scenes().Register("Start", 0,
                                  [](Engine::Scene& scene)
                                  { scene.CreateGameObject("Start").AddComponent<StartSceneProbe>(); });
        runtime.scenes().LoadScene(0);
        Engine::HeadlessFrontEnd(runtime).Run({.step = 1.0 / 60.0, .paced = false, .maxFrames = 600});
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "tarnwick: %s\n", e.what());
        return 1;
    }
    return 0;
}
