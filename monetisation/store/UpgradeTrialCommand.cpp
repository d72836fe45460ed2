/*
 * Splits a trial request into two halves joined by the signal bus. Invoke subscribes to the
 * advert's answer and then asks for the advert; the handler judges the first answer and, if it
 * qualifies, passes the product id to the caller, logs the trial, closes the shop and starts the
 * celebration. The wait lives in completed_, which later calls assign again.
 */
#include "monetisation/store/UpgradeTrialCommand.h"

#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "board/purchases/ICatalogItem.h"
#include "board/purchases/ShopSignals.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/util/ads/AdSignals.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IconSprite.h"
#include "platform/di/SignalBus.h"

namespace Zoravel::Commands
{

namespace
{
using Kestrix::Util::Ads::Mediation::AdErrorState;
using Kestrix::Util::Ads::AdPlacementType;
using Kestrix::Util::Ads::Mediation::AdSignals;

constexpr int CelebrationPriority = -1;
} // namespace

UpgradeTrialCommand::UpgradeTrialCommand(Di::SignalBus& signals, Kestrix::Analytics::IAnalyticsProvider& analytics,
                                         IShowFancyUnlockCommand& celebrations,
                                         Kestrix::Localization::ILocalizedTextProvider& texts)
    : signals_(signals), analytics_(analytics), celebrations_(celebrations), texts_(texts)
{
}

void UpgradeTrialCommand::Invoke(const Kestrix::Store::ICatalogItem& item, std::function<void(ProductId)> onSuccess)
{
    // What the answer needs, kept now: the catalogue entry may be rebuilt while the advert plays.
    const ProductId id = item.PurchaseId();
    const std::string title = item.Title();
    const std::string icon = item.Icon();
    completed_ = signals_.Subscribe<AdSignals::VideoCompleted>(
        [this, id, title, icon, onSuccess = std::move(onSuccess)](const AdSignals::VideoCompleted& answer)
        {
            completed_.Disconnect();
            if (answer.type != AdPlacementType::UpgradeTrial || !answer.grantReward || answer.error != AdErrorState::None)
                return;
            // The caller goes first, so a trial is already stored when the shop closes and the
            // celebration starts.
            if (onSuccess)
                onSuccess(id);
            analytics_.LogEvent("ProductTrial", {{"Id", Engine::EnumToString(id)}});
            signals_.Fire(Kestrix::Views::CloseShopSignal{});
            celebrations_.Invoke(texts_.GetLocalString("FREE_TRY"), title, Kestrix::Views::IconSprite(icon),
                                 CelebrationPriority, true);
        });
    // Fired after the subscription is in place, so an answer that arrives during this very call is
    // still heard.
    signals_.Fire(AdSignals::TryShowRewardedVideo{AdPlacementType::UpgradeTrial});
}

} // namespace Zoravel::Commands
