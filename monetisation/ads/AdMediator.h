#pragma once

#include "core/analytics/IAnalyticsProvider.h"
#include "core/system/IUserConsentService.h"
#include "core/util/ads/IAdMediator.h"
#include "core/util/ads/IAdPlacementInstance.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/ITickable.h"
#include "platform/engine/Event.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace Di
{
class SignalBus;
}

namespace Engine
{
class Time;
}

namespace Kestrix::SaveData
{
class CoreSettings;
namespace Record
{
template <class T>
class ISaveManager;
}
} // namespace Kestrix::SaveData

namespace Kestrix::Util
{
class IApplicationLifecycle;
class IServerSettings;
} // namespace Kestrix::Util

namespace Kestrix::Util::Ads::Mediation
{

class IAdSdkData;
class IAdSdkPlacementFactory;

// The one service through which the game shows adverts, for the whole run. Idle until consent;
// then it starts the SDK, makes one unit per type and tier the SDK lists once it has started,
// ticks them every frame (after a pause or a regained focus it waits 15 ticks, and their SDK
// callbacks with it), runs their queued loads one at a time at most once every adLoadInterval + 1
// ticks, shows the highest-tier loaded unit of a type when asked, keeps at most one full-screen
// advert running, drops the banner and interstitial units when anything is bought with real money,
// and reports each unit's counters to analytics when the app goes to the background.
//
// A request that finds no unit to show is dropped; a refused interstitial is answered at once
// with a failed completion, so that a break waiting on it goes on (rewarded features offer their
// button only while an advert is available, so their refusals stay silent).
class AdMediator final : public System::IUserConsentService,
                         public IAdMediator,
                         public Di::ITickable,
                         public Di::IDisposable
{
public:
    static constexpr int PRIORITY = 0;
    static constexpr int DefaultLoadInterval = 30;
    static constexpr int PauseTickDelay = 15;
    // Seconds of game time after an advert ended, or since one started, in which a pause or focus
    // change is most likely the advert's.
    static constexpr float LikelyAfterEndSeconds = 5.0f;
    static constexpr float LikelyAfterStartSeconds = 45.0f;

    using Interfaces = Di::Implements<System::IUserConsentService, IAdMediator, Di::ITickable, Di::IDisposable>;
    using Inject = Di::Deps<IAdSdkData&, IAdSdkPlacementFactory&,
                            SaveData::Record::ISaveManager<SaveData::CoreSettings>&, Di::SignalBus&,
                            IApplicationLifecycle&, Analytics::IAnalyticsProvider&, IServerSettings&,
                            const Engine::Time&>;

    AdMediator(IAdSdkData& sdk, IAdSdkPlacementFactory& factory,
               SaveData::Record::ISaveManager<SaveData::CoreSettings>& coreSettings, Di::SignalBus& signals,
               IApplicationLifecycle& lifecycle, Analytics::IAnalyticsProvider& analytics,
               IServerSettings& serverSettings, const Engine::Time& time);
    ~AdMediator() override;

    void ConsentGranted() override;
    int Priority() const override { return PRIORITY; }

    bool AdAvailable(AdType type) const override;
    bool AppLifecycleEventLikelyFromAd() const override;
    bool IsPredictedSpender() const override;
    void AbortVideo() override;

    void Tick() override;
    void Dispose() override;

    // The live units, highest tier first.
    const std::vector<std::unique_ptr<IAdPlacementInstance>>& GetInstances() const { return placementInstances_; }
    std::size_t QueuedLoads() const { return placementLoadQueue_.size(); }

private:
    void CreateInstances();
    void InitInstance(std::unique_ptr<IAdPlacementInstance> instance);
    void ShowAd(AdType type, AdPlacementType placement);
    IAdPlacementInstance* GetBestPlacement(AdType type) const;
    // Answers a refused interstitial at once, so that its break goes on.
    void AnswerRefusal(AdType type, AdPlacementType placement);
    void OnVideoCompleted();
    void OnPurchaseComplete();
    void OnPaused(bool paused);
    void ReportStats();
    bool HasPurchasedAnyItem();

    IAdSdkData& sdk_;
    IAdSdkPlacementFactory& factory_;
    SaveData::Record::ISaveManager<SaveData::CoreSettings>& coreSettings_;
    Di::SignalBus& signals_;
    IApplicationLifecycle& lifecycle_;
    Analytics::IAnalyticsProvider& analytics_;
    IServerSettings& serverSettings_;
    const Engine::Time& time_;

    int adLoadInterval_ = DefaultLoadInterval;
    int ticksSinceLoad_ = 0;
    int tickDelay_ = PauseTickDelay;
    std::deque<std::function<void()>> placementLoadQueue_;
    std::vector<std::unique_ptr<IAdPlacementInstance>> placementInstances_;
    // Units a purchase destroyed: kept until the run ends, as loads they queued may still run.
    std::vector<std::unique_ptr<IAdPlacementInstance>> destroyedInstances_;
    std::array<bool, 3> typesAvailable_{};
    bool inited_ = false;
    bool started_ = false;
    float lastFullscreenAdStartTime_ = 0.0f;
    float lastFullscreenAdEndTime_ = 0.0f;
    std::array<float, 3> lastLoadedTime_;
    IAdPlacementInstance* activeFullscreenAd_ = nullptr;
    // Set while the mediator answers a refusal itself, which its own completion handler ignores.
    bool answeringRefusal_ = false;
    Analytics::AnalyticsParameters statsParameters_;
    std::vector<Engine::ScopedConnection> subscriptions_;
};

} // namespace Kestrix::Util::Ads::Mediation
