/*
 * Turns the current world into a finished board: look up the template name, load its description,
 * create the root object, build the slots under it and inject the whole tree. All checks made here
 * throw before the root object is created, so a failed lookup leaves nothing behind in the scene.
 */
#include "board/grid/SnapGridFactory.h"

#include "board/grid/GridDescription.h"
#include "board/grid/GridTemplate.h"
#include "board/grid/SnapGrid.h"
#include "board/grid/WorldBoards.h"
#include "board/worlds/WorldAssets.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "platform/di/Container.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/DeferAwake.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/runtime/Format.h"

#include <stdexcept>
#include <string>

namespace Zoravel::Game
{

SnapGrid& SnapGridFactory::Create()
{
    const WorldId world = saveManager_.Settings().CurrentWorld();
    const auto assets = BoardAssetsOf(world);
    if (!assets)
        throw std::runtime_error(Engine::Format("No prefab found for world {0}", world));
    const std::string name(assets->GridTemplate);
    const auto& bundle = worldAssets_.Main();
    // A bundle that is not loaded and a bundle without the template both end in a null description
    // and give the same error.
    const auto description = bundle ? bundle->LoadAsset<GridDescription>(name) : nullptr;
    if (!description)
        throw std::runtime_error("Could not load prefab with name " + name);
    Engine::Scene* scene = container_.scene();
    if (scene == nullptr)
        throw std::runtime_error("Could not instantiate snapGrid from prefab " + name);

    Engine::GameObject& root = scene->CreateGameObject(name);
    // The board and its slots get their dependencies before any of them wakes.
    Engine::DeferAwake deferred(root.runtime());
    SnapGrid& grid = GridTemplate::Build(root, *description);
    // Has to follow Build, because injection can reach only the slots that exist by then.
    container_.InjectGameObject(root);
    return grid;
}

} // namespace Zoravel::Game
