#pragma once

#include "platform/di/Deps.h"

namespace Di
{
class Container;
}

namespace Zoravel::UI
{
class SplashTimelineControl;
}

namespace Zoravel::Game
{

class AssetBundleLoader;

// Makes a scene's splash: the template "AnimatedSplash" of the splash bundles, instantiated
// under the scene object "ScreenCanvas" and injected by the scene's container.
class SplashFactory
{
public:
    static constexpr const char* TemplatePath = "AnimatedSplash";
    static constexpr const char* ParentName = "ScreenCanvas";

    using Inject = Di::Deps<AssetBundleLoader&, Di::Container&>;

    SplashFactory(AssetBundleLoader& loader, Di::Container& sceneContainer);

    // Throws std::runtime_error when the scene lacks "ScreenCanvas" or the template its control.
    UI::SplashTimelineControl& Create();

private:
    AssetBundleLoader& loader_;
    Di::Container& container_;
};

} // namespace Zoravel::Game
