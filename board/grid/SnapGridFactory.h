#pragma once

#include "platform/di/Deps.h"

namespace Di
{
class Container;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Zoravel::Game
{

class SnapGrid;
class WorldAssets;

// Makes the board of the current world from the grid template in the world's main bundle,
// injected by the scene's container; once per world scene.
class SnapGridFactory final
{
public:
    using Inject = Di::Deps<Kestrix::SaveData::ISaveManager&, WorldAssets&, Di::Container&>;

    SnapGridFactory(Kestrix::SaveData::ISaveManager& saveManager, WorldAssets& worldAssets,
                    Di::Container& sceneContainer)
        : saveManager_(saveManager), worldAssets_(worldAssets), container_(sceneContainer)
    {
    }

    // Throws std::runtime_error "No prefab found for world {0}" for a world without a board,
    // "Could not load prefab with name {name}" when the bundle lacks the template and "Could not
    // instantiate snapGrid from prefab {name}" when the container has no scene to build it in.
    SnapGrid& Create();

private:
    Kestrix::SaveData::ISaveManager& saveManager_;
    WorldAssets& worldAssets_;
    Di::Container& container_;
};

} // namespace Zoravel::Game
