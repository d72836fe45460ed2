/*
 * Opens a locked world when the saved level in its prerequisite world is high enough, and keeps a
 * gem price for worlds still on the way. Activation, level-ups and CompleteUnlock all lead to
 * ProcessWorldUnlockState, which fires a WorldUnlockSignal for each world that is due and then
 * re-prices those in progress. Unlocked worlds and levels are read from the save at each check, so
 * the save must be up to date before a check runs. The prices in currentGemCosts_ are the one
 * thing remembered between passes, and GetGemCost answers from them without calculating.
 */
#include "progression/worldunlock/ExperienceLevelUnlockStrategy.h"

#include "board/economy/IExperienceTracker.h"
#include "core/data/RequirementData.h"
#include "core/data/worlds/WorldSet.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/di/SignalBus.h"
#include "progression/requirements/RequirementProcessor.h"
#include "progression/worldunlock/ExperienceLevelRequirements.h"
#include "progression/worldunlock/WorldUnlockGemCostCalculator.h"
#include "progression/worldunlock/WorldUnlockSignals.h"

#include <algorithm>
#include <cmath>

namespace Zoravel::WorldUnlock
{

namespace
{

bool Holds(const std::vector<Game::WorldId>& worlds, Game::WorldId world)
{
    return std::find(worlds.begin(), worlds.end(), world) != worlds.end();
}

} // namespace

ExperienceLevelUnlockStrategy::ExperienceLevelUnlockStrategy(
    Kestrix::SaveData::ISaveManager& saveManager, Di::SignalBus& signals,
    ExperienceLevelRequirements& requirements, WorldUnlockGemCostCalculator& gemCosts,
    const Data::WorldSet& worldSet, std::vector<Requirements::RequirementProcessor*> processors,
    Game::IExperienceTracker& experience, Kestrix::Localization::ILocalizedTextProvider& texts,
    Kestrix::Util::IServerSettings& serverSettings)
    : saveManager_(saveManager), signals_(signals), requirements_(requirements), gemCosts_(gemCosts),
      worldSet_(worldSet), experience_(experience), texts_(texts), serverSettings_(serverSettings)
{
    // When two processors handle the same type, emplace keeps the first. The pointers are
    // dereferenced here, so none may be null.
    for (Requirements::RequirementProcessor* processor : processors)
        processors_.emplace(processor->HandlesType(), processor);
}

const std::map<Game::WorldId, std::int64_t>& ExperienceLevelUnlockStrategy::Requirements() const
{
    return requirements_.Requirements();
}

void ExperienceLevelUnlockStrategy::Activate()
{
    // The first pass catches levels reached before the rule was listening. The level passed by the
    // event is ignored because LevelIn reads the save, which must therefore hold the new level
    // before the event is raised.
    ProcessWorldUnlockState();
    levelUp_ = experience_.OnLevelUp().Add([this](int) { ProcessWorldUnlockState(); });
}

void ExperienceLevelUnlockStrategy::Deactivate()
{
    // The recorded prices stay, so a price that differs after a later activation is signalled as a
    // change.
    levelUp_.Disconnect();
}

void ExperienceLevelUnlockStrategy::CompleteUnlock(const Commands::WorldUnlockSignal&)
{
    // A world whose prerequisite just unlocked is in progress now, and unlocks here already when
    // it needs no more than the level a new world starts at.
    ProcessWorldUnlockState();
}

void ExperienceLevelUnlockStrategy::ProcessWorldUnlockState()
{
    // Unlocking comes first so that a world opened now is no longer priced, while a world whose
    // prerequisite has just opened gets its first price in the same pass.
    CheckAndUnlockCompletedWorlds();
    CheckAndNotifyNewGemCostDiscounts();
}

void ExperienceLevelUnlockStrategy::GetProgress(const Data::WorldData& world, std::int64_t& current,
                                                std::int64_t& max, std::string& labelSuffix)
{
    // Both numbers fall back to 0, the current one without a saved level and the maximum without a
    // table entry. The world need not be in progress.
    const Game::WorldId prerequisite = world.ExperiencePointUnlockRequirement.WorldId;
    current = LevelIn(prerequisite);
    max = RequiredLevel(world.WorldId);
    labelSuffix =
        texts_.GetLocalString(worldSet_.GetNameToken(prerequisite)) + " " + texts_.GetLocalString("LEVEL");
}

bool ExperienceLevelUnlockStrategy::IsUnlockInProgress(Game::WorldId worldId) const
{
    // An id outside the world data gives false. The remote lists are fetched anew for each call,
    // whereas a pass fetches them once and hands them down.
    const Data::WorldData* world = worldSet_.GetData(worldId);
    return world != nullptr && IsUnlockInProgress(*world, ReadRemoteWorlds());
}

int ExperienceLevelUnlockStrategy::GetGemCost(const Data::WorldData& world)
{
    // A world that has not yet been priced costs 0 here. Entries are not erased, so an unlocked
    // world keeps its last price.
    const auto found = currentGemCosts_.find(world.WorldId);
    return found != currentGemCosts_.end() ? found->second : 0;
}

Data::RequirementData ExperienceLevelUnlockStrategy::GetRequirementData(const Data::WorldData& world) const
{
    return world.ExperiencePointUnlockRequirement;
}

void ExperienceLevelUnlockStrategy::CheckAndUnlockCompletedWorlds()
{
    const RemoteWorlds remote = ReadRemoteWorlds();
    // Handling an unlock runs this check again, so the worlds are noted first; a world noted by
    // both passes is then refused, and logged, by the unlock command.
    std::vector<Game::WorldId> completed;
    for (const Data::WorldData& world : worldSet_.Worlds)
    {
        // This branch ignores the prerequisite world, while the one below demands that it is
        // unlocked. With a requirement of 20, level 19 waits and level 20 is due.
        const bool needsNothing = !IsUnlocked(world.WorldId) && NoRequirementsToUnlock(world, remote);
        const bool reached =
            IsUnlockInProgress(world, remote) &&
            LevelIn(world.ExperiencePointUnlockRequirement.WorldId) >= RequiredLevel(world.WorldId);
        if (needsNothing || reached)
            completed.push_back(world.WorldId);
    }
    for (Game::WorldId world : completed)
    {
        Commands::WorldUnlockSignal signal;
        signal.WorldId = world;
        signal.Reason = Commands::WorldUnlockSignal::UnlockReason::ExperienceLevel;
        signals_.Fire(signal);
    }
}

void ExperienceLevelUnlockStrategy::CheckAndNotifyNewGemCostDiscounts()
{
    const RemoteWorlds remote = ReadRemoteWorlds();
    int changed = 0;
    for (const Data::WorldData& world : worldSet_.Worlds)
    {
        if (!IsUnlockInProgress(world, remote))
            continue;
        // Whole levels only: points inside the current level do not move the price.
        const std::int64_t current =
            GetTotalExperienceForLevel(LevelIn(world.ExperiencePointUnlockRequirement.WorldId));
        // Clamped while still 64 bits wide, because the cast to int below could wrap a huge remote
        // value. 5000000000 becomes 100000, and a negative value becomes 0.
        const std::int64_t required =
            std::clamp<std::int64_t>(RequiredLevel(world.WorldId), 0, MaxCountedLevel);
        const std::int64_t target = GetTotalExperienceForLevel(static_cast<int>(required));
        const int price = gemCosts_.GetGemCost(current, target, world.WorldId);
        // The first price is recorded without a signal, since there is no earlier one to differ
        // from. Later passes count a change when the number really moves.
        const auto [recorded, first] = currentGemCosts_.try_emplace(world.WorldId, price);
        if (first || recorded->second == price)
            continue;
        recorded->second = price;
        ++changed;
    }
    // Sent after the loop, so a handler that asks for any price sees the finished pass.
    for (int i = 0; i < changed; ++i)
        signals_.Fire<Commands::WorldGemCostChangedSignal>();
}

std::int64_t ExperienceLevelUnlockStrategy::GetTotalExperienceForLevel(int level)
{
    // A remote level far beyond any reachable one must not stall the frame.
    level = std::min(level, MaxCountedLevel);
    // Level 1 and below total 0. Level 3 adds 37 (from 37.375) and 50 (from 50.375), giving 87.
    // Each need is rounded down before it is added, and the sum near the cap needs 64 bits.
    std::int64_t total = 0;
    for (int i = 1; i < level; ++i)
    {
        const float x = static_cast<float>(i);
        const float need = 5.375f * x * x - 3.125f * x + 35.125f;
        total += static_cast<std::int64_t>(std::floor(need));
    }
    return total;
}

ExperienceLevelUnlockStrategy::RemoteWorlds ExperienceLevelUnlockStrategy::ReadRemoteWorlds() const
{
    // The order must match the fields of RemoteWorlds. Both are lists of the same type, so a swap
    // would still compile.
    return {serverSettings_.GetAvailableWorlds(), serverSettings_.GetExclusivelyPurchasableWorlds()};
}

bool ExperienceLevelUnlockStrategy::IsOffered(const Data::WorldData& world, const RemoteWorlds& remote) const
{
    return Holds(remote.available, world.WorldId) && !world.IsComingSoon &&
           !Holds(remote.exclusive, world.WorldId);
}

bool ExperienceLevelUnlockStrategy::IsUnlockInProgress(const Data::WorldData& world,
                                                       const RemoteWorlds& remote) const
{
    // A world that names itself as prerequisite can never be in progress, as it would have to be
    // locked and unlocked at once.
    return IsOffered(world, remote) && !IsUnlocked(world.WorldId) &&
           IsUnlocked(world.ExperiencePointUnlockRequirement.WorldId);
}

bool ExperienceLevelUnlockStrategy::NoRequirementsToUnlock(const Data::WorldData& world,
                                                           const RemoteWorlds& remote) const
{
    // The level table plays no part here, but the offer does: a world sold exclusively stays
    // locked even when its requirement type is None.
    return IsOffered(world, remote) &&
           world.ExperiencePointUnlockRequirement.RequirementType == Data::RequirementType::None;
}

bool ExperienceLevelUnlockStrategy::IsUnlocked(Game::WorldId world) const
{
    return Holds(saveManager_.Settings().UnlockedWorlds, world);
}

int ExperienceLevelUnlockStrategy::LevelIn(Game::WorldId world) const
{
    const auto& levels = saveManager_.Settings().ExperienceLevel;
    const auto found = levels.find(world);
    // A world without a saved level counts as level 0, below the level 1 where the experience
    // totals begin.
    return found != levels.end() ? found->second : 0;
}

std::int64_t ExperienceLevelUnlockStrategy::RequiredLevel(Game::WorldId world) const
{
    const auto& table = requirements_.Requirements();
    const auto found = table.find(world);
    // A world missing from the table needs level 0, so it is due as soon as its prerequisite is
    // unlocked.
    return found != table.end() ? found->second : 0;
}

} // namespace Zoravel::WorldUnlock
