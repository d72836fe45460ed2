/*
 * Keeps a log of requests, a set of ready ad ids and two maps of listeners behind one mutex.
 * Requests from the code under test are only logged and start nothing by themselves. The test
 * drives the other direction: it marks ids ready and fires callbacks, which reach the listeners
 * registered at that moment.
 */
#pragma once

#include "platform/services/ads/IAdMediationSdk.h"

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Engine::Testing
{

// An ad-mediation SDK for tests: it records what it is asked, reports the ad units the test
// marks ready, and calls its listeners when the test fires a callback, from whichever thread
// the test fires it on (the listeners are guarded as the real SDK's are).
class FakeAdMediationSdk final : public Services::IAdMediationSdk
{
public:
    // The log shows "key set" for a non-empty key and plain "key" for an empty one; the text
    // itself is kept only in sdkKey.
    void SetSdkKey(const std::string& key) override { Note("key", key.empty() ? "" : "set"); sdkKey = key; }
    void SetHasUserConsent(bool hasConsent) override { Note("consent", hasConsent ? "true" : "false"); }
    void SetUserId(const std::string& userId) override { Note("userId", userId); }
    void InitializeSdk() override { Note("initialize", ""); }
    // Stays false even after InitializeSdk and FireInitialized; the end of initialisation is told
    // only through the listeners.
    bool IsInitialized() const override { return false; }
    void ShowMediationDebugger() override { Note("debugger", ""); }

    ListenerId AddInitializedListener(std::function<void()> onInitialized) override
    {
        std::lock_guard lock(mutex_);
        // Both kinds of listener draw ids from one counter, the first being 1, so an id is never
        // in both maps.
        initialized_[++lastId_] = std::move(onInitialized);
        return lastId_;
    }
    ListenerId AddListener(Services::AdFormat format, Services::AdCallbacks callbacks) override
    {
        std::lock_guard lock(mutex_);
        listeners_[++lastId_] = {format, std::move(callbacks)};
        return lastId_;
    }
    void RemoveListener(ListenerId id) override
    {
        std::lock_guard lock(mutex_);
        // The id does not tell its kind, so both maps are tried; erasing an unknown id changes
        // nothing.
        initialized_.erase(id);
        listeners_.erase(id);
    }

    // Loading does not make an ad ready, and showing it does not use it up: only SetReady changes
    // what the ready queries answer.
    void LoadInterstitial(const std::string& id) override { Note("loadInterstitial", id); }
    bool IsInterstitialReady(const std::string& id) const override { return IsReady(id); }
    void ShowInterstitial(const std::string& id) override { Note("showInterstitial", id); }
    void LoadRewardedAd(const std::string& id) override { Note("loadRewarded", id); }
    bool IsRewardedAdReady(const std::string& id) const override { return IsReady(id); }
    void ShowRewardedAd(const std::string& id) override { Note("showRewarded", id); }
    // The position is dropped, so a test can check the banner's id but not its place.
    void CreateBanner(const std::string& id, Services::BannerPosition) override { Note("createBanner", id); }
    void SetBannerBackgroundColor(const std::string& id, std::uint32_t) override { Note("bannerColor", id); }
    void ShowBanner(const std::string& id) override { Note("showBanner", id); }
    void HideBanner(const std::string& id) override { Note("hideBanner", id); }
    void DestroyBanner(const std::string& id) override { Note("destroyBanner", id); }
    float ScreenDensity() const override { return density; }
    bool IsTablet() const override { return tablet; }

    // Calls every initialised listener.
    void FireInitialized()
    {
        // The lock is held while the listeners run, so a RemoveListener on another thread returns
        // only once they are done. A listener must not call back into a locking method of this
        // object, as the mutex is not recursive. The same holds for Fire.
        std::lock_guard lock(mutex_);
        for (auto& [id, listener] : initialized_)
            listener();
    }
    // Calls `call` with the callbacks of every listener of the format.
    void Fire(Services::AdFormat format, const std::function<void(const Services::AdCallbacks&)>& call)
    {
        std::lock_guard lock(mutex_);
        for (auto& [id, listener] : listeners_)
            if (listener.first == format)
                call(listener.second);
    }

    void SetReady(const std::string& id, bool ready)
    {
        std::lock_guard lock(mutex_);
        if (ready)
            ready_.insert(id);
        else
            ready_.erase(id);
    }
    std::size_t listenerCount() const
    {
        std::lock_guard lock(mutex_);
        // Counts both kinds, so it returns to 0 only when the initialisation listeners are removed
        // as well.
        return listeners_.size() + initialized_.size();
    }
    // What was asked, as "operation argument", in order.
    std::vector<std::string> calls() const
    {
        // The copy is made under the lock, so the caller can walk it while other threads add
        // calls.
        std::lock_guard lock(mutex_);
        return calls_;
    }

    std::string sdkKey;
    float density = 2.0f;
    bool tablet = false;

private:
    bool IsReady(const std::string& id) const
    {
        std::lock_guard lock(mutex_);
        // Interstitial and rewarded ads share this set: one SetReady for an id answers both
        // queries.
        return ready_.count(id) > 0;
    }
    void Note(const std::string& operation, const std::string& argument)
    {
        std::lock_guard lock(mutex_);
        // An empty argument adds no trailing space: "initialize" stands alone, while showing
        // banner "a" gives "showBanner a".
        calls_.push_back(argument.empty() ? operation : operation + " " + argument);
    }

    mutable std::mutex mutex_;
    std::map<ListenerId, std::function<void()>> initialized_;
    std::map<ListenerId, std::pair<Services::AdFormat, Services::AdCallbacks>> listeners_;
    std::set<std::string> ready_;
    std::vector<std::string> calls_;
    ListenerId lastId_ = 0;
};

} // namespace Engine::Testing
