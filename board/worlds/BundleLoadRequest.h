#pragma once

#include "platform/engine/AsyncOperation.h"

#include <functional>
#include <memory>

namespace Engine
{
class AssetBundle;
}

namespace Zoravel::Game
{

// A bundle load asked of the asset-bundle loader: done at once for a bundle the loader holds,
// otherwise done when the engine's load is, with the bundle the loader keeps for that name.
class BundleLoadRequest final : public Engine::AsyncOperation
{
public:
    using Arrived = std::function<std::shared_ptr<Engine::AssetBundle>(std::shared_ptr<Engine::AssetBundle>)>;

    static std::shared_ptr<BundleLoadRequest> Done(std::shared_ptr<Engine::AssetBundle> bundle);
    // arrived gets the engine's bundle (null when the load failed) and returns the one to hand out.
    static std::shared_ptr<BundleLoadRequest> Follow(Engine::AsyncOperation& load, Arrived arrived);

    // Null until done, and when the bundle could not be loaded.
    const std::shared_ptr<Engine::AssetBundle>& assetBundle() const { return bundle_; }

private:
    std::shared_ptr<Engine::AssetBundle> bundle_;
};

} // namespace Zoravel::Game
