#pragma once

#include "core/data/WorldId.h"
#include "core/save/record/ISaveManager.h"
#include "platform/di/Deps.h"
#include "platform/engine/Event.h"
#include "progression/achievements/IAchievementTracker.h"

#include <map>
#include <memory>
#include <vector>

namespace Di
{
class SignalBus;
}

namespace Kestrix::SaveData
{
class AchievementState;
class ISaveManager;
} // namespace Kestrix::SaveData

namespace Kestrix::Achievement
{

class AchievementProcessorFactory;
class AchievementSelector;
class AchievementSet;
class AchievementStateUpdater;
class IAchievementProcessor;

// Runs the status machine in the world scene: rolls the daily and weekly quests over (lazily, at
// its start and in a progress pass), keeps one progress processor per active achievement of this
// world, completes those that reached their target, and checks claims. Statuses and snapshots
// live in the record, so an achievement of another world resumes when its world is loaded.
class AchievementTracker final : public IAchievementTracker
{
public:
    using Inject = Di::Deps<const AchievementSet&, AchievementProcessorFactory&, Di::SignalBus&,
                            AchievementSelector&, SaveData::Record::ISaveManager<SaveData::AchievementState>&,
                            SaveData::ISaveManager&, AchievementStateUpdater&>;

    AchievementTracker(const AchievementSet& set, AchievementProcessorFactory& factory,
                       Di::SignalBus& signals, AchievementSelector& selector,
                       SaveData::Record::ISaveManager<SaveData::AchievementState>& saveData,
                       SaveData::ISaveManager& playerData, AchievementStateUpdater& updater);
    ~AchievementTracker() override;

    void Initialize() override;
    AchievementStatus GetProgress(AchievementId id, std::int64_t& current, std::int64_t& max) override;
    IAchievementProcessorMetadata* GetMetadata(AchievementId id) override;
    bool ClaimAchievement(AchievementId id) override;
    void ProcessUnlockedAchievements(const std::vector<AchievementId>& ids) override;
    Engine::DateTime GetNextAchievementRefresh(AchievementRefresh refresh) override;

    // The daily, then the weekly check.
    void RefreshAchievementsIfNecessary();
    void ProcessActiveAchievements(SaveData::AchievementState& state);

    bool HasProcessor(AchievementId id) const { return activeAchievementProcessors_.contains(id); }

private:
    void InstantiateAchievementProcessors();
    void AddProcessor(AchievementId id);
    void RemoveProcessor(AchievementId id);
    void RefreshAchievements(AchievementRefresh refresh);
    bool BelongsHere(Zoravel::Game::WorldId world) const;

    const AchievementSet& set_;
    AchievementProcessorFactory& factory_;
    Di::SignalBus& signals_;
    AchievementSelector& selector_;
    SaveData::Record::ISaveManager<SaveData::AchievementState>& saveData_;
    SaveData::ISaveManager& playerData_;
    AchievementStateUpdater& updater_;

    std::map<AchievementId, std::unique_ptr<IAchievementProcessor>> activeAchievementProcessors_;
    bool isInitialized_ = false;
    std::vector<AchievementId> completed_; // kept between passes
    Engine::ScopedConnection stateChanged_;
};

} // namespace Kestrix::Achievement
