/*
 * Carries a hold-ads offer from its prompt to its end, driven by signals. OnPrompt counts the
 * prompt, saves and queues the view; OnWatch asks for the advert; OnAnswer pays if it was earned
 * and then lets the break go on. The continuation sits in a shared holder that both the answer and
 * the closing of the view can empty, and whichever comes first runs it. Initialize must come
 * before the first prompt, and Dispose drops all subscriptions.
 */
#include "monetisation/ads/HoldAdsCommand.h"

#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/hud/CommonUISprites.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "monetisation/ads/HoldAdsView.h"
#include "platform/di/SignalBus.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"

namespace Kestrix::Util::Ads
{

using Mediation::AdErrorState;
using Mediation::AdSignals;

HoldAdsCommand::HoldAdsCommand(HoldAdsView& view, Analytics::IAnalyticsProvider& analytics,
                               Zoravel::Game::ICurrencyTracker& wallet, SaveData::ISaveManager& saveManager,
                               Di::SignalBus& signals, IServerSettings& serverSettings,
                               Zoravel::Commands::IShowFancyUnlockCommand& celebration,
                               Localization::ILocalizedTextProvider& textProvider,
                               Zoravel::Views::CommonUISprites& sprites)
    : view_(view), analytics_(analytics), wallet_(wallet), saveManager_(saveManager), signals_(signals),
      serverSettings_(serverSettings), celebration_(celebration), textProvider_(textProvider),
      sprites_(sprites)
{
}

void HoldAdsCommand::Initialize()
{
    prompt_ = signals_.Subscribe<PromptSignal>([this](const PromptSignal& prompt) { OnPrompt(prompt); });
    watch_ = signals_.Subscribe<WatchAdSignal>([this] { OnWatch(); });
}

void HoldAdsCommand::Dispose()
{
    prompt_.Disconnect();
    watch_.Disconnect();
    answer_.Disconnect();
}

void HoldAdsCommand::OnPrompt(const PromptSignal& prompt)
{
    analytics_.LogEvent("HoldAdsDisplayed",
                        {{"AdPlacementType", Engine::EnumToString(prompt.PlacementType)}});
    // Each prompt gets a new holder, so the close handler of an earlier offer keeps its own and
    // cannot run this one's continuation.
    actionToExecuteOnRewardCompletion_ = std::make_shared<std::function<void()>>(prompt.OnAdComplete);

    SaveData::IPlayerSettings& settings = saveManager_.Settings();
    const Engine::DateTime now = Engine::DateTime::Now();
    // Calendar days are compared, not elapsed hours: a prompt at 23:59 followed by one at 00:10
    // starts again at 1. A stored date equal to or later than today's counts on.
    if (settings.LastHoldAdPromptTime.Date() < now.Date())
        settings.NumberOfHoldAdsPrompted = 1;
    else
        ++settings.NumberOfHoldAdsPrompted;
    settings.LastHoldAdPromptTime = now;
    saveManager_.RequestSaveSettings();

    // Closing runs whatever of the continuation is left, after the interstitial.
    std::function<void()> onClose;
    // Without a continuation onClose stays empty, and the view is queued with an empty function.
    if (*actionToExecuteOnRewardCompletion_)
        onClose = [once = actionToExecuteOnRewardCompletion_]
        {
            // The holder is emptied before the call, so a continuation that leads back here finds
            // nothing to run. The explicit null is needed because a moved-from std::function has
            // no guaranteed state.
            std::function<void()> action = std::move(*once);
            *once = nullptr;
            if (action)
                action();
        };
    view_.QueueForDisplay(prompt.PlacementType, std::move(onClose));
}

void HoldAdsCommand::OnWatch()
{
    analytics_.LogEvent("HoldAdsAccepted", {});
    // Subscribed before the request is fired, because the answer can come within Fire, as it does
    // for owners of the ad pass.
    answer_ = signals_.Subscribe<AdSignals::VideoCompleted>([this](const AdSignals::VideoCompleted& answer)
                                                            { OnAnswer(answer); });
    signals_.Fire(AdSignals::TryShowRewardedVideo{AdPlacementType::HoldAds});
}

void HoldAdsCommand::OnAnswer(const AdSignals::VideoCompleted& answer)
{
    // Dropped first, so a second answer to the same advert cannot pay again.
    answer_.Disconnect();
    if (answer.type == AdPlacementType::HoldAds && answer.grantReward && answer.error == AdErrorState::None)
    {
        const int gems = serverSettings_.HoldAdsGemReward();
        // The amount is read once, so the gems paid and the number celebrated agree: a reward of 1
        // pays 1 and reads "1" before the localized word.
        wallet_.RewardGems(gems, Zoravel::Game::GemRewardReason::HoldAds);
        view_.Hide();
        celebration_.Invoke(textProvider_.GetLocalString("FREE_GIFT"),
                            Engine::Format("{0} {1}", gems, textProvider_.GetLocalString("GEMS")),
                            sprites_.Gem, 1, false);
    }
    // Runs after a failed or foreign answer too, since the break must go on whether or not gems
    // were paid.
    RunContinuation();
}

void HoldAdsCommand::RunContinuation()
{
    // The holder is null before the first prompt; later it stays but may hold an empty function,
    // hence the second check below.
    if (!actionToExecuteOnRewardCompletion_)
        return;
    std::function<void()> action = std::move(*actionToExecuteOnRewardCompletion_);
    *actionToExecuteOnRewardCompletion_ = nullptr;
    if (action)
        action();
}

} // namespace Kestrix::Util::Ads
