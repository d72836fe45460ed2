/*
 * Turns a world into two bundle requests on the shared loader and keeps the handles it gets back,
 * so that unloading can name exactly those bundles again.
 */
#include "board/worlds/WorldAssets.h"

#include "board/worlds/AssetBundleLoader.h"
#include "platform/engine/AssetBundle.h"
#include "platform/runtime/Enum.h"

#include <stdexcept>

namespace Zoravel::Game
{

WorldAssets::WorldAssets(AssetBundleLoader& loader)
    : loader_(loader), baseNames_{{WorldId::World1, "daytarnwick"},
                                  {WorldId::World2, "night"},
                                  {WorldId::World3, "sea"},
                                  {WorldId::World4, "dino"},
                                  {WorldId::World5HousePets, "house-pets"}}
{
    // Walks the enum by number, so a world value placed between the two ends gets the base "event"
    // as well.
    for (int id = static_cast<int>(WorldId::EventStPats); id <= static_cast<int>(WorldId::EventHoliday2021);
         ++id)
        baseNames_.emplace(static_cast<WorldId>(id), "event");
}

void WorldAssets::Load(WorldId worldId)
{
    auto base = baseNames_.find(worldId);
    if (base == baseNames_.end())
        throw std::out_of_range("The given key '" + Engine::EnumToString(worldId) +
                                "' was not present in the dictionary.");
    main_ = loader_.LoadBundle(base->second + "-main");
    // The quality is read at the time of the load: World2 at "hd" asks for "night-textures.hd".
    textures_ = loader_.LoadBundle(base->second + "-textures." + loader_.QualityLevel());
}

void WorldAssets::Unload()
{
    if (textures_)
        loader_.Unload(textures_->name());
    if (main_)
        loader_.Unload(main_->name());
    // With both handles empty, a second unload finds nothing to name.
    textures_.reset();
    main_.reset();
}

} // namespace Zoravel::Game
