/*
 * Decides when a badge tier is due and fires an award signal for it. A level-up, a new animal or
 * the start leads to one evaluation per badge kind, which finds the current world's badge data,
 * asks the processor for each tier's requirement and compares the result with the held badges in
 * the settings. The badge list is only read here; AwardBadgeCommand writes it on the signal, and
 * that entry keeps the next evaluation from awarding the same tier again.
 */
#include "progression/badges/BadgeAwarder.h"

#include "board/economy/ExperienceTracker.h"
#include "board/grid/SnapGrid.h"
#include "core/data/badges/BadgeDataSet.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "progression/badges/AwardBadgeCommand.h"
#include "progression/requirements/RequirementProcessor.h"

namespace Zoravel::Badge
{

BadgeAwarder::BadgeAwarder(Di::SignalBus& signals, const BadgeDataSet& badges,
                           Kestrix::SaveData::ISaveManager& saveManager,
                           std::vector<Requirements::RequirementProcessor*> processors)
    : signals_(signals), badges_(badges), saveManager_(saveManager)
{
    // emplace keeps the first processor of a requirement type; a later one for the same type is
    // ignored.
    for (Requirements::RequirementProcessor* processor : processors)
        processors_.emplace(processor->HandlesType(), processor);
}

void BadgeAwarder::Initialize()
{
    // Both kinds are checked once up front, since the signals below report only later changes.
    EvaluateAndAwardBadgeIfNecessary(WorldBadgeType::XPLevel);
    EvaluateAndAwardBadgeIfNecessary(WorldBadgeType::CrittersDiscovered);
    levelUps_ = signals_.Subscribe<Game::ExperienceTracker::LevelUpSignal>(
        [this](const Game::ExperienceTracker::LevelUpSignal&) { EvaluateAndAwardBadgeIfNecessary(WorldBadgeType::XPLevel); });
    newAnimals_ = signals_.Subscribe<Game::SnapGrid::NewAnimalUnlockSignal>(
        [this](const Game::SnapGrid::NewAnimalUnlockSignal&)
        { EvaluateAndAwardBadgeIfNecessary(WorldBadgeType::CrittersDiscovered); });
}

void BadgeAwarder::Dispose()
{
    levelUps_.Disconnect();
    newAnimals_.Disconnect();
}

void BadgeAwarder::EvaluateAndAwardBadgeIfNecessary(WorldBadgeType type)
{
    const Game::WorldId world = saveManager_.Settings().CurrentWorld();
    const WorldBadgeData* data = nullptr;
    for (const WorldBadgeData& entry : badges_.WorldBadges)
        if (entry.Type == type && entry.WorldId == world)
        {
            data = &entry;
            break;
        }
    if (data == nullptr)
        return;
    // Walks the tiers from last to first, so the data must list them in ascending order for the
    // highest met tier to be found first.
    for (auto tier = data->Tiers.rbegin(); tier != data->Tiers.rend(); ++tier)
    {
        const auto processor = processors_.find(tier->Requirement.RequirementType);
        if (processor == processors_.end())
        {
            Engine::Debug::LogWarning("No requirement processor for a tier of badge " + data->NameToken);
            continue;
        }
        if (!processor->second->IsSatisfied(tier->Requirement))
            continue;
        const WorldBadge candidate{world, type, tier->Tier};
        if (ShouldAwardWorldBadge(candidate))
        {
            signals_.Fire(AwardBadgeCommand::Signal{candidate});
            // Stopping here skips the tiers in between: going from Tier1 straight to a met Tier4
            // fires no signal for Tier2 or Tier3.
            return;
        }
    }
}

bool BadgeAwarder::ShouldAwardWorldBadge(const WorldBadge& candidate) const
{
    for (const WorldBadge& held : saveManager_.Settings().WorldBadges)
        if (held.WorldId == candidate.WorldId && held.Type == candidate.Type)
            return held.Tier < candidate.Tier;
    // Nothing is held for this world and type, so even the first tier counts as new.
    return true;
}

} // namespace Zoravel::Badge
