#pragma once

#include "platform/di/Deps.h"

#include <memory>

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Zoravel::Data
{
class AnimalSet;
}

namespace Zoravel::Game
{

class WorldAssets;

// Loads the current world's animal set from the world's main bundle and keeps it for the scene.
class AnimalSetFactory final
{
public:
    using Inject = Di::Deps<Kestrix::SaveData::ISaveManager&, WorldAssets&>;

    AnimalSetFactory(Kestrix::SaveData::ISaveManager& saveManager, WorldAssets& worldAssets)
        : saveManager_(saveManager), worldAssets_(worldAssets)
    {
    }

    // Throws std::runtime_error "No AnimalSet name found for world {0}" for a world without a
    // board and "Could not load prefab with name {path}" when the bundle lacks the set.
    Data::AnimalSet& Create();

private:
    Kestrix::SaveData::ISaveManager& saveManager_;
    WorldAssets& worldAssets_;
    std::shared_ptr<Data::AnimalSet> animals_;
};

} // namespace Zoravel::Game
