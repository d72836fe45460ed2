#include "board/worlds/NewBiomePopup.h"

#include "board/celebrations/IFancyUnlockCelebration.h"
#include "core/data/worlds/WorldSet.h"
#include "core/save/NotificationsData.h"
#include "core/settings/IServerSettings.h"
#include "core/util/localization/ILocalizedTextProvider.h"

namespace Zoravel::UI
{

NewBiomePopup::NewBiomePopup(const Kestrix::Util::IServerSettings& serverSettings,
                             Views::IFancyUnlockPool& celebrations,
                             const Kestrix::Localization::ILocalizedTextProvider& texts, const Data::WorldSet& worlds,
                             Kestrix::Data::NotificationsData& notifications)
    : serverSettings_(serverSettings), celebrations_(celebrations), texts_(texts), worlds_(worlds),
      notifications_(notifications)
{
}

std::string NewBiomePopup::GetWorldSprite(Game::WorldId worldId) const
{
    return worlds_.GetWorldIcon(worldId);
}

void NewBiomePopup::ShowUnlock(Game::WorldId worldID)
{
    if (!serverSettings_.NewBiomeEnabled())
        return;
    Views::IFancyUnlockCelebration& celebration = celebrations_.Spawn();
    celebration.SetupUnlock("BiomeUnlock", texts_.GetLocalString("NEW_WORLD_TITLE"),
                            texts_.GetLocalString(worlds_.GetNameToken(worldID)), GetWorldSprite(worldID),
                            worlds_.GetUnlockBackgroundColor(worldID).value_or(Engine::Color::white()), false);
    celebration.QueueForDisplay();
    notifications_.SetCount(Kestrix::Data::NotificationType::SwitchBiomeButton, 1);
}

} // namespace Zoravel::UI
