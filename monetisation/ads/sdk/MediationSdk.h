#pragma once

#include "core/util/ads/IAdSdkData.h"
#include "platform/di/Deps.h"
#include "platform/engine/Event.h"
#include "platform/engine/RuntimePlatform.h"
#include "platform/services/ads/IAdMediationSdk.h"

#include <memory>

namespace Async
{
class MainThreadQueue;
}

namespace Di
{
class SignalBus;
}

namespace Engine
{
class Runtime;
} // namespace Engine

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Zoravel::Data
{
class GameData;
}

namespace Kestrix::Util::Ads::Mediation::Sdk
{

// Starts the ad-mediation SDK and knows the ad-unit identifiers of the running platform: one
// interstitial and one rewarded unit of the standard tier, and no banner unit. The SDK key comes
// from the "prod" environment's ad-mediation entry for the platform and is never logged; without
// one the SDK stays unstarted. Once the SDK has started (its callback may come on any thread; the work is
// done on the main thread) the SDK gets the analytics user id, again whenever analytics becomes
// ready, and the mediator hears AdSignals::AdSDKInited.
class MediationSdk final : public IAdSdkData
{
public:
    using Interfaces = Di::Implements<IAdSdkData>;
    using Inject = Di::Deps<::Services::IAdMediationSdk&, const Zoravel::Data::GameData&, Di::SignalBus&,
                            Analytics::IAnalyticsProvider&, Engine::Runtime&>;

    MediationSdk(::Services::IAdMediationSdk& sdk, const Zoravel::Data::GameData& gameData, Di::SignalBus& signals,
                 Analytics::IAnalyticsProvider& analytics, Engine::Runtime& runtime);
    ~MediationSdk() override;
    MediationSdk(const MediationSdk&) = delete;
    MediationSdk& operator=(const MediationSdk&) = delete;

    void Init() override;
    const std::string& GetPlacementID(AdType type, AdValueTier tier) const override;
    const AdPlacementMap& GetPlacementMap() const override { return placementMap_; }
    void ShowMediationDebug() override { sdk_.ShowMediationDebugger(); }

    static const AdPlacementMap& AndroidPlacementMap();
    static const AdPlacementMap& IosPlacementMap();

private:
    void OnSdkInitialized();
    void GiveUserId();

    ::Services::IAdMediationSdk& sdk_;
    const Zoravel::Data::GameData& gameData_;
    Di::SignalBus& signals_;
    Analytics::IAnalyticsProvider& analytics_;
    const Engine::RuntimePlatform platform_;
    const AdPlacementMap& placementMap_;
    std::shared_ptr<Async::MainThreadQueue> mainThread_;
    ::Services::IAdMediationSdk::ListenerId initializedListener_ = 0;
    Engine::ScopedConnection analyticsReady_;
    // Lets work posted to the main thread end quietly once this is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace Kestrix::Util::Ads::Mediation::Sdk
