#pragma once

#include "core/data/WorldId.h"
#include "platform/runtime/Enum.h"

#include <cstdint>

// The project-wide signals of world unlocking. They sit below the unlock commands because the
// starting-world screen, the unlock rules and the world selector fire them.
namespace Zoravel::Commands
{

// WorldUnlockCommand::WorldUnlockSignal: every unlock of a world, whatever its cause.
struct WorldUnlockSignal
{
    enum class UnlockReason
    {
        StartingWorld = 0,
        MergePoints = 1,
        Purchase = 2,
        ExperienceLevel = 3,
    };

    Game::WorldId WorldId = Game::WorldId::None;
    UnlockReason Reason = UnlockReason::StartingWorld;
    // The merge-point total at which the unlock counts as done.
    std::int64_t MergePointTarget = 0;
    bool ShowNewBiomePopup = true;
};
KX_ENUM(WorldUnlockSignal::UnlockReason, "Zoravel.Commands.WorldUnlockCommand+WorldUnlockSignal+UnlockReason",
        StartingWorld, MergePoints, Purchase, ExperienceLevel)

// WorldUnlockCommand::WorldGemCostChangedSignal: an early-unlock price changed.
struct WorldGemCostChangedSignal
{
};

// WorldUnlockCriteriaChangedCommand::Signal: a requirement table, the price table or the active
// rule changed, so the world selector redraws.
struct WorldUnlockCriteriaChangedSignal
{
};

} // namespace Zoravel::Commands
