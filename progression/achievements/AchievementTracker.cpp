/*
 * Runs the active achievements: it keeps at most one processor for an id, asks the processors
 * whether they are done and renews the daily and weekly draws. Initialize refreshes outdated
 * draws, builds processors from the saved statuses, makes a first pass and then listens to the
 * updater, whose event brings the later passes. The statuses live in the saved record, while the
 * processors are rebuilt from it. Claims and refreshes take processors out again.
 */
#include "progression/achievements/AchievementTracker.h"

#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "progression/achievements/AchievementCompletedCommand.h"
#include "progression/achievements/AchievementData.h"
#include "progression/achievements/AchievementProcessorFactory.h"
#include "progression/achievements/AchievementRefreshedCommand.h"
#include "progression/achievements/AchievementSelector.h"
#include "progression/achievements/AchievementState.h"
#include "progression/achievements/AchievementStateUpdater.h"
#include "progression/achievements/IAchievementProcessor.h"

namespace Kestrix::Achievement
{

namespace
{
// The latest Sunday midnight.
Engine::DateTime StartOfWeek()
{
    // DayOfWeek counts from Sunday as 0: on a Wednesday this goes back 3 days, and on a Sunday it
    // gives today.
    const Engine::DateTime today = Engine::DateTime::Today();
    return today.AddDays(-static_cast<int>(today.DayOfWeek()));
}

// A refresh tries one draw for each category listed here; one left out would get none.
constexpr AchievementCategory Categories[] = {AchievementCategory::Engagement, AchievementCategory::Retention,
                                              AchievementCategory::Revenue, AchievementCategory::Other};
} // namespace

AchievementTracker::AchievementTracker(const AchievementSet& set, AchievementProcessorFactory& factory,
                                       Di::SignalBus& signals, AchievementSelector& selector,
                                       SaveData::Record::ISaveManager<SaveData::AchievementState>& saveData,
                                       SaveData::ISaveManager& playerData, AchievementStateUpdater& updater)
    : set_(set), factory_(factory), signals_(signals), selector_(selector), saveData_(saveData),
      playerData_(playerData), updater_(updater)
{
}

// Defined where IAchievementProcessor is a complete type, which the map's unique_ptrs need to
// delete their processors.
AchievementTracker::~AchievementTracker() = default;

bool AchievementTracker::BelongsHere(Zoravel::Game::WorldId world) const
{
    return world == Zoravel::Game::WorldId::None || world == playerData_.Settings().CurrentWorld();
}

void AchievementTracker::Initialize()
{
    if (isInitialized_)
        return;
    Engine::Debug::Log("Initializing AchievementTracker");
    // Comes first, so that outdated quests are blocked before processors are built from the
    // statuses. The first pass below then finds goals already met without waiting for the
    // updater's next event.
    RefreshAchievementsIfNecessary();
    InstantiateAchievementProcessors();
    ProcessActiveAchievements(saveData_.Data());
    stateChanged_ = updater_.OnAchievementStateChanged().Add([this](SaveData::AchievementState& state)
                                                             { ProcessActiveAchievements(state); });
    isInitialized_ = true;
}

void AchievementTracker::InstantiateAchievementProcessors()
{
    // The ids are gathered first, so the walk over the status map is over before factory and
    // processor code runs.
    std::vector<AchievementId> ids;
    for (const auto& [id, status] : saveData_.Data().AchievementStatuses)
    {
        const AchievementDataBase* record = set_.GetAchievement(id);
        if (record == nullptr)
            continue;
        // Completed quests get a processor whatever their world, so GetProgress can ask it until
        // they are claimed; Unlocked ones need to belong here.
        if (status == AchievementStatus::Completed ||
            (status == AchievementStatus::Unlocked && BelongsHere(record->WorldId)))
            ids.push_back(id);
    }
    for (AchievementId id : ids)
        AddProcessor(id);
    saveData_.RequestSave();
}

void AchievementTracker::AddProcessor(AchievementId id)
{
    // Quests drawn by the refresh in Initialize already have a processor when
    // InstantiateAchievementProcessors comes to them, and it must not be made twice.
    if (activeAchievementProcessors_.contains(id))
        return;
    const AchievementDataBase* record = set_.GetAchievement(id);
    if (record == nullptr)
        return;
    std::unique_ptr<IAchievementProcessor> processor = factory_.Create(*record);
    if (!processor)
        return;
    processor->Initialize();
    activeAchievementProcessors_.emplace(id, std::move(processor));
}

void AchievementTracker::RemoveProcessor(AchievementId id)
{
    const auto found = activeAchievementProcessors_.find(id);
    if (found == activeAchievementProcessors_.end())
        return;
    // Must run before erase, which deletes the processor.
    found->second->Destroy();
    activeAchievementProcessors_.erase(found);
}

void AchievementTracker::ProcessActiveAchievements(SaveData::AchievementState& state)
{
    // Done before the processors are asked, so that an unfinished quest whose day or week has
    // ended is not announced.
    RefreshAchievementsIfNecessary();
    // Gathered before firing, because a handler that claims a quest erases its processor from the
    // map being walked.
    completed_.clear();
    for (const auto& [id, processor] : activeAchievementProcessors_)
        if (processor->IsCompleted())
            completed_.push_back(id);
    // An index and a copied id stay usable even if a handler changes completed_ through a nested
    // pass; iterators might not.
    for (std::size_t i = 0; i < completed_.size(); ++i)
    {
        const AchievementId id = completed_[i];
        // A completed quest keeps its processor until it is claimed, so it can turn up here pass
        // after pass; its status stops a second announcement.
        if (state.GetAchievementStatus(id) != AchievementStatus::Completed)
            signals_.Fire(AchievementCompletedCommand::Signal{id});
    }
}

void AchievementTracker::RefreshAchievementsIfNecessary()
{
    SaveData::AchievementState& state = saveData_.Data();
    // Whole days are compared, so a refresh made at 23:50 is out of date at 00:05. However many
    // days were missed, this check draws once.
    if (state.GetLastRefresh(AchievementRefresh::Daily).Date() < Engine::DateTime::Today())
        RefreshAchievements(AchievementRefresh::Daily);
    if (state.GetLastRefresh(AchievementRefresh::Weekly).Date() < StartOfWeek())
        RefreshAchievements(AchievementRefresh::Weekly);
}

void AchievementTracker::RefreshAchievements(AchievementRefresh refresh)
{
    SaveData::AchievementState& state = saveData_.Data();
    for (const auto& record : set_.Achievements)
    {
        // Completed quests are spared, so they can still be claimed after the refresh.
        if (record->Refresh != refresh ||
            state.GetAchievementStatus(record->AchievementId) == AchievementStatus::Completed)
            continue;
        state.SetAchievementStatus(record->AchievementId, AchievementStatus::Blocked);
        RemoveProcessor(record->AchievementId);
        // A quest left active in another world has a snapshot but no processor here: drawn
        // again, it starts afresh all the same.
        state.AchievementProcessorMetadata.erase(record->AchievementId);
    }
    state.RefreshSnapshot(refresh);

    for (AchievementCategory category : Categories)
    {
        // A completed quest of the same refresh and category holds its place: with a completed
        // daily Retention quest, a daily refresh draws only for the other categories.
        bool waiting = false;
        for (const auto& [id, status] : state.AchievementStatuses)
        {
            if (status != AchievementStatus::Completed)
                continue;
            const AchievementDataBase* record = set_.GetAchievement(id);
            if (record != nullptr && record->Refresh == refresh && record->Category == category)
            {
                waiting = true;
                break;
            }
        }
        if (waiting)
            continue;
        const AchievementDataBase* drawn = selector_.Select(refresh, category);
        // The category then goes without a new quest until a later refresh.
        if (drawn == nullptr)
            continue;
        state.SetAchievementStatus(drawn->AchievementId, AchievementStatus::Unlocked);
        AddProcessor(drawn->AchievementId);
    }

    signals_.Fire(AchievementRefreshedCommand::Signal{refresh});
    saveData_.RequestSave();
}

AchievementStatus AchievementTracker::GetProgress(AchievementId id, std::int64_t& current, std::int64_t& max)
{
    // Without a processor, as for an Unlocked quest of another world, both numbers are 0, but the
    // status still comes from the record.
    const auto found = activeAchievementProcessors_.find(id);
    if (found != activeAchievementProcessors_.end())
        found->second->GetProgress(current, max);
    else
        current = max = 0;
    return saveData_.Data().GetAchievementStatus(id);
}

IAchievementProcessorMetadata* AchievementTracker::GetMetadata(AchievementId id)
{
    const auto found = activeAchievementProcessors_.find(id);
    return found != activeAchievementProcessors_.end() ? found->second->GetMetadata() : nullptr;
}

bool AchievementTracker::ClaimAchievement(AchievementId id)
{
    const AchievementStatus status = saveData_.Data().GetAchievementStatus(id);
    if (status != AchievementStatus::Completed)
    {
        Engine::Debug::LogError("Attempted to claim " + Engine::EnumToString(id) + " but its status is " +
                                Engine::EnumToString(status));
        return false;
    }
    RemoveProcessor(id);
    saveData_.RequestSave();
    return true;
}

void AchievementTracker::ProcessUnlockedAchievements(const std::vector<AchievementId>& ids)
{
    SaveData::AchievementState& state = saveData_.Data();
    for (AchievementId id : ids)
    {
        const AchievementDataBase* record = set_.GetAchievement(id);
        if (record == nullptr)
            continue;
        // Daily and weekly quests wait as Blocked until a refresh draws them and sets them to
        // Unlocked. Others start at once, though before Initialize that is left to
        // InstantiateAchievementProcessors, which goes by the saved statuses.
        if (record->Refresh == AchievementRefresh::Daily || record->Refresh == AchievementRefresh::Weekly)
            state.SetAchievementStatus(id, AchievementStatus::Blocked);
        else if (isInitialized_)
            AddProcessor(id);
    }
    saveData_.RequestSave();
}

Engine::DateTime AchievementTracker::GetNextAchievementRefresh(AchievementRefresh refresh)
{
    switch (refresh)
    {
    case AchievementRefresh::Daily:
        return Engine::DateTime::Today().AddDays(1);
    case AchievementRefresh::Weekly:
        // On a Sunday this gives the Sunday after, as today's midnight has already passed.
        return StartOfWeek().AddDays(7);
    case AchievementRefresh::Never:
        return Engine::DateTime::MaxValue();
    }
    Engine::Debug::Log("Refresh type " + Engine::EnumToString(refresh) + " not supported");
    return Engine::DateTime::MaxValue();
}

} // namespace Kestrix::Achievement
