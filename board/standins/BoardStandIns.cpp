/*
 * Opens a clicked gift or special delivery at once into the animal of the tile's own type, then
 * saves the slots so that the record shows the opened tile. Other containers are left as they are,
 * without a save.
 */
#include "board/standins/BoardStandIns.h"

#include "board/grid/AnimalTile.h"
#include "board/grid/ISnapGrid.h"
#include "platform/di/Container.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace Zoravel::Game::StandIns
{

void GiftClickHandlerStandIn::HandleClick(AnimalTile& tile)
{
    const ContainerType type = tile.GetContainerType();
    if (type != ContainerType::Gift && type != ContainerType::SpecialDelivery)
        return;
    tile.ActivateAnimal(tile.Type(), true);
    board_.SaveSlots();
}

} // namespace Zoravel::Game::StandIns
