/*
 * Registers the advert services and advert signal types in the container it is given; it loads no
 * advert itself. The SDK data and the placement factory are bound to interfaces, so the classes
 * that use them never name the mediation classes behind them. No signal bus is installed here:
 * that is the first thing GlobalInstaller does, and the two installers are meant for the same
 * project container.
 */
#include "composition/project/AdsInstaller.h"

#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/GameData.h"
#include "core/util/ads/AdSignals.h"
#include "core/util/ads/IAdSdkData.h"
#include "core/util/ads/IAdSdkPlacementFactory.h"
#include "core/util/debug/DebugSettings.h"
#include "monetisation/ads/AdEventNameOverride.h"
#include "monetisation/ads/sdk/MediationSdk.h"
#include "monetisation/ads/sdk/SdkInstanceFactory.h"
#include "platform/di/Container.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/services/ads/IAdMediationSdk.h"
#include "platform/timer/TimerManager.h"
#include "services/consent/AppTrackingTransparency.h"

namespace Zoravel::Installer
{

void AdsInstaller::InstallBindings(Di::Container& container)
{
    using namespace Kestrix::Util::Ads::Mediation;
    container.Bind<IAdSdkPlacementFactory>().To<Sdk::SdkInstanceFactory>().AsSingle().NonLazy();
    // Bound as itself with no interface in front, so whoever needs it has to ask for this concrete
    // class.
    container.Bind<Kestrix::Util::Ads::AppTrackingTransparency::AppTrackingTransparency>().AsSingle().NonLazy();
    container.Bind<IAdSdkData>().To<Sdk::MediationSdk>().AsSingle().NonLazy();

    container.DeclareSignal<AdSignals::VideoCompleted>();
    container.DeclareSignal<AdSignals::TryShowRewardedVideo>();
    container.DeclareSignal<AdSignals::ShowRewardedVideo>();
    container.DeclareSignal<AdSignals::ShowInterstitialVideo>();
    container.DeclareSignal<AdSignals::BannerHeightChanged>();
    container.DeclareSignal<AdSignals::HideBanner>();
    container.DeclareSignal<AdSignals::ShowBanner>();
    container.DeclareSignal<AdSignals::AdSDKInited>();
    container.DeclareSignal<AdSignals::AdFailedToShow>();
    container.DeclareSignal<AdSignals::PurchaseComplete>();
    container.DeclareSignal<AdSignals::RequestLoadAd>();
}

} // namespace Zoravel::Installer
