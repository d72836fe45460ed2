#include "board/spawning/TarnwickFiller.h"

#include "board/grid/ISnapGrid.h"
#include "board/spawning/ITileSpawner.h"

namespace Zoravel::Game
{

void TarnwickFiller::Fill()
{
    while (spawner_.CanSpawn())
    {
        const int before = board_.TileCount();
        spawner_.SpawnTile({}, -1, false, ContainerType::None);
        // A board that is not full may still have no free seat (a saved tile on a slot that is
        // no seat yet); stop rather than spin.
        if (board_.TileCount() == before)
            break;
    }
}

} // namespace Zoravel::Game
