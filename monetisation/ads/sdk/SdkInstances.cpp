/*
 * Chooses which SDK callbacks each kind of unit hears and implements the banner's life cycle.
 * Interstitial and rewarded units follow an advert from load to close through the queued handlers
 * of SdkBaseInstance. The banner takes its loaded state from a timer and treats the SDK's fills as
 * impressions.
 */
#include "monetisation/ads/sdk/SdkBannerInstance.h"
#include "monetisation/ads/sdk/SdkInterstitialInstance.h"
#include "monetisation/ads/sdk/SdkRewardedInstance.h"
#include "platform/timer/TimerManager.h"

namespace Kestrix::Util::Ads::Mediation::Sdk
{

using ::Services::AdCallbacks;
using ::Services::AdInfo;

// No reward callback is set, so an interstitial never reaches OnRewarded.
AdCallbacks SdkInterstitialInstance::Callbacks()
{
    AdCallbacks callbacks;
    callbacks.displayFailed = [this](const std::string& id, int code, const AdInfo&) { OnDisplayFailed(id, code); };
    callbacks.clicked = [this](const std::string& id, const AdInfo&) { OnClicked(id); };
    callbacks.displayed = [this](const std::string& id, const AdInfo&) { OnDisplayed(id); };
    callbacks.hidden = [this](const std::string& id, const AdInfo&) { OnHidden(id); };
    callbacks.loaded = [this](const std::string& id, const AdInfo& info) { OnLoaded(id, info); };
    callbacks.loadFailed = [this](const std::string& id, int code) { OnLoadFailed(id, code); };
    return callbacks;
}

// The same set as the interstitial's plus the reward, which arrives as an event separate from
// hidden.
AdCallbacks SdkRewardedInstance::Callbacks()
{
    AdCallbacks callbacks;
    callbacks.clicked = [this](const std::string& id, const AdInfo&) { OnClicked(id); };
    callbacks.displayed = [this](const std::string& id, const AdInfo&) { OnDisplayed(id); };
    callbacks.displayFailed = [this](const std::string& id, int code, const AdInfo&) { OnDisplayFailed(id, code); };
    callbacks.hidden = [this](const std::string& id, const AdInfo&) { OnHidden(id); };
    callbacks.loaded = [this](const std::string& id, const AdInfo& info) { OnLoaded(id, info); };
    callbacks.loadFailed = [this](const std::string& id, int code) { OnLoadFailed(id, code); };
    // The label and amount of the reward are not the game's: each placement pays its own.
    callbacks.receivedReward = [this](const std::string& id, const std::string&, int, const AdInfo&)
    { OnRewarded(id); };
    return callbacks;
}

// There is no displayed or hidden callback here: ShowAdInner reports the first impression itself,
// and later fills come through loaded.
AdCallbacks SdkBannerInstance::Callbacks()
{
    AdCallbacks callbacks;
    callbacks.clicked = [this](const std::string& id, const AdInfo&) { OnClicked(id); };
    callbacks.loaded = [this](const std::string& id, const AdInfo& info) { OnLoadedAsImpression(id, info); };
    callbacks.loadFailed = [this](const std::string& id, int code) { OnLoadFailed(id, code); };
    return callbacks;
}

// Scales density-independent pixels to screen pixels: at density 2 a phone gives 2 * 50 = 100 and
// a tablet 2 * 90 = 180.
float SdkBannerInstance::GetHeight()
{
    return sdk_.ScreenDensity() * (sdk_.IsTablet() ? TabletHeight : PhoneHeight);
}

void SdkBannerInstance::LoadAdInner()
{
    // The timer calls AdLoaded directly, not through the action queue. The handle is kept so that
    // DestructorInner can cancel it.
    loadTimer_ = timers_.Register(LoadDelaySeconds, [this] { AdLoaded(); });
}

void SdkBannerInstance::DestructorInner()
{
    // Cancelled first, so that a pending load can't report AdLoaded on a destroyed unit.
    loadTimer_.Cancel();
    sdk_.DestroyBanner(Placement());
    RemoveCallbacks();
}

void SdkBannerInstance::ShowAdInner()
{
    // The banner is created in the SDK only now, not at load, and the next two calls refer to it
    // by the same identifier.
    sdk_.CreateBanner(Placement(), ::Services::BannerPosition::TopCenter);
    sdk_.SetBannerBackgroundColor(Placement(), 0x00000000u);
    sdk_.ShowBanner(Placement());
    AdImpression();
}

} // namespace Kestrix::Util::Ads::Mediation::Sdk
