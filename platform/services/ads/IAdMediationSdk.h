#pragma once

#include "platform/runtime/Enum.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Services
{

// The kinds of ad unit the SDK runs.
enum class AdFormat
{
    Banner,
    Interstitial,
    Rewarded,
};
KX_ENUM(AdFormat, "", Banner, Interstitial, Rewarded)

enum class BannerPosition
{
    TopCenter,
    BottomCenter,
};
KX_ENUM(BannerPosition, "", TopCenter, BottomCenter)

// What the SDK tells of a filled advert.
struct AdInfo
{
    std::string adUnitIdentifier;
    // The network that filled it.
    std::string networkName;
    bool operator==(const AdInfo&) const = default;
};

// The callbacks of one listener, which hears every ad unit of its format (the listener compares
// the identifier); any may be left empty. Failures carry the SDK's numeric error code.
struct AdCallbacks
{
    std::function<void(const std::string& adUnitId, const AdInfo& info)> loaded;
    std::function<void(const std::string& adUnitId, int errorCode)> loadFailed;
    std::function<void(const std::string& adUnitId, const AdInfo& info)> displayed;
    std::function<void(const std::string& adUnitId, int errorCode, const AdInfo& info)> displayFailed;
    std::function<void(const std::string& adUnitId, const AdInfo& info)> clicked;
    std::function<void(const std::string& adUnitId, const AdInfo& info)> hidden;
    std::function<void(const std::string& adUnitId, const std::string& label, int amount, const AdInfo& info)>
        receivedReward;
};

// The ad-mediation SDK: banner, interstitial and rewarded ad units by identifier, a consent flag,
// a user id and its own debugger. Its operations are called on the main thread; its callbacks
// come on threads of its own, in order for each ad unit. Once RemoveListener returns, that
// listener is never called again (a callback already running finishes first), so a listener may
// remove itself in its owner's destructor; it must not do so from inside one of its callbacks.
class IAdMediationSdk
{
public:
    using ListenerId = std::uint64_t;

    virtual ~IAdMediationSdk() = default;

    // The key is a secret of the build: implementations neither log nor store it in the clear.
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetHasUserConsent(bool hasConsent) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    // The initialised listeners hear once the SDK has started.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ShowMediationDebugger() = 0;

    virtual ListenerId AddInitializedListener(std::function<void()> onInitialized) = 0;
    virtual ListenerId AddListener(AdFormat format, AdCallbacks callbacks) = 0;
    virtual void RemoveListener(ListenerId id) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

    // A banner loads (and later refreshes) by itself once created; each fill is a loaded callback.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    // 0xRRGGBBAA.
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, std::uint32_t rgba) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;

    // The screen's density scale (pixels per density-independent pixel).
    virtual float ScreenDensity() const = 0;
    virtual bool IsTablet() const = 0;
};

} // namespace Services
