/*
 * Builds the badge list from the saved badges, the badge data and the worlds the server settings
 * offer. Refresh empties the list, then adds the rows of worlds with a held badge, then the empty
 * rows of offered worlds without one. Start and every later OnEnable call it, so a reopened view
 * shows the current save. Construct must have supplied the services and the scene the content, or
 * Refresh does nothing.
 */
#include "progression/badges/BadgeCollectionView.h"

#include "core/data/badges/BadgeDataSet.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <vector>

namespace Zoravel::Badge
{

void BadgeCollectionView::Construct(Services services)
{
    // The base takes its part first, before the whole set is moved into services_.
    AbstractView::Construct(services.view);
    services_.emplace(std::move(services));
}

void BadgeCollectionView::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void BadgeCollectionView::Start()
{
    AbstractQueuedView::Start();
    // The check keeps a second handler from being added while the first is still connected.
    if (closeButton && !close_.Connected())
        close_ = closeButton->onClick().Add([this] { Hide(); });
    started_ = true;
    Refresh();
}

void BadgeCollectionView::OnEnable()
{
    AbstractQueuedView::OnEnable();
    // The first enabling comes before Start, which refreshes itself.
    if (started_)
        Refresh();
}

// Returns a pointer into the data set, or null when it has no such badge. The services must be
// set, as they are not checked here.
const WorldBadgeData* BadgeCollectionView::DataOf(Game::WorldId world, WorldBadgeType type) const
{
    for (const WorldBadgeData& data : services_->badges.WorldBadges)
        if (data.WorldId == world && data.Type == type)
            return &data;
    return nullptr;
}

void BadgeCollectionView::GetBadgeTargets(const WorldBadge& badge, const WorldBadgeData& data, int& lastBadgeTarget,
                                          int& nextBadgeTarget, std::optional<WorldBadge>& nextBadge)
{
    // Cleared first, so a tier the data does not list leaves both targets 0 and no next badge.
    lastBadgeTarget = 0;
    nextBadgeTarget = 0;
    nextBadge.reset();
    for (std::size_t i = 0; i < data.Tiers.size(); ++i)
    {
        if (data.Tiers[i].Tier != badge.Tier)
            continue;
        const bool last = i + 1 == data.Tiers.size();
        // With targets 5, 10, 20, 30 and 40, a held Tier2 gives 10 and 20, while a held Tier5 has
        // nothing after it and gives 40 and 40.
        const WorldBadgeData::TierEntry& next = last ? data.Tiers[i] : data.Tiers[i + 1];
        lastBadgeTarget = data.Tiers[i].Requirement.Level;
        nextBadgeTarget = next.Requirement.Level;
        nextBadge = WorldBadge{badge.WorldId, badge.Type, next.Tier};
        return;
    }
}

void BadgeCollectionView::Refresh()
{
    if (!services_ || !content)
        return;
    Engine::Transform& list = *content;
    // Detached at once, so the new rows are the only children from here on.
    while (list.childCount() > 0)
    {
        Engine::GameObject& row = list.GetChild(0).gameObject();
        // The loop runs until childCount reaches 0, and it is this detaching that brings the count
        // down.
        row.transform().SetParent(nullptr, false);
        Engine::Destroy(row);
    }

    const Services& s = *services_;
    const std::vector<Game::WorldId> available = s.remote.GetAvailableWorlds();
    const auto isAvailable = [&available](Game::WorldId world)
    { return std::find(available.begin(), available.end(), world) != available.end(); };
    const auto& settings = s.saveManager.Settings();
    // Each world is collected once, however many badges it holds, then sorted so that the row
    // order does not depend on the order of the awards.
    std::vector<Game::WorldId> badgeWorlds;
    for (const WorldBadge& held : settings.WorldBadges)
        if (std::find(badgeWorlds.begin(), badgeWorlds.end(), held.WorldId) == badgeWorlds.end())
            badgeWorlds.push_back(held.WorldId);
    std::sort(badgeWorlds.begin(), badgeWorlds.end());

    for (Game::WorldId world : badgeWorlds)
    {
        // The search cannot fail, because every world here was taken from this same list.
        const WorldBadge& badge = *std::find_if(settings.WorldBadges.begin(), settings.WorldBadges.end(),
                                                [world](const WorldBadge& held) { return held.WorldId == world; });
        const WorldBadgeData* data = DataOf(world, badge.Type);
        if (data == nullptr)
            continue; // a badge the data set no longer has
        BadgeCollectionItemView& row = s.rows.Create(&badge);
        row.transform().SetParent(&list, false);
        row.SetTitle(s.texts.GetLocalString(data->NameToken));
        int last = 0;
        int next = 0;
        std::optional<WorldBadge> nextBadge;
        GetBadgeTargets(badge, *data, last, next, nextBadge);
        const auto maxLevel = settings.MaxUnlockLevel.find(world);
        // The stored level is an index counted from 0, so one is added: 13 means 14 animals. A
        // world with no stored level scores 1.
        const int score = (maxLevel != settings.MaxUnlockLevel.end() ? maxLevel->second : 0) + 1;
        // A world that is no longer offered keeps its row and score, but passes false here and so
        // shows no progress bar.
        row.SetScore(score, data->GetCompletedTarget(), last, next, nextBadge, isAvailable(world));
    }

    for (const WorldBadgeData& data : s.badges.WorldBadges)
    {
        // One held badge of either type rules out all empty rows of that world, so its other badge
        // gets no row.
        if (!isAvailable(data.WorldId) ||
            std::any_of(settings.WorldBadges.begin(), settings.WorldBadges.end(),
                        [&data](const WorldBadge& held) { return held.WorldId == data.WorldId; }))
            continue;
        BadgeCollectionItemView& row = s.rows.Create(nullptr);
        row.transform().SetParent(&list, false);
        row.SetTitle(s.texts.GetLocalString(data.NameToken));
        // A score of 0 takes SetScore's empty branch, which does not use the targets 0 and 1.
        row.SetScore(0, data.GetCompletedTarget(), 0, 1, std::nullopt, true);
    }
}

} // namespace Zoravel::Badge
