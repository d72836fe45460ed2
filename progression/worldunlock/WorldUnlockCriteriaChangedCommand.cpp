/*
 * Answers each criteria signal with one redraw of the world selector, from Initialize() until
 * Dispose().
 */
#include "progression/worldunlock/WorldUnlockCriteriaChangedCommand.h"

#include "board/worlds/IWorldSelectorView.h"
#include "platform/di/SignalBus.h"
#include "progression/worldunlock/WorldUnlockSignals.h"

namespace Zoravel::Commands
{

void WorldUnlockCriteriaChangedCommand::Initialize()
{
    // The lambda captures this, so the command must outlive its subscription.
    subscription_ = signals_.Subscribe<WorldUnlockCriteriaChangedSignal>(
        [this](const WorldUnlockCriteriaChangedSignal& signal) { Invoke(signal); });
}

void WorldUnlockCriteriaChangedCommand::Dispose()
{
    signals_.Unsubscribe(subscription_);
}

void WorldUnlockCriteriaChangedCommand::Invoke(const WorldUnlockCriteriaChangedSignal&)
{
    worldSelector_.Refresh();
}

} // namespace Zoravel::Commands
