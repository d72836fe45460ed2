/*
 * Decides whether the top banner should be up, announces it through signals and moves the HUD's
 * top bar. Initialize and later settings updates go through UpdateBanner, which weighs past
 * purchases against the remote switch, while a purchase goes straight to HideBanner. The height
 * signal is heard from construction on, the other two events only from Initialize, and Dispose
 * drops all three.
 */
#include "monetisation/ads/BannerPositionController.h"

#include "board/hud/ITopBarView.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/ads/AdSignals.h"
#include "board/purchases/IPurchases.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"

namespace Kestrix::Util::Ads
{

using Mediation::AdSignals;

BannerPositionController::BannerPositionController(Zoravel::Views::ITopBarView& topBarView,
                                                   SaveData::ISaveManager& saveData,
                                                   Store::IPurchases& purchases,
                                                   IServerSettings& serverSettings, Di::SignalBus& signals)
    : topBarView_(topBarView), saveData_(saveData), purchases_(purchases), serverSettings_(serverSettings),
      signals_(signals)
{
    heightChanged_ = signals_.Subscribe<AdSignals::BannerHeightChanged>(
        [this](const AdSignals::BannerHeightChanged& signal)
        {
            // Raise comes before lower, and the height is passed on negated: a banner of 125 gives
            // a lower by -125.
            topBarView_.RaiseBannerPosition();
            topBarView_.LowerBannerPosition(-signal.height);
        });
}

void BannerPositionController::Initialize()
{
    purchased_ = purchases_.OnPurchaseSuccess().Add([this](const auto&...) { HideBanner(); });
    // A player who has already paid gets no settings subscription. One who pays later keeps it,
    // and the purchase check in UpdateBanner then holds the banner down.
    if (!saveData_.Settings().HasPurchasedAnyItem())
        settingsUpdated_ =
            serverSettings_.OnSettingsUpdated().Add([this](const auto&...) { UpdateBanner(); });
    UpdateBanner();
}

void BannerPositionController::Dispose()
{
    heightChanged_.Disconnect();
    purchased_.Disconnect();
    settingsUpdated_.Disconnect();
}

void BannerPositionController::ToggleBanner()
{
    // Goes by the flag alone, not by purchases or the remote switch, so the next UpdateBanner may
    // undo it.
    if (isBannerShowing_)
        HideBanner();
    else
        ShowBanner();
}

void BannerPositionController::UpdateBanner()
{
    if (saveData_.Settings().HasPurchasedAnyItem() || !serverSettings_.ShowBannerAds())
        HideBanner();
    else
        ShowBanner();
}

void BannerPositionController::ShowBanner()
{
    Engine::Debug::Log("showing banner");
    isBannerShowing_ = true;
    signals_.Fire(AdSignals::ShowBanner{AdPlacementType::TopBanner});
}

// Does not ask whether a banner is up: starting with the switch off still fires HideBanner and
// raises the top bar.
void BannerPositionController::HideBanner()
{
    Engine::Debug::Log("hiding banner");
    isBannerShowing_ = false;
    signals_.Fire(AdSignals::HideBanner{});
    topBarView_.RaiseBannerPosition();
}

} // namespace Kestrix::Util::Ads
