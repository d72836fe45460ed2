/*
 * Maps the current world to its animal set's name, loads that asset from the main bundle and
 * returns a reference kept alive by the factory's own shared pointer.
 */
#include "board/grid/AnimalSetFactory.h"

#include "board/grid/WorldBoards.h"
#include "board/worlds/WorldAssets.h"
#include "core/data/worlds/AnimalSet.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "platform/engine/AssetBundle.h"
#include "platform/runtime/Format.h"

#include <stdexcept>
#include <string>

namespace Zoravel::Game
{

Data::AnimalSet& AnimalSetFactory::Create()
{
    const WorldId world = saveManager_.Settings().CurrentWorld();
    const auto assets = BoardAssetsOf(world);
    if (!assets)
        throw std::runtime_error(Engine::Format("No AnimalSet name found for world {0}", world));
    const std::string path(assets->AnimalSet);
    const auto& bundle = worldAssets_.Main();
    // A missing bundle and a missing asset both end as null, so one check covers both.
    animals_ = bundle ? bundle->LoadAsset<Data::AnimalSet>(path) : nullptr;
    if (!animals_)
        throw std::runtime_error("Could not load prefab with name " + path);
    return *animals_;
}

} // namespace Zoravel::Game
