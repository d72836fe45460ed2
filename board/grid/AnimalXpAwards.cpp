/*
 * Turns a merge or an opened bundle into points. Both public methods only work out the number;
 * Award then adds it to the tracker and starts a star burst of the same amount at the tile.
 */
#include "board/grid/AnimalXpAwards.h"

#include "board/economy/IExperienceTracker.h"
#include "board/grid/AnimalTile.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Format.h"

namespace Zoravel::Game
{

void AnimalXpAwards::AwardMergeXp(const AnimalTile& draggedTile, const AnimalTile& tileInSlot)
{
    Award(draggedTile.Type() + 1, tileInSlot);
}

void AnimalXpAwards::AwardBundleOpenedXp(const AnimalTile& openedAnimalTile)
{
    const int level = openedAnimalTile.Type();
    // Leaves before Award, so level 0 gets no stars either.
    if (level <= 0)
        return;
    // Level 4 gives 4 * 5 / 2 = 10. One of two neighbouring numbers is even, so the division drops
    // nothing.
    const int points = level * (level + 1) / 2;
    Engine::Debug::Log(Engine::Format("AwardBundleOpenedXp {0}", level));
    Engine::Debug::Log(Engine::Format("AwardBundleOpenedXp xp {0}", points));
    Award(points, openedAnimalTile);
}

void AnimalXpAwards::Award(int points, const AnimalTile& at)
{
    experience_.AddExperiencePoints(points);
    stars_.Create(at.transform().position(), points);
}

} // namespace Zoravel::Game
