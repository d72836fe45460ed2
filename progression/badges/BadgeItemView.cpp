/*
 * Draws a badge icon by looking up the art of the badge's world, type and tier in the data set.
 * The factory creates the object, Construct copies the badge, and Start does the lookup and sets
 * the images. SetForegroundImageEnabled may be called before or after Start, since the choice is
 * also kept in a flag.
 */
#include "progression/badges/BadgeItemView.h"

#include "core/data/badges/BadgeDataSet.h"
#include "core/views/IconSprite.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ShineEffect.h"
#include "platform/ui/Image.h"

namespace Zoravel::Badge
{

Engine::GameObject& BadgeItemView::Factory::Create(const WorldBadge* badge)
{
    // The base factory is named outright, because a plain Create call would come back to this
    // override.
    return Di::Factory<BadgeItemView, const WorldBadge*>::Create(badge).gameObject();
}

void BadgeItemView::Construct(Services services, const WorldBadge* badge)
{
    services_.emplace(services);
    if (badge != nullptr)
        badge_ = *badge;
}

void BadgeItemView::SetForegroundImageEnabled(bool enabled)
{
    showForeground_ = enabled;
    if (ForegroundImage)
        ForegroundImage->gameObject().SetActive(enabled);
}

void BadgeItemView::Start()
{
    // Without a badge the images stay as the template has them.
    if (!badge_ || !services_)
        return;
    for (const WorldBadgeData& data : services_->badges.WorldBadges)
    {
        if (data.Type != badge_->Type || data.WorldId != badge_->WorldId)
            continue;
        for (const WorldBadgeData::TierEntry& tier : data.Tiers)
        {
            if (tier.Tier != badge_->Tier)
                continue;
            if (BackgroundImage)
            {
                BackgroundImage->gameObject().SetActive(true);
                BackgroundImage->SetSprite(Kestrix::Views::IconSprite(tier.IconBackground));
                BackgroundImage->SetColor(Engine::Color::white());
            }
            if (ForegroundImage)
            {
                // Uses the kept flag, so a foreground switched off before Start is not turned on
                // again here.
                ForegroundImage->gameObject().SetActive(showForeground_);
                ForegroundImage->SetSprite(Kestrix::Views::IconSprite(tier.IconForeground));
                ForegroundImage->SetColor(Engine::Color::white());
            }
            if (Shine)
                Shine->SetEnabled(badge_->Tier != BadgeTier::Tier1);
            return;
        }
        // The first entry for this world and type decides; if it lacks the tier, the icon is left
        // untouched.
        return;
    }
}

} // namespace Zoravel::Badge
