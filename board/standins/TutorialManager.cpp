#include "board/standins/TutorialManager.h"

#include "core/save/IPlayerData.h"

namespace Zoravel::Tutorial
{

void TutorialManager::CheckWorld()
{
    if (saveManager_ != nullptr)
        saveManager_->PlayerData().TutorialActive = false;
}

} // namespace Zoravel::Tutorial
