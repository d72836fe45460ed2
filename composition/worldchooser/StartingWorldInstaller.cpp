/*
 * Wires the object graph of the world chooser scene through one long run of container bindings.
 * The bindings come from three sources: this method, shared helpers such as BindTextServices and
 * BindRequirementProcessors, and sub-installers for achievements, accessories, the store and cloud
 * save, which receive the same container. Instances come from references set by the scene,
 * components found in its hierarchy, prefabs, resources or plain construction. Consumers mostly
 * see interfaces, so a no-op class can take the place of a board feature without changing them.
 */
#include "composition/worldchooser/StartingWorldInstaller.h"

#include "board/celebrations/FancyUnlockView.h"
#include "board/celebrations/InfoView.h"
#include "board/economy/CurrencyTracker.h"
#include "board/economy/ExperienceTracker.h"
#include "board/economy/NoOpBuyBoostCommand.h"
#include "board/economy/NoOpCurrencyGranter.h"
#include "board/hud/CommonUISprites.h"
#include "board/accessories/AnimalBrowserItemView.h"
#include "board/grid/ITileClickHandler.h"
#include "board/worlds/AssetBundleLoader.h"
#include "board/worlds/NewBiomePopup.h"
#include "board/worlds/SplashFactory.h"
#include "board/worlds/SplashTimelineControl.h"
#include "board/worlds/SwitchBiomeCommand.h"
#include "board/worlds/WorldAssets.h"
#include "board/worlds/WorldSelectorView.h"
#include "composition/debug/DebugMenuInstaller.h"
#include "composition/scene/SceneServices.h"
#include "composition/startingworld/StartingWorldView.h"
#include "core/util/debug/ITestSettings.h"
#include "core/data/GameData.h"
#include "core/analytics/AdjustProvider.h"
#include "core/analytics/AnalyticsInitializer.h"
#include "core/analytics/FacebookWrapper.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/cloudsave/ICloudSave.h"
#include "core/data/badges/BadgeDataSet.h"
#include "core/data/worlds/SpriteManager.h"
#include "core/data/worlds/WorldSet.h"
#include "core/save/AndroidSaveManager.h"
#include "core/save/CoreSettings.h"
#include "core/save/FileIO.h"
#include "core/save/NotificationsData.h"
#include "core/save/record/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/storage/ICloudStore.h"
#include "core/util/ads/NoOpInterstitialController.h"
#include "core/util/errors/ErrorEvents.h"
#include "core/util/errors/IExceptionHandler.h"
#include "core/util/images/ScreenShot.h"
#include "core/util/lifecycle/AnimationManager.h"
#include "core/util/lifecycle/IApplicationLifecycle.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/AudioClips.h"
#include "core/views/SharedOverlayView.h"
#include "core/views/ViewDisplayManager.h"
#include "core/views/dialogs/PopupDialogView.h"
#include "core/views/dialogs/UserPromptDialogView.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Application.h"
#include "platform/engine/Device.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/runtime/IRandomSource.h"
#include "platform/timer/TimerManager.h"
#include "platform/tween/TweenSystem.h"
#include "progression/accessories/AccessoryInstaller.h"
#include "progression/achievements/AchievementInstaller.h"
#include "progression/worldunlock/ActiveWorldUnlockStrategy.h"
#include "progression/worldunlock/ExperienceLevelRequirements.h"
#include "progression/worldunlock/ExperienceLevelUnlockStrategy.h"
#include "progression/worldunlock/IWorldUnlockStrategy.h"
#include "progression/worldunlock/MergePointRequirements.h"
#include "progression/worldunlock/MergePointWorldUnlockStrategy.h"
#include "progression/worldunlock/WorldUnlockCommand.h"
#include "progression/worldunlock/WorldUnlockCriteriaChangedCommand.h"
#include "progression/worldunlock/WorldUnlockGemCostCalculator.h"
#include "monetisation/store/IUpgradeTrialManager.h"
#include "monetisation/store/StoreInstaller.h"
#include "services/cloudsave/CloudSaveInstaller.h"
#include "services/feed/Feed.h"
#include "services/feed/FeedController.h"
#include "services/feed/FeedView.h"

namespace Zoravel::Installer
{

namespace
{
// The number of animal figures the browser's pool starts with. It is an initial size passed to the
// pool binding below, so changing it shifts how many figures are prepared up front.
constexpr std::size_t AnimalFigurePoolSize = 42;
}

// SharedOverlayView, AudioClips and StartingWorldView are dereferenced while binding, so the scene
// must have assigned all three before this runs. Bindings marked NonLazy are built without waiting
// for a first request; the others wait until something asks for them. Keep NonLazy on a class that
// has to work although no other class depends on it.
void StartingWorldInstaller::InstallBindings(Di::Container& container)
{
    // The container is bound to itself, so a class can take it as a dependency and resolve objects
    // at run time.
    container.Bind<Di::Container>().FromInstance(container);
    // Bound under both the concrete type and its interfaces, with AsSingle making these share one
    // tracker. Binding the interfaces separately to another instance would split the experience
    // state.
    container.BindInterfacesAndSelfTo<Game::ExperienceTracker>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<WorldUnlock::WorldUnlockGemCostCalculator>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<WorldUnlock::MergePointRequirements>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<WorldUnlock::ExperienceLevelRequirements>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<WorldUnlock::ActiveWorldUnlockStrategy>().AsSingle().NonLazy();
    // The unlock rules, the experience-level rule first.
    container.Bind<WorldUnlock::IWorldUnlockStrategy>()
        .To<WorldUnlock::ExperienceLevelUnlockStrategy>()
        .AsSingle()
        .NonLazy();
    // A second binding of the same interface adds to the first and does not replace it. The rules
    // are therefore meant to be taken together as a list, in binding order; a request for one
    // single IWorldUnlockStrategy would be ambiguous.
    container.Bind<WorldUnlock::IWorldUnlockStrategy>()
        .To<WorldUnlock::MergePointWorldUnlockStrategy>()
        .AsSingle()
        .NonLazy();
    container.BindInterfacesAndSelfTo<Commands::WorldUnlockCommand>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Commands::WorldUnlockCriteriaChangedCommand>().AsSingle().NonLazy();
    // Taken from the scene and not constructed, so a SpriteManager component has to be present in
    // the hierarchy. Being NonLazy, it is looked up at startup and not at its first use.
    container.Bind<Kestrix::Util::SpriteManager>()
        .To<Kestrix::Util::SpriteManager>()
        .FromComponentInHierarchy()
        .AsSingle()
        .NonLazy();
    container.BindInterfacesAndSelfTo<Kestrix::Analytics::AnalyticsInitializer>().AsSingle().NonLazy();
    BindTextServices(container);
    // Every chance rule of the scene draws from this one source.
    container.Bind<Engine::IRandomSource>().To<Engine::RandomSource>().AsSingle();
    // Bound to itself without NonLazy, so it is created when a class first asks for it.
    container.Bind<Kestrix::Data::NotificationsData>().AsSingle();
    // The scene's own file service, beside the project-wide one.
    container.Bind<Kestrix::Util::IFileIO>().To<Kestrix::Util::FileIO>().AsSingle().NonLazy();
    // One AndroidSaveManager serves both contracts, so the object that is ticked is the same one
    // that callers save through. Two separate bindings could tick one instance while another holds
    // the data. The concrete type is not bound, so consumers must ask for ISaveManager.
    container.Bind<Kestrix::SaveData::ISaveManager, Di::ITickable>()
        .To<Kestrix::SaveData::AndroidSaveManager>()
        .AsSingle()
        .NonLazy();
    // The achievement and accessory installers offer a variant for the world chooser, which adds
    // its bindings to this same container.
    Kestrix::Achievement::AchievementInstaller::InstallWorldChooserBindings(container);
    Accessories::AccessoryInstaller::InstallWorldChooserBindings(container);
    // The explicit template argument passes the scene's overlay as its interface, so consumers
    // can't ask for the concrete SharedOverlayView here.
    container.Bind<Kestrix::Views::ISharedOverlayView>()
        .FromInstance<Kestrix::Views::ISharedOverlayView>(*SharedOverlayView)
        .AsSingle();
    container.Bind<Kestrix::Views::IViewDisplayManager>()
        .To<Kestrix::Views::ViewDisplayManager>()
        .AsSingle()
        .NonLazy();
    container.Bind<Kestrix::Views::AudioClips>().FromInstance(*AudioClips).AsSingle();
    container.Bind<Kestrix::Util::ScreenShot>().AsSingle();
    // Loaded from a resource path, so the asset must stay at WorldSetPath; moving it breaks this
    // binding without a compile error.
    container.Bind<Data::WorldSet>().FromResource(WorldSetPath).AsSingle();
    container.Bind<Views::StartingWorldView>().FromInstance(*StartingWorldView).AsSingle();
    // SplashFactory decides how the control is made, and AsSingle keeps its result, so later
    // requests get the same control.
    container.Bind<UI::SplashTimelineControl>().FromFactory<Game::SplashFactory>().AsSingle();
    // The wallet is real but bound under its interface only; no hearts are paid here.
    container.Bind<Game::ICurrencyTracker>().To<Game::CurrencyTracker>().AsSingle().NonLazy();
    // Null variants keep classes that depend on these interfaces resolvable here, with no null
    // checks on their side. Removing one of the bindings would leave such a class without its
    // dependency.
    container.Bind<Game::ICurrencyGranter>().To<Game::NoOpCurrencyGranter>().AsSingle();
    container.Bind<Commands::IBuyBoostCommand>().To<Commands::NoOpBuyBoostCommand>().AsSingle();
    // This is the popup already standing in the scene, shared by whoever asks for the interface.
    // The PopupDialogView::Factory bound further down is separate and makes new dialogs from a
    // prefab.
    container.Bind<Kestrix::Views::IPopupDialogView>()
        .To<Kestrix::Views::PopupDialogView>()
        .FromComponentInHierarchy()
        .AsSingle();
    container.BindInterfacesAndSelfTo<Views::WorldSelectorView>().FromComponentInHierarchy().AsSingle();
    BindWorldSelectorFactories(container);
    Kestrix::Store::InstallStoreBindings(container);
    container.BindInterfacesAndSelfTo<Game::SwitchBiomeCommand>().AsSingle();
    // The store bindings are installed just above, but upgrade trials stay a null variant in this
    // scene.
    container.Bind<Game::IUpgradeTrialManager>().To<Game::NoOpUpgradeTrialManager>().AsSingle();
    container.Bind<Kestrix::Feed::Feed>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Game::FeedController>().AsSingle().NonLazy();
    container.Bind<Views::FeedView>().To<Views::FeedView>().FromComponentInHierarchy().AsSingle();
    container.Bind<Badge::BadgeDataSet>().FromResource(BadgeDataSetPath).AsSingle();
    // A factory binding gives consumers a factory, not a dialog: each creation instantiates the
    // prefab again, so several dialogs can exist beside the scene's own popup.
    container.BindFactory<Kestrix::Views::PopupDialogView::Factory>().FromComponentInNewPrefabResource(
        Kestrix::Views::PopupDialogView::TemplatePath);
    container.BindFactory<Kestrix::Views::UserPromptDialogView::Factory>().FromComponentInNewPrefabResource(
        Kestrix::Views::UserPromptDialogView::TemplatePath);
    BindFeedItemFactories(container);
    // NonLazy makes the prefab get instantiated at startup, so the shared sprites are there before
    // a view first needs them.
    container.Bind<Views::CommonUISprites>()
        .FromComponentInNewPrefabResource(Views::CommonUISprites::TemplatePath)
        .AsSingle()
        .NonLazy();
    container.Bind<Kestrix::Util::Ads::IInterstitialController>()
        .To<Kestrix::Util::Ads::NoOpInterstitialController>()
        .AsSingle();
    // Unlike the sprites above, this prefab is instantiated on first request. The transform group
    // keeps the created object under a named parent in the hierarchy.
    container.BindInterfacesAndSelfTo<Views::InfoView>()
        .FromComponentInNewPrefabResource(Views::InfoView::TemplatePath)
        .UnderTransformGroup(Views::InfoView::Group)
        .AsSingle();
    // The celebrations stand at the scene root here.
    container.BindPool<Game::FancyUnlockView::Pool>()
        .WithInitialSize(Game::FancyUnlockView::InitialPoolSize)
        .FromComponentInNewPrefabResource(Game::FancyUnlockView::TemplatePath);
    // The pool hands out existing figures and takes them back, which avoids instantiating the
    // prefab for each item shown. Reused items keep whatever state was not reset when they were
    // returned.
    container.BindPool<Views::AnimalBrowserItemView::Pool>()
        .WithInitialSize(AnimalFigurePoolSize)
        .FromComponentInNewPrefabResource(Views::AnimalBrowserItemView::TemplatePath)
        .UnderTransformGroup(Views::AnimalBrowserItemView::Group);
    BindRequirementProcessors(container);
    container.BindInterfacesAndSelfTo<UI::NewBiomePopup>().AsSingle().NonLazy();

#if KX_DEVELOPER_TOOLS
    // Compiled in only when KX_DEVELOPER_TOOLS is nonzero, so no binding outside this block may
    // depend on what it installs.
    DebugMenuInstaller::InstallWorldChooser(container);
#endif

    // The cloud-save sub-installer runs after every other binding.
    Kestrix::CloudSave::CloudSaveInstaller().InstallBindings(container);
}

} // namespace Zoravel::Installer
