/*
 * Builds bare object trees for badge view tests, and badge data to go with them. Each tree builder
 * adds a view to the given root, creates the child objects and wires the view's references by
 * hand, so no template has to be loaded. MakeBadgeData turns a plain list of levels into tiers, in
 * the order of the list.
 */
#pragma once

#include "core/data/badges/BadgeDataSet.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/views/ViewsFixture.test.h"
#include "core/views/dialogs/LabelledProgressBar.h"
#include "platform/render/ShineEffect.h"
#include "progression/badges/BadgeCollectionItemView.h"
#include "progression/badges/BadgeCollectionView.h"
#include "progression/badges/BadgeItemView.h"

namespace Zoravel::Badge::Testing
{

// The badge icon's and the collection row's parts, as the shipped templates hold them.
inline void BuildTestBadgeItem(Engine::GameObject& root)
{
    auto& icon = root.AddComponent<BadgeItemView>();
    Engine::GameObject& background = root.CreateChild("Background");
    icon.BackgroundImage = background.AddComponent<Engine::UI::Image>();
    background.SetActive(false);
    Engine::GameObject& foreground = root.CreateChild("Foreground");
    icon.ForegroundImage = foreground.AddComponent<Engine::UI::Image>();
    icon.Shine = foreground.AddComponent<Engine::ShineEffect>();
    icon.Shine->SetEnabled(false);
    // Both images and the shine start switched off, so one found active in a test was turned on
    // after the build.
    foreground.SetActive(false);
}

inline void BuildTestBadgeRow(Engine::GameObject& root)
{
    auto& row = root.AddComponent<BadgeCollectionItemView>();
    row.Title = root.CreateChild("Title").AddComponent<Engine::UI::Text>();
    Engine::GameObject& score = root.CreateChild("Score");
    score.CreateChild("Text").AddComponent<Engine::UI::Text>();
    row.Score = score;
    row.Complete = root.CreateChild("Complete");
    row.Complete->SetActive(false);
    // Both badge parents are left empty; only their transforms are handed to the row, for icons to
    // be placed under.
    row.parent = root.CreateChild("Badge").transform();
    Engine::GameObject& bar = root.CreateChild("NextBadgeProgress");
    auto& progress = bar.AddComponent<Kestrix::Views::LabelledProgressBar>();
    progress.progressBarFill = bar.CreateChild("Fill").AddComponent<Engine::UI::Image>();
    progress.progressText = bar.CreateChild("Text").AddComponent<Engine::UI::Text>();
    row.nextBadgeProgress = progress;
    row.nextBadgeParent = root.CreateChild("NextBadge").transform();
}

// Five tiers of one world and type at the given requirement levels.
inline WorldBadgeData MakeBadgeData(Game::WorldId world, WorldBadgeType type, std::vector<int> levels)
{
    WorldBadgeData data;
    data.WorldId = world;
    data.Type = type;
    // World1 and XPLevel give "BADGE_World1_XPLevel".
    data.NameToken = "BADGE_" + Engine::EnumToString(world) + "_" + Engine::EnumToString(type);
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        WorldBadgeData::TierEntry tier;
        // The position alone decides the tier: in {2, 5, 10} the 10 has index 2 and becomes Tier3
        // with "bg_3" and "fg_3". The cast checks nothing, so the list must not be longer than the
        // enum.
        tier.Tier = static_cast<BadgeTier>(i);
        tier.IconBackground = "bg_" + std::to_string(i + 1);
        tier.IconForeground = "fg_" + std::to_string(i + 1);
        tier.Requirement.RequirementType =
            type == WorldBadgeType::XPLevel ? Data::RequirementType::XpLevel : Data::RequirementType::AnimalLevel;
        tier.Requirement.Level = levels[i];
        tier.Requirement.WorldId = world;
        data.Tiers.push_back(tier);
    }
    return data;
}

} // namespace Zoravel::Badge::Testing
