/*
 * Shows one achievement and carries out its claim. Start writes the fixed texts, and
 * UpdateProgress then asks the tracker for the counts and the status, which decide between
 * progress bar and claim button. AllowClaim makes that swap and connects or drops the click
 * handler along with it. A click runs OnClaim, which queues a celebration, fires the claim signal
 * and takes the button away again.
 */
#include "progression/achievements/AchievementItemView.h"

#include "board/economy/ICurrencyGranter.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/achievements/AchievementClaimedCommand.h"
#include "progression/achievements/AchievementData.h"
#include "progression/achievements/AchievementDescriptions.h"
#include "progression/achievements/IAchievementTracker.h"

#include <algorithm>

namespace Kestrix::Achievement
{

namespace
{
constexpr Engine::Vector2 IconSize{96.0f, 96.0f};
}

void AchievementItemView::Construct(Services services, const AchievementDataBase& record)
{
    services_.emplace(std::move(services));
    record_ = &record;
}

Engine::SpritePtr AchievementItemView::Icon() const
{
    // An empty icon name gives a null sprite. Otherwise each call builds a new Sprite, so the row
    // and the celebration do not share one.
    return record_->RewardIcon.empty()
               ? nullptr
               : std::make_shared<const Engine::Sprite>(record_->RewardIcon, IconSize);
}

void AchievementItemView::Start()
{
    if (!services_)
        return;
    if (label)
        label->SetText(services_->descriptions.GetDescription(*record_).value_or(std::string()));
    if (rewardIcon)
        rewardIcon->SetSprite(Icon());
    // The true argument includes inactive children, so the caption is found even while the button
    // is hidden.
    if (claimButton)
        if (auto* text = claimButton->gameObject().GetComponentInChildren<Engine::UI::Text>(true))
            text->SetText(services_->text.GetLocalString("CLAIM_BUTTON"));
    UpdateRewardLabel();
    UpdateProgress();
}

void AchievementItemView::Update()
{
    if (services_ && services_->time.GameTime() - lastUpdate_ >= ProgressRefreshIntervalInSeconds)
    {
        UpdateProgress();
        UpdateRewardLabel();
    }
}

void AchievementItemView::UpdateRewardLabel()
{
    if (!rewardLabel)
        return;
    // For this reward the amount is a number of seconds: 30 shows as "+30" followed by the
    // localized "SEC" text.
    if (record_->RewardCurrency == AchievementRewardCurrency::MultiplierGrind)
        rewardLabel->SetText(
            Engine::Format("+{0} {1}", record_->RewardAmount, services_->text.GetLocalString("SEC")));
    else
        rewardLabel->SetText(Engine::Format("+{0}", record_->RewardAmount));
}

void AchievementItemView::UpdateProgress()
{
    lastUpdate_ = services_->time.GameTime();
    std::int64_t current = 0;
    std::int64_t max = 0;
    // The tracker fills current and max by reference; both start at 0, so they hold defined values
    // if it leaves them alone.
    const AchievementStatus status = services_->tracker.GetProgress(record_->AchievementId, current, max);
    // A target of 0 shows an empty bar.
    const float fill =
        max > 0 ? std::min(static_cast<float>(static_cast<double>(current) / static_cast<double>(max)), 1.0f)
                : 0.0f;
    if (progressBarFill)
        progressBarFill->SetFillAmount(fill);
    // The count is capped like the bar: 12 of 10 reads "10 / 10" with a fill of 1, while 3 of 4
    // reads "3 / 4" with 0.75.
    if (progressText)
        progressText->SetText(Engine::Format("{0} / {1}", std::min(current, max), max));
    AllowClaim(status == AchievementStatus::Completed);
}

void AchievementItemView::AllowClaim(bool allowed)
{
    // The button's own active flag serves as the state. Returning when it already matches keeps
    // the periodic refresh from connecting the click handler again and again.
    if (!claimButton || claimButton->gameObject().activeSelf() == allowed)
        return;
    claimButton->gameObject().SetActive(allowed);
    if (progressBar)
        progressBar->SetActive(!allowed);
    if (allowed)
        claim_ = claimButton->onClick().Add([this] { OnClaim(); });
    else
        claim_.Disconnect();
}

void AchievementItemView::OnClaim()
{
    // The celebration shows what this claim pays; income rewards in hearts.
    std::string description = rewardLabel ? rewardLabel->text() : std::string();
    // The label shows seconds, so the payout is worked out here: an income of 200 per second and
    // an amount of 30 give 6000, which is then shortened by the formatter.
    if (record_->RewardCurrency == AchievementRewardCurrency::MultiplierGrind)
        description = services_->formatter.ToKmb(
            static_cast<double>(services_->income.GetCurrencyPerSecond()) * record_->RewardAmount, true,
            true);
    Zoravel::Game::FancyUnlockView& celebration = services_->celebrations.Spawn(); // under "CameraCanvas"
    celebration.SetDestroyOnClose(true);
    celebration.SetupUnlock(Zoravel::Game::FancyUnlockType::ClaimAchievement,
                            services_->text.GetLocalString("ACHIEVEMENT_CLAIMED_HEADING"), description,
                            Icon(), celebration.ActiveWorldColor());
    celebration.QueueForDisplay();
    // Fired after the celebration is set up, so the amount shown comes from the income before any
    // handler of the claim has run.
    services_->signals.Fire(AchievementClaimedCommand::Signal{record_->AchievementId});
    // Hides the button at once, without waiting for the next reading, so a second tap cannot claim
    // again in between. A later reading brings it back if the tracker still reports Completed.
    AllowClaim(false);
}

} // namespace Kestrix::Achievement
