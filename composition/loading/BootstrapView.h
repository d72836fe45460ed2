#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace Async
{
class Routine;
}

namespace Engine::UI
{
class Image;
}

namespace Zoravel::Game
{
class AssetBundleLoader;
}

namespace Zoravel::Views
{

// The loading screen of the first scene: it loads the bundles that every later scene needs and
// preloads the game data through the single asset-bundle loader, one item after the other, fills
// its bar in equal shares per item, then opens the world chooser. There is no container yet: the
// project container binds the game data this screen preloads.
class BootstrapView final : public Engine::Behaviour
{
public:
    static constexpr const char* GameDataPath = "Assets/Data/Game/GameData.asset";
    static constexpr const char* GameDataBundle = "main";
    static constexpr const char* NextScene = "Scenes/WorldChooser";

    // The bar whose fill amount shows the progress (set by the scene).
    Engine::Ref<Engine::UI::Image> ProgressBar;

    // The bundles in load order for the loader's current quality.
    static std::vector<std::string> BundlesToLoad(const Game::AssetBundleLoader& loader);

protected:
    void Start() override;

private:
    Async::Routine LoadAsync();
    void ShowProgress(float progress);

    Game::AssetBundleLoader* loader_ = nullptr;
};

} // namespace Zoravel::Views
