#include "composition/project/LocalPlatformInstaller.h"

#include "devtools/testing/AutoplayOption.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Device.h"
#include "platform/engine/Event.h"
#include "platform/engine/FramePhase.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/net/HttpClient.h"
#include "platform/services/ads/LocalAdNetwork.h"
#include "platform/services/analytics/LocalAdvertisingIdentifier.h"
#include "platform/services/analytics/LocalAnalytics.h"
#include "platform/services/attribution/LocalAttributionSdk.h"
#include "platform/services/auth/LocalAuthentication.h"
#include "platform/services/clipboard/IClipboard.h"
#include "platform/services/cloudstorage/LocalCloudStorage.h"
#include "platform/services/crash/LocalCrashReporter.h"
#include "platform/services/links/LocalDynamicLinks.h"
#include "platform/services/packages/LocalPackageManager.h"
#include "platform/services/push/LocalPushMessaging.h"
#include "platform/services/remoteconfig/LocalRemoteConfig.h"
#include "platform/services/review/LocalReviewService.h"
#include "platform/services/share/LocalShareSheet.h"
#include "platform/services/savedgames/LocalSavedGames.h"
#include "platform/services/social/LocalSocialSdk.h"
#include "platform/services/store/LocalInAppStore.h"
#include "platform/services/testlab/LocalTestLab.h"
#include "platform/timer/TimerManager.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/EventSystem.h"
#include "services/consent/PrivacyPolicyView.h"
#include "services/referrals/ReferralApi.h"

namespace Zoravel::Installer
{

namespace
{
::Services::StoreScript StoreScriptOf(const LocalRunOptions& options)
{
    // A script given in memory wins, and the file is then not even opened.
    if (options.storeScript)
        return *options.storeScript;
    // No file named is the ordinary case, not an error, so the empty script is returned without a
    // log entry.
    if (options.storeScriptFile.empty())
        return {};
    try
    {
        return ::Services::StoreScript::Load(options.storeScriptFile);
    }
    catch (const ::Services::StoreScriptError& e)
    {
        // Only a StoreScriptError is turned into an unscripted store; an exception of any other
        // type still leaves the function and stops the installation.
        Engine::Debug::LogError(std::string("The store script cannot be used, the store runs unscripted: ") + e.what());
        return {};
    }
}

// What the local store sells, shipped beside the asset bundles.
::Services::StoreCatalogue StoreCatalogueOf(const Engine::Runtime& runtime)
{
    // The catalogue's place is fixed and no run option moves it. A catalogue that fails to load
    // gives an empty one, so the run still starts, only with nothing on sale.
    const std::filesystem::path file = runtime.application().streamingAssetsPath() / "Store" / "Catalogue.json";
    try
    {
        return ::Services::StoreCatalogue::Load(file);
    }
    catch (const ::Services::StoreScriptError& e)
    {
        Engine::Debug::LogError(std::string("The store sells nothing: ") + e.what());
        return {};
    }
}

// Maps the device language to the language code handed to the local store. Thai gives "th", for
// instance, and a language without a case of its own falls back to "en".
std::string StorefrontOf(Engine::SystemLanguage language)
{
    switch (language)
    {
    case Engine::SystemLanguage::German:
        return "de";
    case Engine::SystemLanguage::French:
        return "fr";
    case Engine::SystemLanguage::Thai:
        return "th";
    default:
        return "en";
    }
}

// Covers phone, desktop and TV; the answer decides whether the local store is set up as an Apple
// one. Every other platform gives false.
bool IsApple(Engine::RuntimePlatform platform)
{
    return platform == Engine::RuntimePlatform::IPhonePlayer || platform == Engine::RuntimePlatform::OSXPlayer ||
           platform == Engine::RuntimePlatform::TvOS;
}

// Keeps the order of the texts and silently drops those that do not parse as a URI: of three texts
// with a malformed second one, the first and third remain.
std::vector<Engine::Uri> LinksOf(const std::vector<std::string>& texts)
{
    std::vector<Engine::Uri> links;
    for (const std::string& text : texts)
        if (auto link = Engine::Uri::TryCreate(text))
            links.push_back(std::move(*link));
    return links;
}
} // namespace

// Everything the local services need to stay alive, kept in one block behind a pointer. Members
// are built in the order they are declared, whatever the order of the initialiser list, and
// destroyed in reverse, so a member that uses another has to be declared after it.
struct LocalPlatformInstaller::Services
{
    // The folder is the root of the services' files, and several services receive it as it is,
    // while others get a subfolder. With the folder "D/services" and no overrides, saved games go
    // to "D/services/saved-games" and receipts to "D/services/store/receipts.json". The test lab
    // is different and gets the run's data root, one level higher.
    Services(Engine::Runtime& runtime, const std::filesystem::path& folder, const LocalRunOptions& options)
        : remoteConfig(options.remoteConfigFile), analytics(folder / "analytics"), crashReporter(folder),
          attribution(folder), social(folder),
          http(Net::HttpClientOptions{.caFile = options.caFile, .loopbackOnly = options.loopbackOnly}),
          cloudStorage(options.cloudDir.empty() ? folder / "cloud" : options.cloudDir, http, options.cloudUrl),
          push(folder), packages(options.packagesFile), adNetwork(options.adNetwork), review(runtime),
          shareSheet(folder / "ShareOutbox"), links(LinksOf(options.links)), auth(folder), referralApi{options.referralApi},
          savedGames(runtime, {.folder = options.savedGamesFolder.empty() ? folder / "saved-games"
                                                                          : options.savedGamesFolder,
                               .deviceName = runtime.device().deviceName()}),
          store({.catalogue = StoreCatalogueOf(runtime),
                 .script = StoreScriptOf(options),
                 .receiptsFile = folder / "store" / "receipts.json",
                 .language = StorefrontOf(runtime.device().systemLanguage()),
                 .apple = IsApple(runtime.application().platform())}),
          testLab(runtime.application(), runtime.dataRoot(), options.testScenario)
    {
        // The ad network runs on the game's frames.
        adNetworkFrames = runtime.AddFrameCallback(Engine::FramePhase::Update, [this] { adNetwork.Tick(); });
        // The callback captures this, which is sound only because the struct is held by a
        // unique_ptr and never changes its address. It is registered in the constructor body, when
        // all members exist.
        storeFrames = runtime.AddFrameCallback(Engine::FramePhase::Update, [this] { store.Tick(); });
        privacy.agreeOnStart = options.agreePrivacy;
        autoplay.chooseStartingWorld = options.autoplay;
    }

    ::Services::LocalRemoteConfig remoteConfig;
    ::Services::LocalAnalytics analytics;
    ::Services::LocalAdvertisingIdentifier advertisingIdentifier;
    ::Services::LocalCrashReporter crashReporter;
    ::Services::LocalAttributionSdk attribution;
    ::Services::LocalSocialSdk social;
    // Declared before the cloud storage, which is constructed with this client.
    Net::HttpClient http;
    ::Services::LocalCloudStorage cloudStorage;
    ::Services::LocalPushMessaging push;
    ::Services::LocalPackageManager packages;
    ::Services::LocalAdNetwork adNetwork;
    ::Services::LocalReviewService review;
    ::Services::LocalShareSheet shareSheet;
    // Has to stay below adNetwork: being destroyed first, it ends the frame callback before the
    // network it ticks goes away.
    Engine::ScopedConnection adNetworkFrames;
    ::Services::LocalDynamicLinks links;
    ::Services::LocalAuthentication auth;
    ::Services::MemoryClipboard clipboard;
    Views::ReferralApi referralApi;
    ::Services::LocalSavedGames savedGames;
    ::Services::LocalInAppStore store;
    // Placed after the store for the same reason as the ad network's connection.
    Engine::ScopedConnection storeFrames;
    ::Services::LocalTestLab testLab;
    Kestrix::Views::PrivacyAgreementOption privacy;
    Kestrix::Testing::AutoplayOption autoplay;
};

// Only stores its arguments. No service is built and no file is read until InstallBindings runs.
LocalPlatformInstaller::LocalPlatformInstaller(Engine::Runtime& runtime, Engine::EventSystem& events,
                                               LocalRunOptions options)
    : runtime_(runtime), events_(events), options_(std::move(options))
{
}

// Defined here rather than in the header, because deleting the unique_ptr needs the full
// definition of Services, which the header only declares.
LocalPlatformInstaller::~LocalPlatformInstaller() = default;

void LocalPlatformInstaller::InstallBindings(Di::Container& container)
{
    // A second call reuses the services. GlobalInstaller's test depends on this when it fills two
    // containers from one installer: both see the same store and the same ad network, and neither
    // is registered for the frames twice.
    if (!services_)
        services_ = std::make_unique<Services>(runtime_, runtime_.dataRoot() / "services", options_);

    // These objects belong to the runtime, and the container merely refers to them. The tween
    // system and the timer manager below are the exceptions: each container makes its own.
    container.Bind<Engine::Runtime>().FromInstance(runtime_);
    container.Bind<Engine::Time>().FromInstance(runtime_.time());
    container.Bind<Engine::SceneManager>().FromInstance(runtime_.scenes());
    container.Bind<Engine::Application>().FromInstance(runtime_.application());
    container.Bind<Engine::Device>().FromInstance(runtime_.device());
    container.Bind<Engine::PlayerPrefs>().FromInstance(runtime_.prefs());
    container.Bind<Engine::Resources>().FromInstance(runtime_.resources());
    container.Bind<Tweens::TweenSystem>().AsSingle().NonLazy();
    container.Bind<Timers::TimerManager>().AsSingle().NonLazy();
    container.Bind<Engine::EventSystem>().FromInstance(events_);

    // The interface is spelled out as the template argument because deduction would pick the
    // concrete local class instead of the contract being bound. The other services held behind an
    // interface repeat this form.
    container.Bind<::Services::IRemoteConfig>().FromInstance<::Services::IRemoteConfig>(
        services_->remoteConfig);
    container.Bind<::Services::IAnalyticsService>().FromInstance<::Services::IAnalyticsService>(
        services_->analytics);
    container.Bind<::Services::IAdvertisingIdentifier>().FromInstance<::Services::IAdvertisingIdentifier>(
        services_->advertisingIdentifier);
    container.Bind<::Services::ICrashReporter>().FromInstance<::Services::ICrashReporter>(
        services_->crashReporter);
    container.Bind<::Services::IAttributionSdk>().FromInstance<::Services::IAttributionSdk>(
        services_->attribution);
    container.Bind<::Services::ISocialSdk>().FromInstance<::Services::ISocialSdk>(services_->social);
    container.Bind<Net::IHttpClient>().FromInstance<Net::IHttpClient>(services_->http);
    container.Bind<::Services::ICloudStorage>().FromInstance<::Services::ICloudStorage>(services_->cloudStorage);
    container.Bind<::Services::IPushMessaging>().FromInstance<::Services::IPushMessaging>(services_->push);
    container.Bind<::Services::IPackageManager>().FromInstance<::Services::IPackageManager>(services_->packages);
    container.Bind<::Services::IReviewService>().FromInstance<::Services::IReviewService>(services_->review);
    container.Bind<::Services::IAdMediationSdk>().FromInstance<::Services::IAdMediationSdk>(services_->adNetwork);
    container.Bind<::Services::IDynamicLinks>().FromInstance<::Services::IDynamicLinks>(services_->links);
    container.Bind<::Services::IAuthentication>().FromInstance<::Services::IAuthentication>(services_->auth);
    container.Bind<::Services::IShareSheet>().FromInstance<::Services::IShareSheet>(services_->shareSheet);
    // The desktop clipboard is borrowed through a plain pointer, so its owner must keep it alive
    // as long as the container. The memory clipboard always exists and is simply left unused when
    // the other is given.
    container.Bind<::Services::IClipboard>().FromInstance<::Services::IClipboard>(
        options_.systemClipboard != nullptr ? *options_.systemClipboard : services_->clipboard);
    container.Bind<Views::ReferralApi>().FromInstance(services_->referralApi);
    // The Android and the Apple contract lead to the same object, so a game saved through one is
    // held by the same service that answers the other.
    container.Bind<::Services::IAndroidSavedGames>().FromInstance<::Services::IAndroidSavedGames>(
        services_->savedGames);
    container.Bind<::Services::IAppleSavedGames>().FromInstance<::Services::IAppleSavedGames>(
        services_->savedGames);

    container.Bind<::Services::IInAppStore>().FromInstance<::Services::IInAppStore>(services_->store);
    container.Bind<::Services::ITestLab>().FromInstance<::Services::ITestLab>(services_->testLab);

    // Both option objects were filled from the run options when Services was constructed. They are
    // bound even when their flags are false, so their users can ask for them without checking what
    // kind of run this is.
    container.Bind<Kestrix::Views::PrivacyAgreementOption>().FromInstance(services_->privacy);
    container.Bind<Kestrix::Testing::AutoplayOption>().FromInstance(services_->autoplay);
}

} // namespace Zoravel::Installer
