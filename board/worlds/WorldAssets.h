#pragma once

#include "core/data/WorldId.h"
#include "platform/di/Deps.h"

#include <map>
#include <memory>
#include <string>

namespace Engine
{
class AssetBundle;
}

namespace Zoravel::Game
{

class AssetBundleLoader;

// The two bundles of a world, loaded and unloaded as one: "<base>-main" (board template and
// animal set) and "<base>-textures.<quality>" (sprite atlases). Every event world shares the base
// "event"; worlds without a board have no base name.
class WorldAssets
{
public:
    using Inject = Di::Deps<AssetBundleLoader&>;

    explicit WorldAssets(AssetBundleLoader& loader);

    // Loads the world's bundles and remembers them; what was loaded before is left alone (the
    // caller unloads first). A world without a base name throws std::out_of_range.
    void Load(WorldId worldId);
    // Whether the world has bundles to load (a base name).
    bool HasBundles(WorldId worldId) const { return baseNames_.contains(worldId); }
    // Unloads the textures, then the main bundle, and forgets both.
    void Unload();
    void Dispose() { Unload(); }

    // The bundles of the world loaded last; null before a load and after an unload.
    const std::shared_ptr<Engine::AssetBundle>& Main() const { return main_; }
    const std::shared_ptr<Engine::AssetBundle>& Textures() const { return textures_; }

private:
    AssetBundleLoader& loader_;
    std::map<WorldId, std::string> baseNames_;
    std::shared_ptr<Engine::AssetBundle> main_;
    std::shared_ptr<Engine::AssetBundle> textures_;
};

} // namespace Zoravel::Game
