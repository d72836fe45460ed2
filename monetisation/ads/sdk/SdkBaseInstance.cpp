/*
 * Carries the SDK's callbacks over to the ad unit's state machine on the main thread. Each handler
 * drops identifiers of other units, then queues one action that calls the matching
 * AdPlacementInstance step when SyncEvents runs the queue. The advert's information is written
 * inside those actions too, so it needs no lock of its own. The listener id ties the registration
 * together: zero means not registered.
 */
#include "monetisation/ads/sdk/SdkBaseInstance.h"

namespace Kestrix::Util::Ads::Mediation::Sdk
{

SdkBaseInstance::SdkBaseInstance(AdType adType, AdValueTier adValue, std::string placementId, bool validWithMTX,
                                 const Dependencies& dependencies, ::Services::IAdMediationSdk& sdk)
    : AdPlacementInstance(adType, adValue, std::move(placementId), validWithMTX, dependencies), sdk_(sdk)
{
}

SdkBaseInstance::~SdkBaseInstance()
{
    // Waits for a callback under way; none comes after.
    RemoveCallbacks();
}

// Callbacks() and Format() are virtual, so this must run after the concrete unit is fully built,
// not from this class's constructor.
void SdkBaseInstance::Init()
{
    // A second call is harmless, and a destroyed unit, whose listener id is zero again, can't
    // register anew.
    if (Inited() || AdPlacementState() == Mediation::AdPlacementState::Destroyed)
        return;
    listener_ = sdk_.AddListener(Format(), Callbacks());
}

void SdkBaseInstance::RemoveCallbacks()
{
    // DestructorInner and the destructor may both come here; the second call finds zero and does
    // nothing.
    if (listener_ == 0)
        return;
    sdk_.RemoveListener(listener_);
    listener_ = 0;
}

// Code 204 gives NoFill and -102 gives NetworkError, while an unlisted code such as -7 gives
// Unidentified. The failure handlers pass the raw code along as text, so it isn't lost.
AdErrorState SdkBaseInstance::GetErrorState(int code)
{
    switch (code)
    {
    case -5601:
        return AdErrorState::ExpiredAd;
    case -5201:
        return AdErrorState::Internal;
    case -5001:
    case 204:
        return AdErrorState::NoFill;
    case -103:
        return AdErrorState::NoConnection;
    case -102:
        return AdErrorState::NetworkError;
    default:
        return AdErrorState::Unidentified;
    }
}

std::string SdkBaseInstance::GetMediationClassInner()
{
    return adInfo_ ? adInfo_->networkName : std::string();
}

// Until the next load the network name reads as empty.
void SdkBaseInstance::ResetInner()
{
    adInfo_.reset();
}

void SdkBaseInstance::OnLoaded(const std::string& adUnitId, const ::Services::AdInfo& info)
{
    if (adUnitId != Placement())
        return;
    LogAction("loaded");
    // The information is captured by copy because the action runs after the callback has returned.
    queue_.Enqueue(
        [this, info]
        {
            // Set before AdLoaded, so that GetMediationClassInner already names this advert's
            // network during that step.
            adInfo_ = info;
            AdLoaded();
        });
}

// Differs from OnLoaded only in the step it queues: a fill counts as an impression and doesn't
// report a load.
void SdkBaseInstance::OnLoadedAsImpression(const std::string& adUnitId, const ::Services::AdInfo& info)
{
    if (adUnitId != Placement())
        return;
    LogAction("loaded");
    queue_.Enqueue(
        [this, info]
        {
            adInfo_ = info;
            AdImpression();
        });
}

void SdkBaseInstance::OnLoadFailed(const std::string& adUnitId, int code)
{
    if (adUnitId != Placement())
        return;
    LogAction("load failed");
    // The code is translated when the action runs, not in the callback.
    queue_.Enqueue([this, code] { AdFailedToLoad(GetErrorState(code), std::to_string(code)); });
}

void SdkBaseInstance::OnDisplayed(const std::string& adUnitId)
{
    if (adUnitId != Placement())
        return;
    LogAction("displayed");
    queue_.Enqueue([this] { AdImpression(); });
}

void SdkBaseInstance::OnDisplayFailed(const std::string& adUnitId, int code)
{
    if (adUnitId != Placement())
        return;
    LogAction("display failed");
    queue_.Enqueue([this, code] { AdFailedToDisplay(GetErrorState(code), std::to_string(code)); });
}

void SdkBaseInstance::OnClicked(const std::string& adUnitId)
{
    if (adUnitId != Placement())
        return;
    LogAction("clicked");
    queue_.Enqueue([this] { UserClicked(); });
}

void SdkBaseInstance::OnHidden(const std::string& adUnitId)
{
    if (adUnitId != Placement())
        return;
    LogAction("hidden");
    queue_.Enqueue([this] { UserClosed(); });
}

void SdkBaseInstance::OnRewarded(const std::string& adUnitId)
{
    if (adUnitId != Placement())
        return;
    LogAction("rewarded");
    queue_.Enqueue([this] { AdRewarded(); });
}

} // namespace Kestrix::Util::Ads::Mediation::Sdk
