/*
 * Announces a newly unlocked world: it fills a pooled celebration overlay with the world's name,
 * icon and colour, queues it, and marks the world switch button. The world set supplies a name
 * token, which the text provider turns into the shown text. The overlay is set up fully before it
 * is queued.
 */
#include "board/worlds/NewBiomePopup.h"

#include "board/celebrations/BiomeUnlockAnimController.h"
#include "core/views/IconSprite.h"
#include "core/data/worlds/WorldSet.h"
#include "core/save/NotificationsData.h"
#include "core/settings/IServerSettings.h"
#include "core/util/localization/ILocalizedTextProvider.h"

namespace Zoravel::UI
{

NewBiomePopup::NewBiomePopup(const Kestrix::Util::IServerSettings& serverSettings,
                             Game::FancyUnlockView::Pool& celebrations,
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
    // Read at each unlock. When off, neither the overlay nor the mark on the button appears.
    if (!serverSettings_.NewBiomeEnabled())
        return;
    // The pool places the overlay under "CameraCanvas", keeping its local placement.
    Game::FancyUnlockView& celebration = celebrations_.Spawn();
    celebration.SetDestroyOnClose(true);
    // The title is one fixed text key for all worlds, while the description goes through the
    // world's own name token. The world's id travels along as a parameter for the unlock
    // animation.
    celebration.SetupUnlock(Game::FancyUnlockType::BiomeUnlock, texts_.GetLocalString("NEW_WORLD_TITLE"),
                            texts_.GetLocalString(worlds_.GetNameToken(worldID)),
                            Kestrix::Views::IconSprite(GetWorldSprite(worldID)),
                            Game::FancyUnlockView::ColorForWorld(worlds_, worldID),
                            {{Game::BiomeUnlockAnimController::Parameters::UnlockedWorldID, worldID}});
    celebration.QueueForDisplay();
    // The count passed is 1 whatever stood there before, so unlocks do not add up.
    notifications_.SetCount(Kestrix::Data::NotificationType::SwitchBiomeButton, 1);
}

} // namespace Zoravel::UI
