/*
 * Shows and hides the cover over the game in answer to advert signals. Cover pauses the sound and
 * starts the timer for the close button; a completed advert or Close ends the cover. Construct
 * must run before Initialize, since the services are read from an optional that throws while
 * empty.
 */
#include "monetisation/ads/AdLoadingView.h"

#include "core/util/ads/AdSignals.h"
#include "core/util/ads/IAdMediator.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/timer/TimerManager.h"
#include "platform/ui/Button.h"

namespace Kestrix::Util::Ads
{

using Mediation::AdSignals;

void AdLoadingView::Initialize()
{
    Di::SignalBus& signals = services_.value().signals;
    rewardedRequest_ = signals.Subscribe<AdSignals::TryShowRewardedVideo>([this] { Cover(false); });
    interstitialRequest_ = signals.Subscribe<AdSignals::ShowInterstitialVideo>([this] { Cover(true); });
    completed_ = signals.Subscribe<AdSignals::VideoCompleted>(
        [this]
        {
            // The close timer may go on: a close button on a hidden cover shows nothing.
            gameObject().SetActive(false);
            SetAudioPaused(false);
        });
    if (CloseButton)
        if (auto* button = CloseButton->GetComponent<Engine::UI::Button>())
            closeClicked_ = button->onClick().Add([this] { Close(); });
}

void AdLoadingView::Dispose()
{
    // The handlers and the timer callback hold a plain pointer to this view, so they are cut off
    // here.
    rewardedRequest_.Disconnect();
    interstitialRequest_.Disconnect();
    completed_.Disconnect();
    closeClicked_.Disconnect();
    showCloseTimer_.Cancel();
}

void AdLoadingView::Cover(bool showAdIcon)
{
    gameObject().SetActive(true);
    // The button may still be showing from an earlier cover.
    if (CloseButton)
        CloseButton->SetActive(false);
    showCloseTimer_ = services_.value().timers.Register(
        CloseButtonDelaySeconds, [this] { ShowCloseButton(); }, {.owner = &gameObject()});
    SetAudioPaused(true);
    if (PopUpAdIcon)
        PopUpAdIcon->SetActive(showAdIcon);
}

void AdLoadingView::ShowCloseButton()
{
    showCloseTimer_ = {};
    // The sound returns with the button, even if the advert has not answered yet.
    SetAudioPaused(false);
    if (CloseButton)
        CloseButton->SetActive(true);
}

void AdLoadingView::Close()
{
    const Services& services = services_.value();
    // With no active advert the mediator sends no completion, so the lines below undo the cover
    // themselves.
    services.adMediator.AbortVideo();
    SetAudioPaused(false);
    services.runtime.time().SetTimeScale(1.0f);
    gameObject().SetActive(false);
}

void AdLoadingView::SetAudioPaused(bool paused)
{
    services_.value().runtime.audio().SetPaused(paused);
}

} // namespace Kestrix::Util::Ads
