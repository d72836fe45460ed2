/*
 * Finds, on Initialize, the first bound rule whose type matches the saved one and activates it, so
 * that Get can return it.
 */
#include "progression/standins/ActiveWorldUnlockStrategy.h"

#include "board/worldunlock/IWorldUnlockStrategy.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"

namespace Zoravel::WorldUnlock
{

void ActiveWorldUnlockStrategy::Initialize()
{
    // A rule already handed over through Activate is kept, and a default-built holder has no
    // records to ask.
    if (active_ != nullptr || saveManager_ == nullptr)
        return;
    WorldUnlockStrategyType named = saveManager_->Settings().WorldUnlockStrategy;
    if (named == WorldUnlockStrategyType::None)
        named = WorldUnlockStrategyType::MergePoint;
    for (IWorldUnlockStrategy* rule : rules_)
        if (rule->UnlockType() == named)
        {
            active_ = rule;
            rule->Activate();
            return;
        }
}

} // namespace Zoravel::WorldUnlock
