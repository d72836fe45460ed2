#pragma once

#include "platform/services/ads/AdNetworkScript.h"
#include "platform/services/ads/IAdMediationSdk.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Services
{

// The ad-mediation SDK of a local run: a simulated network that runs on frames and follows its
// script (AdNetworkScript). Every frame (Tick) it settles what falls due: the start after
// startFrames, a load's outcome loadFrames after the load (a fill raises the unit's ready flag,
// then the loaded callback follows), a show's impression, reward and close. Callbacks are handed
// to its own delivery thread, which calls the listeners in the order they fell due; all of a
// frame's are out before the next frame settles, so a run as fast as frames go sees them in time.
// Load failures are logged as warnings; the debugger logs the table of units. The key is checked
// for the form of a real one (86 characters of the URL-safe base64 alphabet), kept only as a flag.
class LocalAdNetwork final : public IAdMediationSdk
{
public:
    // A show of a unit without a ready advert fails with this code.
    static constexpr int NotReadyErrorCode = -24;

    explicit LocalAdNetwork(AdNetworkScript script = {});
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    // One frame of the network, on the main thread; waits for the last frame's callbacks first.
    void Tick();
    // Blocks until every callback that fell due so far has been delivered.
    void WaitUntilDelivered();

    void SetSdkKey(const std::string& key) override;
    void SetHasUserConsent(bool hasConsent) override { hasConsent_ = hasConsent; }
    void SetUserId(const std::string& userId) override { userId_ = userId; }
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }
    void ShowMediationDebugger() override;

    ListenerId AddInitializedListener(std::function<void()> onInitialized) override;
    ListenerId AddListener(AdFormat format, AdCallbacks callbacks) override;
    void RemoveListener(ListenerId id) override;

    void LoadInterstitial(const std::string& adUnitId) override { Load(adUnitId, AdFormat::Interstitial); }
    bool IsInterstitialReady(const std::string& adUnitId) const override { return IsReady(adUnitId); }
    void ShowInterstitial(const std::string& adUnitId) override { Show(adUnitId, AdFormat::Interstitial); }
    void LoadRewardedAd(const std::string& adUnitId) override { Load(adUnitId, AdFormat::Rewarded); }
    bool IsRewardedAdReady(const std::string& adUnitId) const override { return IsReady(adUnitId); }
    void ShowRewardedAd(const std::string& adUnitId) override { Show(adUnitId, AdFormat::Rewarded); }

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, std::uint32_t rgba) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void DestroyBanner(const std::string& adUnitId) override;

    float ScreenDensity() const override { return script_.screenDensity; }
    bool IsTablet() const override { return script_.tablet; }

    const AdNetworkScript& script() const { return script_; }
    std::int64_t frame() const { return frame_; }
    bool hasConsent() const { return hasConsent_; }
    const std::string& userId() const { return userId_; }
    bool bannerVisible(const std::string& adUnitId) const;

private:
    enum class UnitState
    {
        Idle,
        Loading,
        Ready,
        Showing,
    };
    struct Unit
    {
        std::string id;
        AdFormat format = AdFormat::Interstitial;
        const AdUnitScript* script = nullptr;
        UnitState state = UnitState::Idle;
        // Raised by every new load, show and banner destruction: what was scheduled for the
        // unit before it no longer applies.
        std::uint64_t generation = 0;
        std::size_t nextLoad = 0;
        std::size_t nextShow = 0;
        bool bannerCreated = false;
        bool bannerVisible = false;
        std::uint32_t bannerColor = 0;
        int loads = 0;
        int fills = 0;
        int failures = 0;
        int shows = 0;
    };
    enum class CallbackKind
    {
        Initialized,
        Loaded,
        LoadFailed,
        Displayed,
        DisplayFailed,
        Clicked,
        Hidden,
        Rewarded,
    };
    struct Delivery
    {
        CallbackKind kind = CallbackKind::Initialized;
        AdFormat format = AdFormat::Interstitial;
        std::string adUnitId;
        int code = 0;
        AdInfo info;
    };
    struct Listener
    {
        ListenerId id = 0;
        bool initialized = false; // an initialised listener, else one of format
        AdFormat format = AdFormat::Interstitial;
        std::function<void()> onInitialized;
        AdCallbacks callbacks;
    };

    Unit& UnitFor(const std::string& adUnitId, AdFormat format);
    bool IsReady(const std::string& adUnitId) const;
    void Load(const std::string& adUnitId, AdFormat format);
    void StartLoad(Unit& unit);
    void Settle(Unit& unit);
    void Show(const std::string& adUnitId, AdFormat format);
    // Runs `work` on the main thread `frames` frames from now, unless the unit moved on.
    void After(int frames, Unit& unit, std::function<void(Unit&)> work);
    void After(int frames, std::function<void()> work);
    void Deliver(Unit& unit, CallbackKind kind, int code = 0);
    void Hand(Delivery delivery);
    void DeliveryLoop();
    void Call(const Listener& listener, const Delivery& delivery) const;

    AdNetworkScript script_;
    std::int64_t frame_ = 0;
    bool keyValid_ = false;
    bool hasConsent_ = false;
    bool initializing_ = false;
    bool initialized_ = false;
    std::string userId_;
    std::map<std::string, Unit, std::less<>> units_;
    // What falls due, by frame; equal frames keep the order they were scheduled in.
    std::multimap<std::int64_t, std::function<void()>> schedule_;

    // The delivery thread and its queue.
    std::mutex queueMutex_;
    std::condition_variable queueChanged_;
    std::condition_variable idle_;
    std::deque<Delivery> queue_;
    bool delivering_ = false;
    bool stopping_ = false;
    std::thread thread_;

    // The listeners, guarded: a delivery holds the lock while it calls them.
    mutable std::mutex listenersMutex_;
    std::vector<Listener> listeners_;
    ListenerId lastListenerId_ = 0;
};

} // namespace Services
