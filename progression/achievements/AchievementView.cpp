/*
 * Builds the achievement list from the set and the saved statuses, section by section, under the
 * content transform. Refresh empties the list and refills it, and the first start does so only if
 * nothing has filled it yet.
 */
#include "progression/achievements/AchievementView.h"

#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/util/extensions/SceneUtil.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "progression/achievements/AchievementData.h"
#include "progression/achievements/AchievementState.h"

namespace Kestrix::Achievement
{

// The view part is handed to the base class before the whole struct is moved into services_; the
// other order would read from a moved-from object.
void AchievementView::Construct(Services services)
{
    AbstractView::Construct(services.view);
    services_.emplace(std::move(services));
}

void AchievementView::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void AchievementView::Start()
{
    AbstractQueuedView::Start();
    // A rebuild before the first start has filled the list already.
    if (!prepared_)
        Refresh();
}

void AchievementView::Refresh()
{
    // A refresh can come before the scene reference or the services are set. It then does nothing,
    // and prepared_ stays false so that Start still tries.
    if (!content || !services_)
        return;
    Util::SceneUtil::ClearChildren(content->gameObject());
    PrepareAchievementContent();
}

// Only adds rows. Called twice without clearing, it would show each section twice.
void AchievementView::PrepareAchievementContent()
{
    if (!content || !services_)
        return;
    prepared_ = true;
    PrepareSection(AchievementRefresh::Daily);
    PrepareSection(AchievementRefresh::Weekly);
    PrepareSection(AchievementRefresh::Never);
}

void AchievementView::PrepareSection(AchievementRefresh refresh)
{
    Services& s = *services_;
    Engine::Transform& list = *content;
    Util::SceneUtil::PopulateList(list, refresh, s.headings);

    const Zoravel::Game::WorldId world = s.playerData.Settings().CurrentWorld();
    const SaveData::AchievementState& state = s.saveData.Data();
    const auto listed = [&](const AchievementDataBase& record, AchievementStatus wanted)
    {
        return record.Refresh == refresh &&
               (record.WorldId == Zoravel::Game::WorldId::None || record.WorldId == world) &&
               state.GetAchievementStatus(record.AchievementId) == wanted;
    };
    bool any = false;
    // Status is the outer loop, so claimable rows come first and each group keeps the order of the
    // set.
    for (AchievementStatus wanted : {AchievementStatus::Completed, AchievementStatus::Unlocked})
        for (const auto& record : s.set.Achievements)
            if (listed(*record, wanted))
            {
                Util::SceneUtil::PopulateList(list, *record, s.items);
                any = true;
            }
    if (!any)
        Util::SceneUtil::PopulateList(list, s.footers);
}

} // namespace Kestrix::Achievement
