#pragma once

#include "monetisation/ads/AdPlacementInstance.h"
#include "monetisation/ads/sdk/ActionQueue.h"
#include "platform/services/ads/IAdMediationSdk.h"

#include <optional>
#include <string>

namespace Kestrix::Util::Ads::Mediation::Sdk
{

// An ad unit backed by the ad-mediation SDK. The SDK calls back on threads of its own, and every
// unit of a format hears the callbacks of all of them: a handler ignores other identifiers and
// only puts one action on the unit's queue, which the unit replays on the main thread at its
// next tick. The unit's callbacks are removed when it is destroyed, and never called after.
class SdkBaseInstance : public AdPlacementInstance
{
public:
    ~SdkBaseInstance() override;
    SdkBaseInstance(const SdkBaseInstance&) = delete;
    SdkBaseInstance& operator=(const SdkBaseInstance&) = delete;

    // Registers the unit's SDK callbacks, once.
    void Init();
    // The ad-unit identifier the callbacks are filtered by.
    const std::string& Placement() const { return PlacementId(); }

    // The SDK's numeric error codes as the game's errors.
    static AdErrorState GetErrorState(int code);

protected:
    SdkBaseInstance(AdType adType, AdValueTier adValue, std::string placementId, bool validWithMTX,
                    const Dependencies& dependencies, ::Services::IAdMediationSdk& sdk);

    virtual ::Services::AdFormat Format() const = 0;
    // The callbacks this kind of unit listens to, made from the handlers below.
    virtual ::Services::AdCallbacks Callbacks() = 0;

    std::string GetMediationClassInner() override;
    void ResetInner() override;
    void SyncEvents() override { queue_.RunAll(); }
    int QueueSize() override { return static_cast<int>(queue_.Size()); }
    // Removes the SDK callbacks.
    void RemoveCallbacks();

    // The handlers, on any thread.
    void OnLoaded(const std::string& adUnitId, const ::Services::AdInfo& info);
    void OnLoadedAsImpression(const std::string& adUnitId, const ::Services::AdInfo& info);
    void OnLoadFailed(const std::string& adUnitId, int code);
    void OnDisplayed(const std::string& adUnitId);
    void OnDisplayFailed(const std::string& adUnitId, int code);
    void OnClicked(const std::string& adUnitId);
    void OnHidden(const std::string& adUnitId);
    void OnRewarded(const std::string& adUnitId);

    bool Inited() const { return listener_ != 0; }
    void ClearAdInfo() { adInfo_.reset(); }

    ::Services::IAdMediationSdk& sdk_;

private:
    ActionQueue queue_;
    // The SDK's description of the last loaded advert.
    std::optional<::Services::AdInfo> adInfo_;
    ::Services::IAdMediationSdk::ListenerId listener_ = 0;
};

} // namespace Kestrix::Util::Ads::Mediation::Sdk
