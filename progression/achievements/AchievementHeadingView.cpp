/*
 * Fills a section heading with its localized title and a countdown to the next refresh. Construct
 * has to run first: without services, Start and Update do nothing. Start writes the fixed texts
 * once, then either hides the countdown for a section that never refreshes or fills it through
 * UpdateResetTime, which Update calls again whenever the interval has passed.
 */
#include "progression/achievements/AchievementHeadingView.h"

#include "core/util/lifecycle/ITimeProvider.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/engine/GameObject.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Text.h"
#include "progression/achievements/IAchievementTracker.h"

namespace Kestrix::Achievement
{

void AchievementHeadingView::Construct(Services services, AchievementRefresh refresh)
{
    services_.emplace(std::move(services));
    refresh_ = refresh;
}

void AchievementHeadingView::Start()
{
    if (!services_)
        return;
    const char* name = refresh_ == AchievementRefresh::Daily    ? "DAILY_QUEST_HEADING"
                       : refresh_ == AchievementRefresh::Weekly ? "WEEKLY_QUEST_HEADING"
                       : refresh_ == AchievementRefresh::Never  ? "ACHIEVEMENT_HEADING"
                                                                : nullptr;
    // A refresh kind without a key of its own gives an empty title, so the lookup is not handed a
    // null key.
    if (nameLabel)
        nameLabel->SetText(name != nullptr ? services_->text.GetLocalString(name) : std::string());
    if (resetLabel)
        resetLabel->SetText(services_->text.GetLocalString("ACHIEVEMENT_RESETS_IN"));
    if (refresh_ == AchievementRefresh::Never)
    {
        if (resetLabel)
            resetLabel->gameObject().SetActive(false);
        if (resetTime)
            resetTime->gameObject().SetActive(false);
        return;
    }
    UpdateResetTime();
}

void AchievementHeadingView::Update()
{
    if (services_ && refresh_ != AchievementRefresh::Never &&
        services_->time.GameTime() - lastUpdate_ >= ResetRefreshIntervalInSeconds)
        UpdateResetTime();
}

void AchievementHeadingView::UpdateResetTime()
{
    // Stamped before the label is tested, so a heading without resetTime also waits a full
    // interval between readings. Game time only paces the readings; the span itself is measured
    // against DateTime::Now().
    lastUpdate_ = services_->time.GameTime();
    const Engine::TimeSpan span =
        services_->tracker.GetNextAchievementRefresh(refresh_) - Engine::DateTime::Now();
    if (!resetTime)
        return;
    // The day part is dropped below one full day, as in "23h 59m" against "1d 0h 0m".
    if (span.Days() >= 1)
        resetTime->SetText(Engine::Format("{0}d {1}h {2}m", span.Days(), span.Hours(), span.Minutes()));
    else
        resetTime->SetText(Engine::Format("{0}h {1}m", span.Hours(), span.Minutes()));
}

void AchievementHeadingView::ShowSeparator(bool show)
{
    if (separator)
        separator->SetActive(show);
}

} // namespace Kestrix::Achievement
