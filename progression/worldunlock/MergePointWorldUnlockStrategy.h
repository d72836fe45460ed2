#pragma once

#include "core/data/RequirementType.h"
#include "platform/di/Deps.h"
#include "platform/engine/Event.h"
#include "platform/timer/Timer.h"
#include "progression/requirements/RequirementProcessor.h"
#include "progression/worldunlock/IWorldUnlockStrategy.h"

#include <map>
#include <vector>

namespace Di
{
class SignalBus;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Timers
{
class TimerManager;
}

namespace Zoravel::Data
{
struct WorldSet;
}

namespace Zoravel::Views
{
class IWorldSelectorView;
}

namespace Zoravel::WorldUnlock
{

class MergePointRequirements;
class WorldUnlockGemCostCalculator;

// The default rule: a locked world starts counting once its entry condition holds, from the
// global merge-point total of that moment (its snapshot, saved), and unlocks when the merge points
// since then reach its requirement. While it counts, its gem price falls with the progress. Once
// a second it checks and re-prices, walking only the counting worlds.
class MergePointWorldUnlockStrategy final : public IWorldUnlockStrategy
{
public:
    static constexpr float ProcessingInterval = 1.0f;

    using Inject = Di::Deps<Kestrix::SaveData::ISaveManager&, Di::SignalBus&, MergePointRequirements&,
                            WorldUnlockGemCostCalculator&, const Data::WorldSet&,
                            std::vector<Requirements::RequirementProcessor*>, Views::IWorldSelectorView&,
                            Kestrix::Util::IServerSettings&, Timers::TimerManager&>;

    MergePointWorldUnlockStrategy(Kestrix::SaveData::ISaveManager& saveManager, Di::SignalBus& signals,
                                  MergePointRequirements& requirements,
                                  WorldUnlockGemCostCalculator& gemCosts, const Data::WorldSet& worldSet,
                                  std::vector<Requirements::RequirementProcessor*> processors,
                                  Views::IWorldSelectorView& worldSelector,
                                  Kestrix::Util::IServerSettings& serverSettings,
                                  Timers::TimerManager& timers);

    WorldUnlockStrategyType UnlockType() const override { return WorldUnlockStrategyType::MergePoint; }
    const std::map<Game::WorldId, std::int64_t>& Requirements() const override;
    void Activate() override;
    void Deactivate() override;
    void CompleteUnlock(const Commands::WorldUnlockSignal& signal) override;
    void GetProgress(const Data::WorldData& world, std::int64_t& current, std::int64_t& max,
                     std::string& labelSuffix) override;
    bool IsUnlockInProgress(Game::WorldId worldId) const override;
    int GetGemCost(const Data::WorldData& world) override;
    Data::RequirementData GetRequirementData(const Data::WorldData& world) const override;

    // Starts the count of every locked world whose entry condition holds, at this total; drops
    // the count of a world the remote list no longer offers.
    void CheckPrerequisitesOnLockedWorlds(std::int64_t startTotal);
    void CheckAndUnlockCompletedWorlds();
    void CheckAndNotifyNewGemCostDiscounts();

private:
    void Process();
    void OnWorldSelectorRefresh(Views::IWorldSelectorView& view);

    Kestrix::SaveData::ISaveManager& saveManager_;
    Di::SignalBus& signals_;
    MergePointRequirements& requirements_;
    WorldUnlockGemCostCalculator& gemCosts_;
    const Data::WorldSet& worldSet_;
    std::map<Data::RequirementType, Requirements::RequirementProcessor*> processors_;
    Views::IWorldSelectorView& worldSelector_;
    Kestrix::Util::IServerSettings& serverSettings_;
    Timers::TimerManager& timers_;

    std::map<Game::WorldId, int> currentGemCosts_;
    Timers::Timer timer_;
    Engine::ScopedConnection selectorRefreshed_;
    Engine::ScopedConnection settingsUpdated_;
};

} // namespace Zoravel::WorldUnlock
