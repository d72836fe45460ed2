/*
 * Fills one row of the collection from the numbers its owner passes in. SetScore picks one of
 * three looks: empty, completed or under way, and sets the score, the mark and the progress bar
 * for each, so no look leans on an earlier one. The held badge's icon is made separately in Start,
 * from the badge copied by Construct. Template parts that are not set are skipped.
 */
#include "progression/badges/BadgeCollectionItemView.h"

#include "board/badges/IBadgeItemViewFactory.h"
#include "core/views/dialogs/LabelledProgressBar.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Text.h"
#include "progression/badges/BadgeItemView.h"

namespace Zoravel::Badge
{

void BadgeCollectionItemView::Construct(Services services, const WorldBadge* badge)
{
    services_.emplace(services);
    // Copied, so the row does not depend on the caller's list once it is built.
    if (badge != nullptr)
        badge_ = *badge;
}

void BadgeCollectionItemView::Start()
{
    if (!services_ || !parent)
        return;
    // A row without a badge still gets an icon object; made for null, it draws nothing.
    Engine::GameObject& icon = services_->badgeViews.Create(badge_ ? &*badge_ : nullptr);
    icon.transform().SetParent(parent.Get(), false);
    icon.transform().SetLocalScale(Engine::Vector3::one());
}

void BadgeCollectionItemView::SetTitle(const std::string& title)
{
    if (Title)
        Title->SetText(title);
}

void BadgeCollectionItemView::SetScoreText(int score, int max)
{
    if (!Score)
        return;
    Score->SetActive(true);
    if (auto* text = Score->GetComponentInChildren<Engine::UI::Text>(true))
        text->SetText(Engine::Format("{0}/{1}", score, max));
}

void BadgeCollectionItemView::ShowProgress(bool shown)
{
    if (nextBadgeProgress)
        nextBadgeProgress->gameObject().SetActive(shown);
}

void BadgeCollectionItemView::SetScore(int score, int max, int lastBadgeTarget, int nextBadgeTarget,
                                       const std::optional<WorldBadge>& nextBadge, bool isActive)
{
    // Tested before the completed case, so a score of 0 against a max of 0 reads "0/0" and is not
    // marked complete.
    if (score == 0)
    {
        SetScoreText(0, max);
        if (Complete)
            Complete->SetActive(false);
        ShowProgress(false);
        return;
    }
    if (score >= max)
    {
        if (Score)
            Score->SetActive(false);
        if (Complete)
            Complete->SetActive(true);
        ShowProgress(false);
        return;
    }
    SetScoreText(score, max);
    if (Complete)
        Complete->SetActive(false);
    if (isActive)
        SetNextBadgeProgress(score, lastBadgeTarget, nextBadgeTarget, nextBadge);
    else
        ShowProgress(false);
}

void BadgeCollectionItemView::SetNextBadgeProgress(int score, int lastBadgeTarget, int nextBadgeTarget,
                                                   const std::optional<WorldBadge>& nextBadge)
{
    ShowProgress(true);
    // The bar measures the stretch between two tiers, not the whole score: 14 with targets 10 and
    // 20 gives 4 of 10.
    if (nextBadgeProgress)
        nextBadgeProgress->SetProgress(score - lastBadgeTarget, nextBadgeTarget - lastBadgeTarget);
    if (!services_ || !nextBadgeParent)
        return;
    // Each call adds an icon and removes none, so this expects a fresh row; BadgeCollectionView
    // makes new rows on every refresh.
    Engine::GameObject& icon = services_->badgeViews.Create(nextBadge ? &*nextBadge : nullptr);
    icon.transform().SetParent(nextBadgeParent.Get(), false);
    icon.transform().SetLocalScale({NextBadgeIconScale, NextBadgeIconScale, NextBadgeIconScale});
    if (auto* view = icon.GetComponent<BadgeItemView>())
        view->SetForegroundImageEnabled(false);
}

} // namespace Zoravel::Badge
