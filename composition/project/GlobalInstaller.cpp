/*
 * Works in two stages. First it acts at once: it sets up the signal bus, adjusts the logger,
 * fetches the preloaded game data and lays the environment file over it, and it throws if that
 * data is not there. After that it mostly registers bindings, which tell the container how to make
 * each service, and closes with the global signal types. The engine parts and outside services
 * that these bindings build on come from LocalPlatformInstaller, which has to fill the same
 * container first. The asset loader is the one piece of state shared with code outside the
 * container.
 */
#include "composition/project/GlobalInstaller.h"

#include "board/purchases/ShopSignals.h"
#include "board/grid/BoardSignals.h"
#include "board/tutorial/TutorialComplete.h"
#include "board/worlds/AssetBundleLoader.h"
#include "board/worlds/WorldAssets.h"
#include "composition/project/DeferredExceptionHandler.h"
#include "composition/startup/Startup.h"
#include "core/analytics/AdjustProvider.h"
#include "core/analytics/AnalyticsReadySignal.h"
#include "core/analytics/FacebookWrapper.h"
#include "core/analytics/FirebaseAnalyticsProvider.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/analytics/MultiplexingAnalyticsProvider.h"
#include "core/data/EnvironmentFile.h"
#include "core/data/GameData.h"
#include "core/dynamiclinks/IDynamicLinkProvider.h"
#include "core/save/CoreSettings.h"
#include "core/save/FileIO.h"
#include "core/save/IFileIO.h"
#include "core/save/SaveWriter.h"
#include "core/save/NotificationState.h"
#include "core/save/PersistentDataPathMonitor.h"
#include "core/save/record/AndroidSaveManager.h"
#include "core/save/session/PlayerSessionData.h"
#include "core/settings/FirebaseServerSettings.h"
#include "core/settings/IServerSettings.h"
#include "core/system/IUserConsentService.h"
#include "core/util/AppFinder.h"
#include "core/util/ads/IAdMediator.h"
#include "core/util/ads/IAdSdkData.h"
#include "core/util/ads/IAdSdkPlacementFactory.h"
#include "core/util/debug/DebugSettings.h"
#include "core/util/debug/TestSettings.h"
#include "core/util/errors/ErrorEvents.h"
#include "core/util/errors/ExceptionHandler.h"
#include "core/util/errors/IExceptionHandler.h"
#include "core/util/lifecycle/AnimationManager.h"
#include "core/util/lifecycle/ApplicationLifecycle.h"
#include "core/util/lifecycle/AsyncProcessor.h"
#include "core/util/lifecycle/IApplicationLifecycle.h"
#include "core/util/lifecycle/IAsyncProcessor.h"
#include "core/util/lifecycle/TimeProvider.h"
#include "core/views/dialogs/ShowPopupDialogCommand.h"
#include "devtools/testing/AutoTestRunner.h"
#include "monetisation/ads/AdEventNameOverride.h"
#include "monetisation/ads/AdMediator.h"
#include "monetisation/promo/HostedPromoProvider.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/engine/Device.h"
#include "platform/engine/Logger.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/net/IHttpClient.h"
#include "platform/services/analytics/IAdvertisingIdentifier.h"
#include "platform/services/analytics/IAnalyticsService.h"
#include "platform/services/attribution/IAttributionSdk.h"
#include "platform/services/cloudstorage/ICloudStorage.h"
#include "platform/services/crash/ICrashReporter.h"
#include "platform/services/links/IDynamicLinks.h"
#include "platform/services/packages/IPackageManager.h"
#include "platform/services/push/IPushMessaging.h"
#include "platform/services/remoteconfig/IRemoteConfig.h"
#include "platform/services/social/ISocialSdk.h"
#include "platform/tween/TweenSystem.h"
#include "board/worldunlock/WorldUnlockSignals.h"
#include "services/cloudsave/CloudSave.h"
#include "services/cloudsave/CloudSaveSignals.h"
#include "services/cloudstore/HostedCloudStore.h"
#include "services/consent/SystemPrompts.h"
#include "services/links/HostedDynamicLinkProvider.h"
#include "services/network/NetworkStatus.h"
#include "services/notifications/AndroidNotificationManager.h"
#include "services/notifications/PushMessagingProvider.h"
#include "services/prompts/UserPromptSettings.h"

#include <stdexcept>

namespace Zoravel::Installer
{

namespace
{
// An asset bundle key, with its folder prefix and extension, which must match the key used for
// preloading letter for letter. The two paths below it go to FromResource instead and carry
// neither prefix nor extension.
constexpr const char* GameDataPath = "Assets/Data/Game/GameData.asset";
constexpr const char* AttributionTokensPath = "Data/Analytics/AttributionEventTokens";
constexpr const char* AdEventNamesPath = "Data/Ads/AdEventNameOverride";
} // namespace

void GlobalInstaller::InstallBindings(Di::Container& container)
{
    // The bus goes in ahead of everything else, so that it is in place for the DeclareSignal calls
    // at the end of this method.
    container.InstallSignalBus();
    // The flag can only leave the logger as it is, not turn it on: with keepLogOutput_ set,
    // whatever state the logger already had is kept.
    if (!keepLogOutput_)
        runtime_.logger().SetLogEnabled(false);

    // The loader is a process-wide singleton that the loading scene has already filled. Binding
    // that same instance, rather than letting the container make one, is what gives the services
    // access to the preloaded assets.
    Game::AssetBundleLoader& loader = Game::AssetBundleLoader::Instance();
    container.Bind<Game::AssetBundleLoader>().FromInstance(loader);
    container.Bind<Game::WorldAssets>().AsSingle().NonLazy();
    // Throws "No asset found with key ..." when the loading scene did not preload it.
    auto gameData = loader.GetAsset<Data::GameData>(GameDataPath);
    // A second kind of failure, separate from the missing key: the loader knows the asset but
    // hands back nothing. Stopping here keeps the dereferences below from touching a null pointer,
    // and the path in the message tells which asset was at fault.
    if (!gameData)
        throw std::runtime_error(std::string("The game data at ") + GameDataPath + " could not be read");
    // This writes into the loader's own copy of the game data, not into a private one, so
    // everybody who reads the asset sees the new values. It has to come before the services are
    // built, since they may read their keys while being constructed. With an empty path the
    // configuration stays as it was shipped.
    if (!environmentFile_.empty())
        Kestrix::Config::EnvironmentFile::Apply(gameData->EnvironmentConfigs, environmentFile_);
    // The container receives a reference to the asset, while the local handle ends with this
    // method. The loader therefore has to go on holding the game data for as long as the container
    // is in use.
    container.Bind<Data::GameData>().FromInstance(*gameData);

    // These settings apply whether or not the output was switched off above. Plain log messages
    // keep a script-only stack trace; the four types in the loop get none.
    Engine::Logger& logger = runtime_.logger();
    logger.SetStackTraceLogType(Engine::LogType::Log, Engine::StackTraceLogType::ScriptOnly);
    for (auto type : {Engine::LogType::Warning, Engine::LogType::Error, Engine::LogType::Assert,
                      Engine::LogType::Exception})
        logger.SetStackTraceLogType(type, Engine::StackTraceLogType::None);

    container.BindInterfacesAndSelfTo<Kestrix::Util::AppFinder>().AsSingle().NonLazy();
    container.Bind<Game::Startup>().AsSingle().NonLazy();
    container.Bind<Kestrix::Util::AnimationManager>().AsSingle().NonLazy();
    // One save manager registered under two contracts: its users see ISaveManager, while ITickable
    // lets it be ticked along with the other tickables. The same pairing is used for the core
    // settings at the end of the bindings.
    container
        .Bind<Kestrix::SaveData::Record::ISaveManager<Kestrix::SaveData::NotificationState>, Di::ITickable>()
        .To<Kestrix::SaveData::Record::AndroidSaveManager<Kestrix::SaveData::NotificationState>>()
        .AsSingle()
        .NonLazy();
    // The one writer of the save files for the whole run, shared by every scene's file service.
    container.Bind<Kestrix::Util::SaveWriter>().AsSingle();
    container.Bind<Kestrix::Util::IFileIO>().To<Kestrix::Util::FileIO>().AsSingle().NonLazy();
    container.Bind<Kestrix::Notifications::INotificationManager>()
        .To<Kestrix::Notifications::AndroidNotificationManager>()
        .AsSingle()
        .NonLazy();
    // Made as a component on a game object of its own, unlike the plain classes around it, which
    // the container constructs directly.
    container.Bind<Kestrix::Util::IApplicationLifecycle>()
        .To<Kestrix::Util::ApplicationLifecycle>()
        .FromNewComponentOnNewGameObject()
        .AsSingle();
    // Contract and implementation are the same type here because the object is data: it is read
    // from the resource path instead of being constructed. The prompt settings and the attribution
    // tokens below follow the same pattern.
    container.Bind<Kestrix::Util::Ads::Mediation::AdEventNameOverride>()
        .To<Kestrix::Util::Ads::Mediation::AdEventNameOverride>()
        .FromResource(AdEventNamesPath)
        .AsSingle();
    container.Bind<Kestrix::Data::UserPromptSettings>()
        .To<Kestrix::Data::UserPromptSettings>()
        .FromResource(Kestrix::Data::UserPromptSettings::ResourcePath)
        .AsSingle();
    container.Bind<Debugging::DebugSettings>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Kestrix::Testing::TestSettings>().AsSingle();
    container.Bind<Kestrix::Util::IServerSettings>()
        .To<Kestrix::Util::FirebaseServerSettings>()
        .FromNewComponentOnNewGameObject()
        .AsSingle()
        .NonLazy();
    container.BindInterfacesAndSelfTo<SessionData::PlayerSessionData>().AsSingle().NonLazy();
    container.Bind<Kestrix::Util::IAsyncProcessor>()
        .To<Kestrix::Util::AsyncProcessor>()
        .FromNewComponentOnNewGameObject()
        .AsSingle();
    container.Bind<Kestrix::Analytics::IAnalyticsProvider>()
        .To<Kestrix::Analytics::MultiplexingAnalyticsProvider>()
        .AsSingle()
        .NonLazy();
    container.Bind<Kestrix::Analytics::FirebaseAnalyticsProvider, Di::ITickable>()
        .To<Kestrix::Analytics::FirebaseAnalyticsProvider>()
        .AsSingle()
        .NonLazy();
    // Made at once, so it hears every log message and unhandled exception from now on.
    container.Bind<Kestrix::Util::ExceptionHandler>().AsSingle().NonLazy();
    // Whoever asks for the interface gets the forwarder, and only the concrete type
    // ExceptionHandler leads to the real handler. This breaks the circle in which the handler
    // needs the core-settings save manager and that manager needs a handler.
    container.Bind<Kestrix::Util::IExceptionHandler>()
        .FromMethod(
            [&container]
            {
                // The inner function runs for every forwarded call, and AsSingle makes each lookup
                // return the same handler. It must resolve the concrete class: asking for
                // IExceptionHandler would find this forwarder again and never end. The container
                // is captured by reference, so the forwarder may not be used after the container
                // is gone.
                return std::make_unique<DeferredExceptionHandler>(
                    [&container]() -> Kestrix::Util::IExceptionHandler&
                    { return container.Resolve<Kestrix::Util::ExceptionHandler>(); });
            })
        .AsSingle();
    container.Bind<Kestrix::Testing::AutoTestRunner>()
        .To<Kestrix::Testing::AutoTestRunner>()
        .FromNewComponentOnNewGameObject("AutoTestRunner")
        .AsSingle()
        .NonLazy();
    // The capture takes a reference to the engine's clock itself and not to this installer, so the
    // function stays valid after the installer is destroyed. The runtime that owns the clock still
    // has to outlive the container.
    container.Bind<Kestrix::Util::ITimeProvider, Kestrix::Util::TimeProvider>()
        .To<Kestrix::Util::TimeProvider>()
        .FromMethod([&time = runtime_.time()] { return std::make_unique<Kestrix::Util::TimeProvider>(time); })
        .AsSingle();
    container.BindInterfacesAndSelfTo<Kestrix::Util::Network::NetworkStatus>().AsSingle().NonLazy();
    container.Bind<Kestrix::Util::ErrorEvents>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Kestrix::Storage::HostedCloudStore>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Kestrix::DynamicLinks::HostedDynamicLinkProvider>().AsSingle().NonLazy();
    // The promotions of the cross-promotion panels, read once for the whole run.
    container.BindInterfacesAndSelfTo<Kestrix::Util::Promo::HostedPromoProvider>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Kestrix::SaveData::PersistentDataPathMonitor>().AsSingle().NonLazy();
    container.Bind<Kestrix::Util::SystemPrompts>().AsSingle().NonLazy();
    // Nothing asks for this one; the consent list below makes its own instance.
    container.Bind<Kestrix::Notifications::IRemoteNotifiactionManager>()
        .To<Kestrix::Notifications::PushMessagingProvider>()
        .AsCached();
    container.BindInterfacesAndSelfTo<Kestrix::Analytics::FacebookWrapper>().AsSingle().NonLazy();
    container.Bind<Kestrix::Analytics::AttributionEventTokens>()
        .To<Kestrix::Analytics::AttributionEventTokens>()
        .FromResource(AttributionTokensPath)
        .AsSingle();
    container.BindInterfacesAndSelfTo<Kestrix::Analytics::AdjustProvider>().AsSingle().NonLazy();
    // The mediator relies on the SDK data, placement factory and signals that AdsInstaller
    // registers, so a container that is to build it needs both installers.
    container.BindInterfacesAndSelfTo<Kestrix::Util::Ads::Mediation::AdMediator>().AsSingle().NonLazy();
    // The second binding of PushMessagingProvider, this time as a consent service. Both use
    // AsCached, which keeps an instance for each binding instead of one for the class.
    container.Bind<Kestrix::System::IUserConsentService>()
        .To<Kestrix::Notifications::PushMessagingProvider>()
        .AsCached();
    // The manager whose failures the forwarder above carries to the real handler. Binding it this
    // late does no harm, because the handler is looked up when a call arrives and not when the
    // forwarder is made.
    container.Bind<Kestrix::SaveData::Record::ISaveManager<Kestrix::SaveData::CoreSettings>, Di::ITickable>()
        .To<Kestrix::SaveData::Record::AndroidSaveManager<Kestrix::SaveData::CoreSettings>>()
        .AsSingle()
        .NonLazy();

    container.DeclareSignal<Kestrix::Analytics::AnalyticsReadySignal>();
    Game::DeclareProjectBoardSignals(container);
    container.DeclareSignal<Commands::WorldUnlockSignal>();
    container.DeclareSignal<Commands::WorldGemCostChangedSignal>();
    container.DeclareSignal<Kestrix::Views::ShowPopupDialogCommand::Signal>();
    container.DeclareSignal<Tutorial::TutorialComplete>();
    // OptionalSubscriber marks a signal that may be fired while nobody listens, as with the shop
    // signals below when no shop is open.
    container.DeclareSignal<Commands::WorldUnlockCriteriaChangedSignal>().OptionalSubscriber();
    container.DeclareSignal<Kestrix::CloudSave::Signals::RestoreCloudSave>();
    container.DeclareSignal<Kestrix::Views::CloseShopSignal>().OptionalSubscriber();
    container.DeclareSignal<Kestrix::Views::RefreshShopSignal>().OptionalSubscriber();
    container.DeclareSignal<Kestrix::Views::ShowUpgradeShopSignal>().OptionalSubscriber();
    container.DeclareSignal<Kestrix::CloudSave::CloudSave::CloudSaveEnabledSignal>();
}

} // namespace Zoravel::Installer
