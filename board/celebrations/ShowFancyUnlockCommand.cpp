#include "board/celebrations/ShowFancyUnlockCommand.h"

#include "board/celebrations/IFancyUnlockCelebration.h"

namespace Zoravel::Commands
{

void ShowFancyUnlockCommand::Invoke(const std::string& title, const std::string& description,
                                    const std::string& icon, int priority, bool autoDismiss)
{
    Views::IFancyUnlockCelebration& celebration = pool_.Spawn();
    celebration.SetupUnlock(Timeline, title, description, icon, celebration.ActiveWorldColor(), autoDismiss);
    celebration.SetPriority(priority);
    celebration.QueueForDisplay();
}

} // namespace Zoravel::Commands
