/*
 * Shows the saved watch count against the threshold and turns button presses into signals for the
 * command; the count and the wallet are only read here. Show fills the widgets before the base
 * class shows the dialog, while OnEnable decides separately whether the watch panel is visible. A
 * widget that is not set is skipped.
 */
#include "monetisation/ads/MegaBundleView.h"

#include "board/economy/ICurrencyTracker.h"
#include "board/hud/CommonUISprites.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "monetisation/ads/MegaBundleDropSignals.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Zoravel::Views
{

void MegaBundleView::Construct(Services services)
{
    AbstractView::Construct(services.view);
    services_.emplace(services);
    // Filled together with services_, so code that has checked services_ can use settings_ without
    // a check of its own.
    settings_.emplace(services.serverSettings);
}

void MegaBundleView::Start()
{
    if (btnClose)
        close_ = btnClose->onClick().Add([this] { Hide(); });
    if (btnWatchAd)
        watch_ = btnWatchAd->onClick().Add([this] { WatchAdAndDrop(); });
    if (btnClaimGift)
        claim_ = btnClaimGift->onClick().Add([this] { ClaimGift(); });
}

void MegaBundleView::OnEnable()
{
    AbstractQueuedView::OnEnable();
    if (!services_ || !adWatchPanel)
        return;
    // A player with plenty of gems is not offered the gift until a watch has been counted.
    const bool counting = settings_->FreeGemBalanceCeiling() >= services_->wallet.GemBalance() ||
                          services_->saveManager.Settings().MegaBundleDropAdWatchCount != 0;
    // Keep this condition in step with the one by which the command counts a watch; otherwise the
    // panel could promise progress that a watch does not add.
    adWatchPanel->SetActive(counting);
}

void MegaBundleView::Show()
{
    Refresh();
    AbstractQueuedView::Show();
}

void MegaBundleView::Refresh()
{
    if (!services_)
        return;
    const int count = services_->saveManager.Settings().MegaBundleDropAdWatchCount;
    const int threshold = settings_->RewardThreshold();
    // Caps the display only: 8 watches against a threshold of 6 show "6 / 6" and a full bar, and 2
    // show "2 / 6" and a bar one third full.
    const int shown = std::min(count, threshold);
    if (imgAdWatchCount)
        imgAdWatchCount->SetFillAmount(static_cast<float>(shown) / static_cast<float>(threshold));
    if (txtAdWatchCount)
        txtAdWatchCount->SetText(Engine::Format("{0} / {1}", shown, threshold));
    if (txtGiftAmount)
        txtGiftAmount->SetText(Engine::Format("{0}", settings_->GemReward()));
    if (btnClaimGift)
        btnClaimGift->SetInteractable(count >= threshold);
    if (imgGiftIcon)
        imgGiftIcon->SetSprite(services_->sprites.Gem);
}

void MegaBundleView::WatchAdAndDrop()
{
    // Hiding comes before the signal because the command can receive its answer and start the
    // celebration inside Fire.
    Hide();
    if (services_)
        services_->signals.Fire(Commands::MegaBundleDropWatchAdAndDropSignal{this});
}

void MegaBundleView::ClaimGift()
{
    // No refresh is needed after the claim, since the next Show reads the count from the save
    // manager again.
    Hide();
    if (services_)
        services_->signals.Fire(Commands::MegaBundleDropClaimRewardSignal{});
}

} // namespace Zoravel::Views
