/*
 * Clears the saved flag for an active tutorial when the world is checked, and does nothing before
 * Construct has run.
 */
#include "board/standins/TutorialManager.h"

#include "core/save/IPlayerData.h"

namespace Zoravel::Tutorial
{

void TutorialManager::CheckWorld()
{
    if (services_)
        services_->saveManager.PlayerData().TutorialActive = false;
}

} // namespace Zoravel::Tutorial
