/*
 * Answers the questions that the gift rule sets have in common, from the player's records, the
 * game data and the remote settings. Derived strategies combine these answers in their own spawn
 * decision and may replace the upgrade cap.
 */
#include "progression/gifts/BaseGiftStrategy.h"

#include "core/data/GameData.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "platform/runtime/IRandomSource.h"

#include <algorithm>

namespace Zoravel::Gifts
{

namespace
{
using Product = Kestrix::Data::PurchaseData::Id;
// The last step still counts as tutorial: progress 5 is unfinished, 6 is finished.
constexpr int TutorialLastStep = 5;
} // namespace

BaseGiftStrategy::BaseGiftStrategy(Kestrix::SaveData::ISaveManager& saveManager, Data::GameData& gameData,
                                   Kestrix::Util::IServerSettings& serverSettings,
                                   Engine::IRandomSource& random)
    : serverSettings_(serverSettings), saveManager_(saveManager), gameData_(gameData), random_(random)
{
}

int BaseGiftStrategy::GetMaxUpgradeType(Game::ContainerType type)
{
    const int maxUnlockLevel = MaxUnlockLevel();
    // Leaves a span of cap levels ending at the highest unlocked one: level 10 with cap 4 gives 7.
    // When the cap reaches too far down, the result is two below the top instead: level 3 with cap
    // 5 gives -1, so 1 is used. The final max keeps levels 0 and 1 from going negative.
    int highest = maxUnlockLevel - GetBasketCap(type) + 1;
    if (highest < 0)
        highest = maxUnlockLevel - 2;
    return std::max(highest, 0);
}

float BaseGiftStrategy::DetermineGiftUnlockChance() const
{
    const auto& settings = saveManager_.Settings();
    // The stronger product is tested first, so a player with both gets its chance. Either product
    // replaces the remote chance, even a higher one.
    if (settings.IsProductActive(Product::MoreGifts2))
        return gameData_.MoreGiftUnlockChance2;
    if (settings.IsProductActive(Product::MoreGifts))
        return gameData_.MoreGiftUnlockChance1;
    return serverSettings_.GiftUnlockChance();
}

bool BaseGiftStrategy::HasUpgradedBundles() const
{
    const auto& settings = saveManager_.Settings();
    return settings.IsProductActive(Product::BetterBundle1) ||
           settings.IsProductActive(Product::BetterBundle2) ||
           settings.IsProductActive(Product::BetterBundle3) ||
           settings.IsProductActive(Product::BetterBundle4);
}

int BaseGiftStrategy::GetBasketCap(Game::ContainerType type) const
{
    return type == Game::ContainerType::SpecialDelivery ? serverSettings_.SpecialDeliveryCap()
                                                        : serverSettings_.GiftBasketCap();
}

float BaseGiftStrategy::DrawChance()
{
    return random_.Range(0.0f, 1.0f);
}

int BaseGiftStrategy::MaxUnlockLevel() const
{
    return saveManager_.PlayerData().MaxUnlockLevel;
}

bool BaseGiftStrategy::TutorialFinished() const
{
    return saveManager_.PlayerData().TutorialProgress > TutorialLastStep;
}

int BaseGiftStrategy::MinBundle() const
{
    return saveManager_.Settings().MinBundle();
}

} // namespace Zoravel::Gifts
