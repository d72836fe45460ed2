/*
 * Starts the ad SDK with the running platform's key and serves that platform's ad-unit
 * identifiers. Init looks up the key, registers a listener and starts the SDK; the listener may be
 * called on another thread, so it only posts to the main-thread queue. There OnSdkInitialized
 * hands over the user id, subscribes to analytics becoming ready and announces that adverts can
 * begin. A missing key ends Init before anything is registered, so Init may be called again later.
 */
#include "monetisation/ads/sdk/MediationSdk.h"

#include "core/analytics/AnalyticsReadySignal.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/GameData.h"
#include "core/util/ads/AdSignals.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/runtime/Format.h"

#include <stdexcept>

namespace Kestrix::Util::Ads::Mediation::Sdk
{

const AdPlacementMap& MediationSdk::AndroidPlacementMap()
{
    static const AdPlacementMap map{
        {AdType::Banner, {}},
        {AdType::Interstitial, {{AdValueTier::Standard, "3f1c9a7be2d4a605"}}},
        {AdType::Rewarded, {{AdValueTier::Standard, "8b2e47d1c0f9a3e6"}}},
    };
    return map;
}

const AdPlacementMap& MediationSdk::IosPlacementMap()
{
    static const AdPlacementMap map{
        {AdType::Banner, {}},
        {AdType::Interstitial, {{AdValueTier::Standard, "c5a9e21f7b3d4086"}}},
        {AdType::Rewarded, {{AdValueTier::Standard, "1e7d3b9a5c2f4e08"}}},
    };
    return map;
}

// Platforms other than iOS get the Android map. The member is a reference to a function's static
// map, so it stays valid for the life of the program.
MediationSdk::MediationSdk(::Services::IAdMediationSdk& sdk, const Zoravel::Data::GameData& gameData,
                           Di::SignalBus& signals, Analytics::IAnalyticsProvider& analytics, Engine::Runtime& runtime)
    : sdk_(sdk), gameData_(gameData), signals_(signals), analytics_(analytics),
      platform_(runtime.application().platform()),
      placementMap_(platform_ == Engine::RuntimePlatform::IPhonePlayer ? IosPlacementMap() : AndroidPlacementMap()),
      mainThread_(runtime.mainThreadQueue())
{
}

MediationSdk::~MediationSdk()
{
    // Stops further callbacks; work already posted to the main thread is stopped by alive_
    // expiring.
    if (initializedListener_ != 0)
        sdk_.RemoveListener(initializedListener_);
}

void MediationSdk::Init()
{
    // The listener id doubles as the mark that a start was made, so repeated calls do not start
    // the SDK twice.
    if (initializedListener_ != 0)
        return;
    const Config::AppKeyConfig* config = nullptr;
    try
    {
        config = gameData_.GetEnvironmentConfig().GetAdMediationConfig(platform_);
    }
    catch (const std::out_of_range&)
    {
        // No "prod" environment: no key either.
    }
    // Reached both when there is no environment and when the environment has no entry for this
    // platform.
    if (config == nullptr)
    {
        Engine::Debug::LogError(Engine::Format("No ad mediation SDK key for the platform {0}: adverts stay off",
                                               platform_));
        return;
    }
    // Registered before InitializeSdk so that an immediate callback is not missed. The callback
    // touches no member: it uses its own copy of the queue pointer, and alive is tested only in
    // the posted work, before this is used.
    initializedListener_ = sdk_.AddInitializedListener(
        [queue = mainThread_, alive = std::weak_ptr<int>(alive_), this]
        {
            queue->Post(
                [alive, this]
                {
                    if (!alive.expired())
                        OnSdkInitialized();
                });
        });
    sdk_.SetSdkKey(config->AppKey);
    // The mediator starts only after the player's consent.
    sdk_.SetHasUserConsent(true);
    sdk_.InitializeSdk();
}

const std::string& MediationSdk::GetPlacementID(AdType type, AdValueTier tier) const
{
    // Ask only for a type and tier the map holds: Banner has an entry but no tiers, so the inner
    // at() has nothing to return for it.
    return placementMap_.at(type).at(tier);
}

void MediationSdk::OnSdkInitialized()
{
    Engine::Debug::Log("The ad SDK started");
    // The id is given before the signal is fired, so listeners that ask for adverts at once do so
    // with the user id already set.
    GiveUserId();
    analyticsReady_ = signals_.Subscribe<Analytics::AnalyticsReadySignal>(
        [this]
        {
            Engine::Debug::Log("Analytics is ready: the ad SDK gets its user id");
            GiveUserId();
        });
    signals_.Fire(AdSignals::AdSDKInited{});
}

void MediationSdk::GiveUserId()
{
    sdk_.SetUserId(analytics_.UserId());
}

} // namespace Kestrix::Util::Ads::Mediation::Sdk
