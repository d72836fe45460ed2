/*
 * Decides gifts and their upgrade cap for the earlier rules, falling back on the base cap once the
 * unlocked range outgrows the basket cap.
 */
#include "progression/gifts/EarlierGiftStrategy.h"

#include "core/settings/IServerSettings.h"

#include <algorithm>

namespace Zoravel::Gifts
{

bool EarlierGiftStrategy::ShouldSpawnGift()
{
    const float chance = DetermineGiftUnlockChance();
    const float draw = DrawChance();
    const int maxUnlockLevel = MaxUnlockLevel();
    if ((maxUnlockLevel <= LateWorldLevel && HasUpgradedBundles()) || chance < draw)
        return false;
    return maxUnlockLevel >= serverSettings_.GiftUnlockLevel() && TutorialFinished();
}

int EarlierGiftStrategy::GetMaxUpgradeType(Game::ContainerType type)
{
    const int maxUnlockLevel = MaxUnlockLevel();
    const int window = maxUnlockLevel - LowestPossible();
    // With level 6, lowest 2 and cap 5 the window is 4, so the result is 6 - 3 = 3. The max keeps
    // the result at least one below the top level when the window is 2 or less.
    if (GetBasketCap(type) < window)
        return BaseGiftStrategy::GetMaxUpgradeType(type);
    return maxUnlockLevel - std::max(1, window - 1);
}

} // namespace Zoravel::Gifts
