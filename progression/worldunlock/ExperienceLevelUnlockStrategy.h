#pragma once

#include "core/data/RequirementType.h"
#include "platform/di/Deps.h"
#include "platform/engine/Event.h"
#include "progression/requirements/RequirementProcessor.h"
#include "progression/worldunlock/IWorldUnlockStrategy.h"

#include <map>
#include <vector>

namespace Di
{
class SignalBus;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Zoravel::Data
{
struct WorldSet;
}

namespace Zoravel::Game
{
class IExperienceTracker;
}

namespace Zoravel::WorldUnlock
{

class ExperienceLevelRequirements;
class WorldUnlockGemCostCalculator;

// The second rule: a locked world is in progress once its prerequisite world is unlocked, and
// unlocks when the experience level there reaches the level it needs; a world that needs nothing
// unlocks as soon as the rule looks. The rule looks at activation, after every level-up and after
// every unlock; it saves nothing of its own.
class ExperienceLevelUnlockStrategy final : public IWorldUnlockStrategy
{
public:
    using Inject = Di::Deps<Kestrix::SaveData::ISaveManager&, Di::SignalBus&, ExperienceLevelRequirements&,
                            WorldUnlockGemCostCalculator&, const Data::WorldSet&,
                            std::vector<Requirements::RequirementProcessor*>, Game::IExperienceTracker&,
                            Kestrix::Localization::ILocalizedTextProvider&, Kestrix::Util::IServerSettings&>;

    ExperienceLevelUnlockStrategy(Kestrix::SaveData::ISaveManager& saveManager, Di::SignalBus& signals,
                                  ExperienceLevelRequirements& requirements,
                                  WorldUnlockGemCostCalculator& gemCosts, const Data::WorldSet& worldSet,
                                  std::vector<Requirements::RequirementProcessor*> processors,
                                  Game::IExperienceTracker& experience,
                                  Kestrix::Localization::ILocalizedTextProvider& texts,
                                  Kestrix::Util::IServerSettings& serverSettings);

    WorldUnlockStrategyType UnlockType() const override { return WorldUnlockStrategyType::ExperienceLevel; }
    const std::map<Game::WorldId, std::int64_t>& Requirements() const override;
    void Activate() override;
    void Deactivate() override;
    void CompleteUnlock(const Commands::WorldUnlockSignal& signal) override;
    void GetProgress(const Data::WorldData& world, std::int64_t& current, std::int64_t& max,
                     std::string& labelSuffix) override;
    bool IsUnlockInProgress(Game::WorldId worldId) const override;
    int GetGemCost(const Data::WorldData& world) override;
    Data::RequirementData GetRequirementData(const Data::WorldData& world) const override;

    // Checks, then re-prices, as after a level-up.
    void ProcessWorldUnlockState();
    void CheckAndUnlockCompletedWorlds();
    void CheckAndNotifyNewGemCostDiscounts();

    // Levels above this count as this one in the totals below.
    static constexpr int MaxCountedLevel = 100000;

    // The experience points from level 1 to the start of this level, each level's need in single
    // precision as the experience tracker counts it.
    static std::int64_t GetTotalExperienceForLevel(int level);

private:
    // The lists of the remote settings that one pass reads.
    struct RemoteWorlds
    {
        std::vector<Game::WorldId> available;
        std::vector<Game::WorldId> exclusive;
    };
    RemoteWorlds ReadRemoteWorlds() const;
    bool IsUnlockInProgress(const Data::WorldData& world, const RemoteWorlds& remote) const;
    bool NoRequirementsToUnlock(const Data::WorldData& world, const RemoteWorlds& remote) const;
    bool IsOffered(const Data::WorldData& world, const RemoteWorlds& remote) const;
    bool IsUnlocked(Game::WorldId world) const;
    int LevelIn(Game::WorldId world) const;
    std::int64_t RequiredLevel(Game::WorldId world) const;

    Kestrix::SaveData::ISaveManager& saveManager_;
    Di::SignalBus& signals_;
    ExperienceLevelRequirements& requirements_;
    WorldUnlockGemCostCalculator& gemCosts_;
    const Data::WorldSet& worldSet_;
    // Kept as the other rule keeps them; the checks here need none.
    std::map<Data::RequirementType, Requirements::RequirementProcessor*> processors_;
    Game::IExperienceTracker& experience_;
    Kestrix::Localization::ILocalizedTextProvider& texts_;
    Kestrix::Util::IServerSettings& serverSettings_;

    std::map<Game::WorldId, int> currentGemCosts_;
    Engine::ScopedConnection levelUp_;
};

} // namespace Zoravel::WorldUnlock
