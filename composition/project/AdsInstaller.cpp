#include "composition/project/AdsInstaller.h"

#include "core/util/ads/AdSignals.h"
#include "platform/di/Container.h"
#include "services/consent/AppTrackingTransparency.h"

namespace Zoravel::Installer
{

void AdsInstaller::InstallBindings(Di::Container& container)
{
    using Kestrix::Util::Ads::AdSignals;
    container.Bind<Kestrix::Util::Ads::AppTrackingTransparency::AppTrackingTransparency>().AsSingle().NonLazy();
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
