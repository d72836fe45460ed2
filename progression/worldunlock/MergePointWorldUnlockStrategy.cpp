/*
 * Opens locked worlds by the merge points gained since each began to count, and prices them in
 * gems meanwhile. A world's entry in the saved MergePointSnapShots holds its starting total and
 * also marks it as in progress. CheckPrerequisitesOnLockedWorlds creates and drops these entries,
 * and Process compares them with the current total, fires a WorldUnlockSignal for worlds that are
 * due and re-prices the rest. CompleteUnlock closes the circle by removing the opened world's
 * entry and starting the worlds that have become eligible.
 */
#include "progression/worldunlock/MergePointWorldUnlockStrategy.h"

#include "board/worlds/IWorldSelectorView.h"
#include "core/data/RequirementData.h"
#include "core/data/worlds/WorldSet.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/runtime/Invariant.h"
#include "platform/timer/TimerManager.h"
#include "platform/ui/Text.h"
#include "progression/requirements/RequirementProcessor.h"
#include "progression/worldunlock/MergePointRequirements.h"
#include "progression/worldunlock/WorldUnlockGemCostCalculator.h"
#include "progression/worldunlock/WorldUnlockSignals.h"

#include <algorithm>
#include <utility>

namespace Zoravel::WorldUnlock
{

namespace
{

bool Holds(const std::vector<Game::WorldId>& worlds, Game::WorldId world)
{
    return std::find(worlds.begin(), worlds.end(), world) != worlds.end();
}

} // namespace

MergePointWorldUnlockStrategy::MergePointWorldUnlockStrategy(
    Kestrix::SaveData::ISaveManager& saveManager, Di::SignalBus& signals,
    MergePointRequirements& requirements, WorldUnlockGemCostCalculator& gemCosts,
    const Data::WorldSet& worldSet, std::vector<Requirements::RequirementProcessor*> processors,
    Views::IWorldSelectorView& worldSelector, Kestrix::Util::IServerSettings& serverSettings,
    Timers::TimerManager& timers)
    : saveManager_(saveManager), signals_(signals), requirements_(requirements), gemCosts_(gemCosts),
      worldSet_(worldSet), worldSelector_(worldSelector), serverSettings_(serverSettings), timers_(timers)
{
    // The first processor for a type wins. A requirement type without a processor keeps its worlds
    // from ever starting to count.
    for (Requirements::RequirementProcessor* processor : processors)
        processors_.emplace(processor->HandlesType(), processor);
}

const std::map<Game::WorldId, std::int64_t>& MergePointWorldUnlockStrategy::Requirements() const
{
    return requirements_.Requirements();
}

void MergePointWorldUnlockStrategy::Activate()
{
    // Starting points are set before Process, so a world that begins now is priced at once and
    // does not wait for the first timer tick.
    CheckPrerequisitesOnLockedWorlds(saveManager_.Settings().MergePoints);
    Process();
    timer_ = timers_.Register(ProcessingInterval, [this] { Process(); }, {.looped = true});
    selectorRefreshed_ = worldSelector_.OnRefresh().Add([this](Views::IWorldSelectorView& view)
                                                        { OnWorldSelectorRefresh(view); });
    // New settings may offer or withdraw worlds, so the snapshots are adjusted immediately.
    // Unlocks and prices follow with the next tick.
    settingsUpdated_ = serverSettings_.OnSettingsUpdated().Add(
        [this](Kestrix::Util::IServerSettings&)
        { CheckPrerequisitesOnLockedWorlds(saveManager_.Settings().MergePoints); });
}

void MergePointWorldUnlockStrategy::Deactivate()
{
    // The snapshots stay in the save, so counting resumes from the same start after another
    // activation, including points gained in between.
    selectorRefreshed_.Disconnect();
    settingsUpdated_.Disconnect();
    timer_.Cancel();
}

void MergePointWorldUnlockStrategy::CompleteUnlock(const Commands::WorldUnlockSignal& signal)
{
    // Erasing does nothing for a world that was not counting. The world should already be listed
    // as unlocked by now, or the check below could start it again.
    saveManager_.Settings().MergePointSnapShots.erase(signal.WorldId);
    // The next worlds start at the target, not at the current total, so surplus points carry over.
    // With a start of 100, a requirement of 50 and a total of 170, they start at 150 and already
    // have 20.
    CheckPrerequisitesOnLockedWorlds(signal.MergePointTarget);
}

void MergePointWorldUnlockStrategy::GetProgress(const Data::WorldData& world, std::int64_t& current,
                                                std::int64_t& max, std::string& labelSuffix)
{
    const auto& table = requirements_.Requirements();
    const auto required = table.find(world.WorldId);
    max = required != table.end() ? required->second : 0;
    const Kestrix::SaveData::IPlayerSettings& settings = saveManager_.Settings();
    const auto snapshot = settings.MergePointSnapShots.find(world.WorldId);
    // A world that is not counting shows 0. The value is not capped, so it can pass the maximum
    // until the next check.
    current = snapshot != settings.MergePointSnapShots.end() ? settings.MergePoints - snapshot->second : 0;
    labelSuffix = "MP";
}

bool MergePointWorldUnlockStrategy::IsUnlockInProgress(Game::WorldId worldId) const
{
    return saveManager_.Settings().MergePointSnapShots.contains(worldId);
}

int MergePointWorldUnlockStrategy::GetGemCost(const Data::WorldData& world)
{
    // Gives 0 before the first pricing. The last price remains after the world has stopped
    // counting.
    const auto found = currentGemCosts_.find(world.WorldId);
    return found != currentGemCosts_.end() ? found->second : 0;
}

Data::RequirementData MergePointWorldUnlockStrategy::GetRequirementData(const Data::WorldData& world) const
{
    return world.MergePointUnlockRequirement;
}

void MergePointWorldUnlockStrategy::CheckPrerequisitesOnLockedWorlds(std::int64_t startTotal)
{
    Kestrix::SaveData::IPlayerSettings& settings = saveManager_.Settings();
    const std::vector<Game::WorldId> available = serverSettings_.GetAvailableWorlds();
    const std::vector<Game::WorldId> exclusive = serverSettings_.GetExclusivelyPurchasableWorlds();
    for (const Data::WorldData& world : worldSet_.Worlds)
    {
        if (Holds(settings.UnlockedWorlds, world.WorldId))
            continue;
        // A withdrawn world loses its progress. If it started at 100 and is offered again when the
        // total is 200, it starts over from the total passed in then.
        if (!Holds(available, world.WorldId))
        {
            settings.MergePointSnapShots.erase(world.WorldId);
            continue;
        }
        // Keeps the original start, so this method can run repeatedly without resetting progress,
        // even if the entry condition no longer holds.
        if (settings.MergePointSnapShots.contains(world.WorldId))
            continue;
        const auto processor = processors_.find(world.MergePointUnlockRequirement.RequirementType);
        if (processor == processors_.end())
            continue;
        // These conditions guard the start alone. A world already counting was skipped above and
        // goes on if it later becomes exclusive.
        if (!world.IsComingSoon && !Holds(exclusive, world.WorldId) &&
            processor->second->IsSatisfied(world.MergePointUnlockRequirement))
            settings.MergePointSnapShots.emplace(world.WorldId, startTotal);
    }
}

void MergePointWorldUnlockStrategy::CheckAndUnlockCompletedWorlds()
{
    const Kestrix::SaveData::IPlayerSettings& settings = saveManager_.Settings();
    const std::int64_t total = settings.MergePoints;
    const auto& table = requirements_.Requirements();
    // Handling an unlock changes the snapshots, so the completed worlds are noted first. The
    // remote list is read only when a world is due, so that a steady second allocates nothing.
    std::vector<std::pair<Game::WorldId, std::int64_t>> completed;
    for (const auto& [world, start] : settings.MergePointSnapShots)
    {
        // A world without a table entry is never due here. With a start of 100 and a requirement
        // of 50, a total of 149 waits and 150 completes.
        const auto required = table.find(world);
        if (required != table.end() && total >= start + required->second)
            completed.emplace_back(world, start + required->second);
    }
    if (completed.empty())
        return;
    const std::vector<Game::WorldId> available = serverSettings_.GetAvailableWorlds();
    for (const auto& [world, target] : completed)
    {
        // A snapshot can outlast the world's place in the remote list until the prerequisites are
        // next checked, so the offer is tested again before unlocking.
        if (!Holds(available, world))
            continue;
        Commands::WorldUnlockSignal signal;
        signal.WorldId = world;
        signal.Reason = Commands::WorldUnlockSignal::UnlockReason::MergePoints;
        // Carries the exact total at which the world was due, which CompleteUnlock uses as the
        // starting point for the worlds that follow.
        signal.MergePointTarget = target;
        signals_.Fire(signal);
    }
}

void MergePointWorldUnlockStrategy::CheckAndNotifyNewGemCostDiscounts()
{
    const Kestrix::SaveData::IPlayerSettings& settings = saveManager_.Settings();
    const auto& table = requirements_.Requirements();
    int changed = 0;
    for (const auto& [world, start] : settings.MergePointSnapShots)
    {
        const auto required = table.find(world);
        // Without a table entry the target is 0, the same fallback GetProgress uses for its
        // maximum.
        const std::int64_t target = required != table.end() ? required->second : 0;
        const int price = gemCosts_.GetGemCost(settings.MergePoints - start, target, world);
        // A first price is stored silently. After that, a move from 250 to 200 counts as one
        // change and an equal price as none.
        const auto [recorded, first] = currentGemCosts_.try_emplace(world, price);
        if (first || recorded->second == price)
            continue;
        recorded->second = price;
        ++changed;
    }
    // Fired after the pass: a handler may change the snapshots.
    for (int i = 0; i < changed; ++i)
        signals_.Fire<Commands::WorldGemCostChangedSignal>();
}

void MergePointWorldUnlockStrategy::Process()
{
    // Unlocks run first, so opened worlds have lost their snapshots before pricing, and worlds
    // they made eligible are priced in the same tick.
    CheckAndUnlockCompletedWorlds();
    CheckAndNotifyNewGemCostDiscounts();
}

void MergePointWorldUnlockStrategy::OnWorldSelectorRefresh(Views::IWorldSelectorView& view)
{
    // The view may lack either element, so each is checked by itself. The number is the overall
    // total, not one world's progress, and it changes when the selector refreshes, not with the
    // timer.
    if (Engine::GameObject* panel = view.mergePointPanel())
        panel->SetActive(true);
    if (Engine::UI::Text* count = view.mergePointCount())
        count->SetText(Engine::Invariant::ToString(saveManager_.Settings().MergePoints));
}

} // namespace Zoravel::WorldUnlock
