/*
 * Gathers the records that fit the period, the category and the current world, then draws one by a
 * random index. The candidates live in a member vector that each call refills, so calls on one
 * selector must not overlap.
 */
#include "progression/achievements/AchievementSelector.h"

#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "platform/runtime/IRandomSource.h"
#include "progression/achievements/AchievementData.h"

namespace Kestrix::Achievement
{

AchievementSelector::AchievementSelector(const AchievementSet& set, SaveData::ISaveManager& playerData,
                                         Engine::IRandomSource& random)
    : set_(set), playerData_(playerData), random_(random)
{
}

const AchievementDataBase* AchievementSelector::Select(AchievementRefresh refresh,
                                                       AchievementCategory category)
{
    const Zoravel::Game::WorldId world = playerData_.Settings().CurrentWorld();
    // Without this, candidates of the previous call could be drawn again.
    candidates_.clear();
    for (const auto& record : set_.Achievements)
        if (record->Refresh == refresh && record->Category == category &&
            (record->WorldId == Zoravel::Game::WorldId::None || record->WorldId == world))
            candidates_.push_back(record.get());
    if (candidates_.empty())
        return nullptr;
    // The upper bound is taken as exclusive: three candidates need an index from 0 to 2.
    return candidates_[static_cast<std::size_t>(random_.Range(0, static_cast<int>(candidates_.size())))];
}

} // namespace Kestrix::Achievement
