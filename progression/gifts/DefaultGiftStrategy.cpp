/*
 * Allows a gift past level 6 once the tutorial is finished and the draw does not exceed the
 * chance. The draw comes before the condition so short-circuiting cannot skip it.
 */
#include "progression/gifts/DefaultGiftStrategy.h"

namespace Zoravel::Gifts
{

bool DefaultGiftStrategy::ShouldSpawnGift()
{
    const float chance = DetermineGiftUnlockChance();
    const float draw = DrawChance();
    return MaxUnlockLevel() > LateWorldLevel && chance >= draw && TutorialFinished();
}

} // namespace Zoravel::Gifts
