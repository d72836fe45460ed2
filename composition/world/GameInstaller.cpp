/*
 * Registers the objects of the game scene with a dependency container, which builds them and hands
 * them to one another. InstallBindings is one long run of registrations: services and commands,
 * scene components, editor references, data assets, factories, pools and signals, then the feature
 * sub-installers. A binding records how an object is obtained, whether it is shared, and whether
 * it is made at once or on demand. The order of the lines is part of the behaviour, because start
 * order, tick order and the order of lists follow from it.
 */
#include "composition/world/GameInstaller.h"

#include "board/butterflies/BonusHeartsView.h"
#include "board/butterflies/Butterfly.h"
#include "board/butterflies/ButterflyBonus.h"
#include "board/butterflies/ButterflyBonusData.h"
#include "board/butterflies/ButterflyCounter.h"
#include "board/butterflies/ButterflyParticleFactory.h"
#include "board/butterflies/ButterflySpawner.h"
#include "board/butterflies/SpawnButterflyTapHandler.h"
#include "board/celebrations/FancyUnlockView.h"
#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "board/celebrations/InfoView.h"
#include "board/celebrations/NewAnimalCelebration.h"
#include "board/celebrations/ShareAnimalCommand.h"
#include "board/celebrations/ShowFancyUnlockCommand.h"
#include "board/economy/ActiveBoosts.h"
#include "board/economy/BoostView.h"
#include "board/economy/DoubleCurrencyButton.h"
#include "board/economy/PowerupIndicator.h"
#include "board/economy/BuyBoostCommand.h"
#include "board/economy/CurrencyGranter.h"
#include "board/economy/CurrencyTracker.h"
#include "board/economy/ExperienceTracker.h"
#include "board/economy/FreeCurrency.h"
#include "board/economy/HeartParticles.h"
#include "board/economy/IncrementalCurrencyEvent.h"
#include "board/economy/LevelUpRewardController.h"
#include "board/economy/MaxLevelMerge.h"
#include "board/economy/NewSpacePopup.h"
#include "board/economy/OfflineCurrency.h"
#include "board/economy/UseBoostCommand.h"
#include "board/economy/WelcomeBackView.h"
#include "board/grid/AnimalSetFactory.h"
#include "board/grid/AnimalTile.h"
#include "board/grid/AnimalXpAwards.h"
#include "board/grid/BoardSignals.h"
#include "board/grid/ITileClickHandler.h"
#include "board/grid/SnapGrid.h"
#include "board/grid/SnapGridFactory.h"
#include "board/grid/StarParticles.h"
#include "board/grid/StuckDetector.h"
#include "board/grid/ZoomCameraToFitCommand.h"
#include "board/hud/CommonUISprites.h"
#include "board/hud/TopBarView.h"
#include "board/purchases/IPurchaseUpgradeCommand.h"
#include "board/purchases/IPurchases.h"
#include "board/purchases/IPurchasesView.h"
#include "board/spawning/OfflineBundles.h"
#include "board/spawning/TarnwickFiller.h"
#include "board/spawning/TileSpawnProgress.h"
#include "board/spawning/TileSpawner.h"
#include "board/accessories/AnimalBrowserItemView.h"
#include "board/grid/ITileClickHandler.h"
#include "board/store/IStoreView.h"
#include "board/store/ShopBuyCommand.h"
#include "board/store/ShopButton.h"
#include "board/store/ShopFreeItemCommand.h"
#include "board/store/ShopGemsItemCommand.h"
#include "board/store/StoreItemView.h"
#include "board/store/StoreView.h"
#include "board/tutorial/ITutorialOverlayController.h"
#include "board/tutorial/TutorialManager.h"
#include "board/tutorial/TutorialObjects.h"
#include "board/tutorial/TutorialOverlayController.h"
#include "board/tutorial/boost/BoostTutorialManager.h"
#include "board/tutorial/boost/BoostTutorialOverlayController.h"
#include "board/worlds/AssetBundleLoader.h"
#include "board/worlds/SplashFactory.h"
#include "board/worlds/SplashTimelineControl.h"
#include "board/worlds/WorldAssets.h"
#include "board/hud/SwitchBiomeButton.h"
#include "board/worlds/NewBiomePopup.h"
#include "board/worlds/SwitchBiomeCommand.h"
#include "board/worlds/WorldLoader.h"
#include "board/worlds/WorldSelectorItemView.h"
#include "board/worlds/WorldSelectorProgressItemView.h"
#include "board/worlds/WorldSelectorView.h"
#include "composition/debug/DebugMenuInstaller.h"
#include "composition/scene/SceneServices.h"
#include "core/analytics/AdjustProvider.h"
#include "core/analytics/AnalyticsInitializer.h"
#include "core/analytics/FacebookWrapper.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/cloudsave/ICloudSave.h"
#include "core/data/GameData.h"
#include "core/data/badges/BadgeDataSet.h"
#include "core/data/worlds/AnimalSet.h"
#include "core/data/worlds/SpriteManager.h"
#include "core/data/worlds/WorldSet.h"
#include "core/dynamiclinks/IDynamicLinkProvider.h"
#include "core/notifications/INotificationManager.h"
#include "core/save/AndroidSaveManager.h"
#include "core/save/CoreSettings.h"
#include "core/save/IFileIO.h"
#include "core/save/NotificationsData.h"
#include "core/save/record/ISaveManager.h"
#include "core/save/session/IPlayerSessionData.h"
#include "core/settings/IServerSettings.h"
#include "core/storage/ICloudStore.h"
#include "core/util/ads/IAdMediator.h"
#include "core/system/IUserConsentService.h"
#include "core/util/ads/RewardedButtonLayoutSettings.h"
#include "core/util/ads/IAdMediator.h"
#include "core/util/debug/DebugSettings.h"
#include "core/util/debug/ITestSettings.h"
#include "core/util/errors/ErrorDialogueHandler.h"
#include "core/util/errors/ErrorEvents.h"
#include "core/util/errors/IExceptionHandler.h"
#include "core/util/haptics/VibrationManager.h"
#include "core/util/images/ScreenShot.h"
#include "core/util/lifecycle/AnimationManager.h"
#include "core/util/lifecycle/IApplicationLifecycle.h"
#include "core/util/lifecycle/IAsyncProcessor.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/AudioClips.h"
#include "core/views/SharedOverlayView.h"
#include "core/views/ViewDisplayManager.h"
#include "core/views/dialogs/PopupDialogView.h"
#include "core/views/dialogs/QuestionPopupView.h"
#include "core/views/dialogs/ShowPopupDialogCommand.h"
#include "core/views/dialogs/UserPromptDialogView.h"
#include "core/views/tabs/Tab.h"
#include "core/views/tabs/TabManager.h"
#include "monetisation/ads/AdLoadingView.h"
#include "monetisation/ads/BannerPositionController.h"
#include "monetisation/ads/FreePlatformButton.h"
#include "monetisation/ads/HoldAdsCommand.h"
#include "monetisation/ads/HoldAdsSignals.h"
#include "monetisation/ads/HoldAdsView.h"
#include "monetisation/ads/DoubleButterflyBonusView.h"
#include "monetisation/ads/DoubleCurrencyView.h"
#include "monetisation/ads/FreeCurrencyView.h"
#include "monetisation/ads/InterstitialController.h"
#include "monetisation/ads/MegaBundleDropCommand.h"
#include "monetisation/ads/MegaBundleDropSignals.h"
#include "monetisation/ads/MegaBundleTab.h"
#include "monetisation/ads/MegaBundleView.h"
#include "monetisation/ads/MediationDebugItemView.h"
#include "monetisation/ads/MediationDebugView.h"
#include "monetisation/ads/TryShowRewardedCommand.h"
#include "monetisation/packs/DynamicPackController.h"
#include "monetisation/packs/IApplyPackCommand.h"
#include "monetisation/packs/IPackScreenFactory.h"
#include "monetisation/packs/IPackView.h"
#include "monetisation/packs/PackScreenFactory.h"
#include "monetisation/packs/StarterPackController.h"
#include "monetisation/packs/StarterPackItemView.h"
#include "monetisation/packs/StarterPackView.h"
#include "monetisation/segmentation/PurchaseTracker.h"
#include "monetisation/segmentation/RewardedVideoTracker.h"
#include "monetisation/store/ConfirmPurchaseCommand.h"
#include "monetisation/store/DailyDeliveryView.h"
#include "monetisation/store/DailyGemDelivery.h"
#include "monetisation/store/IAPImageSwapper.h"
#include "monetisation/store/SaleGraphic.h"
#include "monetisation/store/UpgradeTrialManager.h"
#include "monetisation/store/StoreInstaller.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Application.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/net/IHttpClient.h"
#include "platform/runtime/IRandomSource.h"
#include "platform/services/auth/IAuthentication.h"
#include "platform/services/clipboard/IClipboard.h"
#include "platform/services/crash/ICrashReporter.h"
#include "platform/services/share/IShareSheet.h"
#include "platform/timer/TimerManager.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/EventSystem.h"
#include "progression/accessories/AccessoryInstaller.h"
#include "progression/daily/DailyRewardInstaller.h"
#include "progression/prizetrack/PrizeTrackInstaller.h"
#include "progression/achievements/AchievementInstaller.h"
#include "progression/gifts/DefaultGiftStrategy.h"
#include "progression/gifts/EarlierGiftStrategy.h"
#include "progression/gifts/GiftClickHandler.h"
#include "progression/gifts/GiftStrategySelector.h"
#include "progression/gifts/GiftTypeGenerator.h"
#include "progression/gifts/ISurpriseBoxView.h"
#include "progression/gifts/RetentionGift.h"
#include "progression/gifts/RetentionGiftHandlers.h"
#include "progression/journal/ITabbedJournalView.h"
#include "progression/worldunlock/ActiveWorldUnlockStrategy.h"
#include "progression/worldunlock/ExperienceLevelRequirements.h"
#include "progression/worldunlock/ExperienceLevelUnlockStrategy.h"
#include "progression/worldunlock/IWorldUnlockStrategy.h"
#include "progression/worldunlock/MergePointRequirements.h"
#include "progression/worldunlock/MergePointWorldUnlockStrategy.h"
#include "progression/worldunlock/WorldUnlockCommand.h"
#include "progression/worldunlock/WorldUnlockCriteriaChangedCommand.h"
#include "progression/worldunlock/WorldUnlockGemCostCalculator.h"
#include "services/cloudsave/CloudSaveInstaller.h"
#include "services/consent/SystemPrompts.h"
#include "services/feed/Feed.h"
#include "services/feed/FeedController.h"
#include "services/feed/FeedView.h"
#include "services/notifications/PlayerCallbackNotifications.h"
#include "services/prompts/AndroidReviewRequest.h"
#include "services/prompts/ForcedUpdate.h"
#include "services/prompts/UserPromptSettings.h"
#include "services/prompts/UserPrompts.h"
#include "services/prompts/ZoravelNotificationPrompt.h"
#include "services/prompts/ZoravelRatingPrompt.h"
#include "services/prompts/ZoravelSocialPrompt.h"
#include "services/screens/FollowSocialGiftCommand.h"
#include "services/screens/SettingsView.h"
#include "services/screens/SocialView.h"
#include "services/referrals/AnonymousLogin.h"
#include "services/referrals/ReferralApi.h"
#include "services/referrals/ReferralCodeView.h"
#include "services/referrals/Referrals.h"
#include "services/stats/MaxUnlockLevelValidator.h"
#include "services/stats/PlayerStats.h"
#include "services/stats/PlaytimeTracker.h"
#include "services/surveys/SurveyAnswerView.h"
#include "services/surveys/SurveyController.h"
#include "services/surveys/SurveyView.h"

namespace Zoravel::Installer
{

namespace
{
// Passed to the heart particle pool as a fixed size, so it is a ceiling on the hearts alive at
// once and not a starting count.
constexpr std::size_t HeartParticleLimit = 100;
// The number of animal browser items their pool makes in advance. It is passed as an initial size,
// so it sets the cost at start and not a limit.
constexpr std::size_t AnimalFigurePoolSize = 42;
} // namespace

// The view members used below (PopupDialogView, StoreView, the surprise boxes and the rest) are
// dereferenced while this runs, so they must be assigned before the call. The method is meant for
// one pass over a container: a second pass would add the list bindings again, and consumers of
// those lists would meet each entry twice.
void GameInstaller::InstallBindings(Di::Container& container)
{
    // Lets a class ask for the container itself through injection. FromInstance hands out this
    // very container, so objects created through it later see the same bindings and the same
    // singles.
    container.Bind<Di::Container>().FromInstance(container);

    // The referral tab handler and the world loader start first, before the services that work on
    // the board the loader builds.
    container.BindInterfacesAndSelfTo<Game::Referrals>().AsSingle().NonLazy();
    // The contracts are written out by hand, so the loader can be reached as itself and through
    // the two lifecycle interfaces and in no other way. An interface added to the class later has
    // no effect on the container until it is added to this list.
    container.Bind<Game::WorldLoader, Di::IInitializable, Di::IDisposable>()
        .To<Game::WorldLoader>()
        .AsSingle()
        .NonLazy();

    // 1. Single, eager, all interfaces, made new. The scene's own ErrorEvents and SystemPrompts
    // stand beside the project-wide ones: the scene's services get these.
    container.BindInterfacesAndSelfTo<Kestrix::Views::ShowPopupDialogCommand>().AsSingle().NonLazy();
    // NonLazy matters for the commands in this run: they are built with the container even if no
    // other object asks for them. Without it, a command that only reacts to events would not exist
    // until a consumer took it, and earlier events would pass it by.
    container.BindInterfacesAndSelfTo<Commands::BuyBoostCommand>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Commands::ConfirmPurchaseCommand>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Commands::UseBoostCommand>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Commands::ShowFancyUnlockCommand>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Commands::WorldUnlockCriteriaChangedCommand>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Commands::WorldUnlockCommand>().AsSingle().NonLazy();
    // BindInterfacesAndSelfTo registers a class under its own type and under the interfaces it
    // implements, with one shared object behind them. Lifecycle interfaces are picked up this way
    // too, so a class that gains IInitializable or ITickable joins the start or tick order at the
    // place where its line stands.
    container.BindInterfacesAndSelfTo<Game::MaxLevelMerge>().AsSingle().NonLazy();
    // A plain Bind with one contract registers the own type and no interfaces. If this class came
    // to need a start, tick or dispose call from the container, the binding would have to change
    // along with the class.
    container.Bind<Kestrix::Util::ErrorEvents>().AsSingle().NonLazy();
    // The advert cover hears a rewarded request before the command answers it, so that the ad
    // pass's immediate answer hides the cover it has just shown.
    container
        .Bind<Kestrix::Util::Ads::IAdLoadingView, Kestrix::Util::Ads::AdLoadingView, Di::IInitializable,
              Di::IDisposable>()
        .To<Kestrix::Util::Ads::AdLoadingView>()
        .FromComponentInHierarchy()
        .AsSingle()
        .NonLazy();
    container.BindInterfacesAndSelfTo<Kestrix::Util::Ads::TryShowRewardedCommand>().AsSingle().NonLazy();
    // 9. Every follow panel of the scene; bound here so that they start before the error handler.
    container.BindInterfacesAndSelfTo<Kestrix::Views::SocialView>().FromComponentsInHierarchy().AsSingle();
    // The plural lookup takes in all the sale graphics placed in the scene, so there can be
    // several objects behind this one contract. A consumer should ask for them as a list. There is
    // no NonLazy, so the search waits until somebody does.
    container.Bind<Views::SaleGraphic>().To<Views::SaleGraphic>().FromComponentsInHierarchy().AsSingle();
    container.BindInterfacesAndSelfTo<Kestrix::Util::ErrorDialogueHandler>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Kestrix::System::ForcedUpdate>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Game::FreeCurrency>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Game::PlayerStats>().AsSingle().NonLazy();
    container.Bind<Kestrix::Util::SystemPrompts>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Kestrix::Analytics::AnalyticsInitializer>().AsSingle().NonLazy();
    // Bound under its own type alone, so no lifecycle interface can bring it into being. NonLazy
    // is what guarantees that it exists when no other class takes it as a dependency; dropping the
    // call could silently switch off whatever it does once constructed.
    container.Bind<Game::LevelUpRewardController>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Game::CurrencyGranter>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Game::CurrencyTracker>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Game::ExperienceTracker>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Game::OfflineCurrency>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Game::OfflineBundles>().AsSingle().NonLazy();
    container.Bind<Game::AnimalXpAwards>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<WorldUnlock::WorldUnlockGemCostCalculator>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<WorldUnlock::MergePointRequirements>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<WorldUnlock::ExperienceLevelRequirements>().AsSingle().NonLazy();
    // Stands after the gem cost and both requirement classes, so that any start step they have
    // comes before its own. The two rules registered under IWorldUnlockStrategy follow further
    // down, which means their start steps, if they have any, come later than this one.
    container.BindInterfacesAndSelfTo<WorldUnlock::ActiveWorldUnlockStrategy>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Game::StuckDetector>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Kestrix::Util::Prompt::UserPrompts>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Game::PlaytimeTracker>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Game::StarterPackController>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Game::NewSpacePopup>().AsSingle().NonLazy();
    // Registered under its own type, and before the controller on the next line. As both are eager
    // singles, the controller and any other consumer share this one feed.
    container.Bind<Kestrix::Feed::Feed>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Game::FeedController>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Kestrix::Survey::SurveyController>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Kestrix::Util::PlayerCallbackNotifications>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Kestrix::Util::Ads::BannerPositionController>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Kestrix::Util::Ads::RewardedButtonLayoutSettings>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Kestrix::Util::Ads::RewardedVideoTracker>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Kestrix::Util::Ads::PurchaseTracker>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Kestrix::Util::Ads::HoldAdsCommand>().AsSingle().NonLazy();

    // 2. Single, eager, own type.
    container.BindInterfacesAndSelfTo<UI::NewBiomePopup>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Commands::ShareAnimalCommand>().AsSingle().NonLazy();
    // Unlike the two bindings before it, this one registers the own type without interfaces. It is
    // therefore built once with the container, but takes no part in the start or tick order.
    container.Bind<Game::IncrementalCurrencyEvent>().AsSingle().NonLazy();

    // 3. Particular contracts (the world loader above). The unlock rules form a list, the
    // experience-level rule first.
    container.Bind<Kestrix::Views::IViewDisplayManager>()
        .To<Kestrix::Views::ViewDisplayManager>()
        .AsSingle()
        .NonLazy();
    // The first entry of the rule list. Code that walks the list in order and stops at the first
    // match would give this rule precedence, so its place before the merge-point rule should be
    // kept.
    container.Bind<WorldUnlock::IWorldUnlockStrategy>()
        .To<WorldUnlock::ExperienceLevelUnlockStrategy>()
        .AsSingle()
        .NonLazy();
    // Binding the same contract again adds an entry and does not replace the earlier one. A
    // consumer that takes the list finds the experience-level rule at index 0 and this rule at
    // index 1. A request for one single IWorldUnlockStrategy would have two candidates, so
    // consumers should take the list.
    container.Bind<WorldUnlock::IWorldUnlockStrategy>()
        .To<WorldUnlock::MergePointWorldUnlockStrategy>()
        .AsSingle()
        .NonLazy();
    // Made when asked, but bound here so that its expiry check ticks after the heart income and
    // before the save manager writes what it changed.
    container.BindInterfacesAndSelfTo<Game::ActiveBoosts>().AsSingle();
    // ITickable is what gives the save manager its place in the frame. It ticks after the objects
    // bound above it, so a change they make in a frame can be written in that same frame. Moved
    // higher up, it would save first and such a change would wait for a later tick.
    container.Bind<Kestrix::SaveData::ISaveManager, Di::ITickable>()
        .To<Kestrix::SaveData::AndroidSaveManager>()
        .AsSingle()
        .NonLazy();

    // 4. and 5. Made when asked.
    container.BindInterfacesAndSelfTo<Game::AnonymousLogin>().AsSingle();
    // The helper receives the same container, so the text services become ordinary bindings of
    // this scene and take their place in the order at this point.
    BindTextServices(container);
    // Every chance rule of the scene draws from this one source.
    container.Bind<Engine::IRandomSource>().To<Engine::RandomSource>().AsSingle();
    // Without NonLazy the spawner is made on the first request. A request for one of its
    // interfaces counts as well, so if it implements a lifecycle interface, it is made when the
    // container gathers the objects to start or tick.
    container.BindInterfacesAndSelfTo<Game::TileSpawner>().AsSingle();
    // The shop commands bound under their own type alone are created when a consumer first needs
    // one. AsSingle then keeps that object, so state held in it is shared by all its later users.
    container.Bind<Kestrix::Views::ShopBuyCommand>().AsSingle();
    container.BindInterfacesAndSelfTo<Game::SwitchBiomeCommand>().AsSingle();
    container.BindInterfacesAndSelfTo<Commands::MegaBundleDropCommand>().AsSingle();
    container.BindInterfacesAndSelfTo<Game::ZoomCameraToFitCommand>().AsSingle();
    container.BindInterfacesAndSelfTo<Animation::ButterflyBonus>().AsSingle();
    container.Bind<Kestrix::Data::NotificationsData>().AsSingle();
    container.Bind<Kestrix::Util::ScreenShot>().AsSingle();
    container.Bind<Kestrix::Util::VibrationManager>().AsSingle();
    container.Bind<Game::TarnwickFiller>().AsSingle();
    container.Bind<Kestrix::Views::ShopFreeItemCommand>().AsSingle();
    container.Bind<Kestrix::Views::ShopGemsItemCommand>().AsSingle();
    container.BindInterfacesAndSelfTo<Game::MaxUnlockLevelValidator>().AsSingle();
    container.Bind<Commands::FollowSocialGiftCommand>().AsSingle();
    // Consumers see only the interface in the Game namespace, which keeps them free of the advert
    // classes. The factory of the button itself, with its template, is a separate binding further
    // down.
    container.Bind<Game::IFreePlatformButtonFactory>().To<Kestrix::Util::Ads::FreePlatformButtonFactory>().AsSingle();
    // The store's own bindings are inserted here and not with the sub-installers at the end.
    // Whatever they start or tick therefore comes before the pack controller, the daily delivery
    // and the upgrade trial that follow.
    Kestrix::Store::InstallStoreBindings(container);
    // Eager, although it stands among bindings that are made when asked. The same holds for the
    // daily gem delivery and the two upgrade trial classes below; their NonLazy calls should
    // survive any tidying of this block.
    container.BindInterfacesAndSelfTo<Kestrix::Packs::DynamicPackController>().AsSingle().NonLazy();
    container.Bind<Kestrix::Packs::IPackScreenFactory>().To<Kestrix::Packs::PackScreenFactory>().AsSingle();
    // The view is found in the scene and offered through its interface alone, so a request for the
    // concrete DailyDeliveryView is not met by this binding.
    container.Bind<UI::IDailyDeliveryView>().To<UI::DailyDeliveryView>().FromComponentInHierarchy().AsSingle();
    container.BindInterfacesAndSelfTo<Game::DailyGemDelivery>().AsSingle().NonLazy();
    // As this is bound by its own type and no interface, NonLazy alone brings it into being when
    // nothing depends on it. It stands before the manager, so the command comes first in the
    // binding order.
    container.Bind<Commands::UpgradeTrialCommand>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Game::UpgradeTrialManager>().AsSingle().NonLazy();
    container.Bind<Game::INewAnimalCelebration>().To<Game::NewAnimalCelebration>().AsSingle();
    // 6. Interface to implementation; interstitials at the breaks, under the remote pacing rules.
    container.Bind<Kestrix::System::IReviewRequest>().To<Kestrix::System::AndroidReviewRequest>().AsSingle();
    // Made on the first request and then shared. Pacing counts or times kept in the controller
    // hold for the whole scene because its users all reach this same object.
    container.Bind<Kestrix::Util::Ads::IInterstitialController>()
        .To<Kestrix::Util::Ads::InterstitialController>()
        .AsSingle();
    container.Bind<Game::IButterflyBonusData>().To<Game::ButterflyBonusData>().AsSingle();
    // One component answers to both contracts. The list names no lifecycle interface, so this
    // binding does not place the manager in the container's start, tick or dispose order, in
    // contrast to the first-run TutorialManager, which is bound further down with its interfaces.
    container.Bind<Tutorial::IBoostTutorial, Tutorial::Boost::BoostTutorialManager>()
        .To<Tutorial::Boost::BoostTutorialManager>()
        .FromComponentInHierarchy()
        .AsSingle();
    container.Bind<Tutorial::TutorialObjects>().AsSingle();

    // 7. Lists: the board calls the tile-click handlers in this order on every container tap. The
    // other lists come with their consumers.
    container.Bind<Game::ITileClickHandler, Di::IDisposable>().To<Gifts::GiftClickHandler>().AsSingle();
    // Second in the list, so the gift handler gets each tap before this one. The gift handler is
    // also registered as IDisposable and is released with the container, while this binding asks
    // for no such call. A new handler takes its turn from where its line is placed.
    container.Bind<Game::ITileClickHandler>().To<Game::SpawnButterflyTapHandler>().AsSingle();

    // The scheduler offers the prompts a showing in priority order, ties in this order.
    container.Bind<Kestrix::Util::Prompt::IUserPromptAction>().To<UserPrompt::ZoravelNotificationPrompt>().AsSingle();
    container.Bind<Kestrix::Util::Prompt::IUserPromptAction>().To<UserPrompt::ZoravelRatingPrompt>().AsSingle();
    // The place in the list matters only for equal priorities. If the rating and the social prompt
    // had the same priority, the rating prompt would be offered first because it is bound first;
    // with different priorities these lines could be swapped without effect.
    container.Bind<Kestrix::Util::Prompt::IUserPromptAction>().To<UserPrompt::ZoravelSocialPrompt>().AsSingle();

    // The gift rules the remote settings choose from, the earlier rules first.
    container.Bind<Gifts::IGiftStrategy>().To<Gifts::EarlierGiftStrategy>().AsSingle();
    // The second entry of the list: the earlier rules have index 0 and these have index 1.
    // Swapping the two lines would change the result for code that picks a rule by its position.
    container.Bind<Gifts::IGiftStrategy>().To<Gifts::DefaultGiftStrategy>().AsSingle();
    // IGiftStrategy has two bindings, so it cannot answer a request for a single rule. The
    // selector has a contract of its own with one binding, which gives gift code one object to ask
    // for the rule in force.
    container.Bind<Gifts::IGiftStrategySelector>().To<Gifts::GiftStrategySelector>().AsSingle();
    container.Bind<Gifts::IGiftTypeGenerator>().To<Gifts::GiftTypeGenerator>().AsSingle();
    // The one-time retention gift and its handlers by gift type, in this order.
    container.Bind<Gifts::IRetentionGiftHandler>().To<Gifts::BoostGiftHandler>().AsSingle();
    container.Bind<Gifts::IRetentionGiftHandler>().To<Gifts::GemGiftHandler>().AsSingle();
    // Registers the interfaces but not the class, so no consumer can depend on RetentionGift by
    // name. It is created when one of its interfaces is first requested. Its handlers are bound
    // just above under their own contract and do not mix with the tile-click or prompt lists.
    container.BindInterfacesTo<Gifts::RetentionGift>().AsSingle();
    BindRequirementProcessors(container);

    // The stand-ins of the other features the board calls on that are not built yet.

    // 8. From the hierarchy.
    container.Bind<Views::ReferralCodeView>().To<Views::ReferralCodeView>().FromComponentInHierarchy().AsSingle();
    // The tab manager already exists as a scene component, so the container looks it up and does
    // not construct it. NonLazy moves that search to the start, where a scene without the
    // component fails early and not at the first use of a tab.
    container.BindInterfacesAndSelfTo<Kestrix::Views::TabManager>().FromComponentInHierarchy().AsSingle().NonLazy();
    container.Bind<Kestrix::Util::SpriteManager>()
        .To<Kestrix::Util::SpriteManager>()
        .FromComponentInHierarchy()
        .AsSingle()
        .NonLazy();
    container.Bind<Views::TopBarView>().To<Views::TopBarView>().FromComponentInHierarchy().AsSingle();
    // The starter and explorer offers' screen placed in the scene; the special offers make their own.
    container.Bind<Kestrix::Packs::IPackView>()
        .To<Kestrix::Views::StarterPackView>()
        .FromComponentInHierarchy()
        .AsSingle();
    // The top bar is bound three times: as its class, as ITopBarView and as
    // IExperienceLevelDisplay. Each binding searches the hierarchy by itself, and they reach the
    // same component as long as the scene holds one top bar. With a second one placed in the
    // scene, the three contracts might no longer agree.
    container.Bind<Views::ITopBarView>().To<Views::TopBarView>().FromComponentInHierarchy().AsSingle();
    // The top bar is also where the board's experience stars fly to.
    container.Bind<Game::IExperienceLevelDisplay>()
        .To<Views::TopBarView>()
        .FromComponentInHierarchy()
        .AsSingle();
    container.Bind<Game::TileSpawnProgress>()
        .To<Game::TileSpawnProgress>()
        .FromComponentInHierarchy()
        .AsSingle();
    container.Bind<Views::FeedView>().To<Views::FeedView>().FromComponentInHierarchy().AsSingle();
    container.Bind<Kestrix::Views::SettingsView>()
        .To<Kestrix::Views::SettingsView>()
        .FromComponentInHierarchy()
        .AsSingle();
    container.Bind<Kestrix::Views::SurveyView>()
        .To<Kestrix::Views::SurveyView>()
        .FromComponentInHierarchy()
        .AsSingle();
    // Bound with its interfaces, unlike the feed, settings and survey screens before it. A
    // lifecycle interface on the selector is thus honoured by the container, whereas those screens
    // are registered only as plain types.
    container.BindInterfacesAndSelfTo<Views::WorldSelectorView>().FromComponentInHierarchy().AsSingle();
    // IInitializable is the only contract here, so the button is not available to other classes;
    // the binding exists to have the container start it. AsTransient makes no copies, because the
    // source is a component already in the scene and a request merely looks it up.
    container.Bind<Di::IInitializable>().To<UI::SwitchBiomeButton>().FromComponentInHierarchy().AsTransient();
    // The plural lookup adds one start entry for each swapper in the scene. With three of them
    // placed, the container gets three IInitializable entries from this one line, and a fourth
    // added in the editor is started without a change here.
    container.Bind<Di::IInitializable>().To<UI::IAPImageSwapper>().FromComponentsInHierarchy().AsTransient();
    container.Bind<Kestrix::Util::Ads::HoldAdsView>()
        .To<Kestrix::Util::Ads::HoldAdsView>()
        .FromComponentInHierarchy()
        .AsSingle();
    container.Bind<UI::PowerupIndicator>().To<UI::PowerupIndicator>().FromComponentInHierarchy().AsSingle();
    container.Bind<Game::BonusHeartsView>().To<Game::BonusHeartsView>().FromComponentInHierarchy().AsSingle();
    container.Bind<Game::ButterflyCounter>().To<Game::ButterflyCounter>().FromComponentInHierarchy().AsSingle();
    container.Bind<Game::ButterflySpawner>().To<Game::ButterflySpawner>().FromComponentInHierarchy().AsSingle();
    // The rewarded offers.
    container.Bind<Views::IFreeCurrencyView, Views::FreeCurrencyView>()
        .To<Views::FreeCurrencyView>()
        .FromComponentInHierarchy()
        .AsSingle();
    // The interface serves callers that only need the offer, and the class serves those that need
    // the component; both lead to one object. The currency doubler is not in this group because
    // its start order matters, so it is bound further down, after the boost screen.
    container.Bind<Views::IDoubleButterflyBonusView, Views::DoubleButterflyBonusView>()
        .To<Views::DoubleButterflyBonusView>()
        .FromComponentInHierarchy()
        .AsSingle();
    container.Bind<Kestrix::Util::Ads::Mediation::MediationDebugView>()
        .To<Kestrix::Util::Ads::Mediation::MediationDebugView>()
        .FromComponentInHierarchy()
        .AsSingle();
    container.Bind<UI::MegaBundleTab>().To<UI::MegaBundleTab>().FromComponentInHierarchy().AsSingle();
    container.Bind<Views::MegaBundleView>().To<Views::MegaBundleView>().FromComponentInHierarchy().AsSingle();

    // 11. Editor references.
    container.Bind<Kestrix::Views::IPopupDialogView>()
        .FromInstance<Kestrix::Views::IPopupDialogView>(*PopupDialogView)
        .AsSingle();
    // The type argument of FromInstance names the interface, so the dereferenced view is passed as
    // exactly the type the contract asks for. The object belongs to the scene: the container hands
    // it out but does not create it.
    container.Bind<Views::IWelcomeBackView>()
        .FromInstance<Views::IWelcomeBackView>(*WelcomeBackView)
        .AsSingle();
    container.Bind<Kestrix::Views::ISharedOverlayView>()
        .FromInstance<Kestrix::Views::ISharedOverlayView>(*SharedOverlayView)
        .AsSingle();
    // No type argument is needed here, since the type deduced from the reference serves for the
    // contract. The clips are shared by reference, so a change made through one consumer is seen
    // by the others.
    container.Bind<Kestrix::Views::AudioClips>().FromInstance(*AudioClips).AsSingle();
    // An editor reference can take part in the lifecycle too: its interfaces are registered
    // together with the class, so the container can start, tick or dispose an object it did not
    // make.
    container.BindInterfacesAndSelfTo<Tutorial::TutorialManager>().FromInstance(*TutorialManager).AsSingle();
    // Must stay above the boost screen, whose start has to follow this one. As this is a binding
    // with interfaces, moving the line also moves the button's start.
    container.BindInterfacesAndSelfTo<UI::ShopButton>().FromInstance(*ShopButton).AsSingle();
    container.Bind<UI::IDoubleCurrencyButton>()
        .FromInstance<UI::IDoubleCurrencyButton>(*DoubleCurrencyButton)
        .AsSingle();
    // The boost screen starts after the shop button, as the hook order has it; the doubler offer
    // after it keeps the upgrade's endless end time from its start.
    container.Bind<Views::BoostView, Views::IBoostView, Di::IInitializable, Di::IDisposable>()
        .To<Views::BoostView>()
        .FromComponentInHierarchy()
        .AsSingle();
    // The four contracts share one scene component. IInitializable and IDisposable are written out
    // because a plain Bind does not find them by itself; without them the view could be injected
    // but would never be started or released by the container. NonLazy, which the boost screen
    // lacks, has it looked up even if nobody asks for the offer.
    container.Bind<Views::IDoubleCurrencyView, Views::DoubleCurrencyView, Di::IInitializable, Di::IDisposable>()
        .To<Views::DoubleCurrencyView>()
        .FromComponentInHierarchy()
        .AsSingle()
        .NonLazy();
    // The same editor reference is bound here as the class and next as IStoreView. Both must point
    // at the same member, or code using the class and code using the interface would work on
    // different stores.
    container.Bind<Kestrix::Views::StoreView>().FromInstance(*StoreView).AsSingle();
    // The first-run tutorial follows the store through its frame event.
    container.Bind<Kestrix::Views::IStoreView>().FromInstance<Kestrix::Views::IStoreView>(*StoreView).AsSingle();
    // Three boxes share one contract, so only the id tells them apart. A consumer has to name it:
    // a request with "New" receives SurpriseBoxViewNew, and one with "Old" receives the view bound
    // here. A request without an id does not say which of the three it wants.
    container.Bind<Views::ISurpriseBoxView>()
        .FromInstance<Views::ISurpriseBoxView>(*SurpriseBoxView)
        .AsCached()
        .WithId("Old");
    container.Bind<Views::ISurpriseBoxView>()
        .FromInstance<Views::ISurpriseBoxView>(*SurpriseBoxViewNew)
        .AsCached()
        .WithId("New");
    // The ids are plain strings that the compiler cannot check against those used by consumers.
    // Renaming "New2" here without changing the requests would still compile, and the mismatch
    // would show only when the container is asked for the view.
    container.Bind<Views::ISurpriseBoxView>()
        .FromInstance<Views::ISurpriseBoxView>(*SurpriseBoxViewNew2)
        .AsCached()
        .WithId("New2");

    // 12. Data assets.
    container.Bind<Data::WorldSet>().FromResource(WorldSetPath).AsSingle();
    // Loaded from a data asset by path, so the values come from the asset and not from a
    // constructor. The path is kept in the settings class, and readers get the interface only.
    // AsSingle makes them all share one loaded object.
    container.Bind<Kestrix::Data::IUserPromptSettings>()
        .To<Kestrix::Data::UserPromptSettings>()
        .FromResource(Kestrix::Data::UserPromptSettings::ResourcePath)
        .AsSingle();
    container.Bind<Badge::BadgeDataSet>().FromResource(BadgeDataSetPath).AsSingle();

    // 13. Templates: the shared sprites, made at once; the information popup.
    container.Bind<Views::CommonUISprites>()
        .FromComponentInNewPrefabResource(Views::CommonUISprites::TemplatePath)
        .AsSingle()
        .NonLazy();
    // Has no NonLazy, unlike the shared sprites, so the popup is created from its template on the
    // first request for the class or one of its interfaces. The transform group fixes its parent
    // in the scene, and later requests reuse the same popup.
    container.BindInterfacesAndSelfTo<Views::InfoView>()
        .FromComponentInNewPrefabResource(Views::InfoView::TemplatePath)
        .UnderTransformGroup(Views::InfoView::Group)
        .AsSingle();

    // 14. Made by factory classes, for the world that is current when the scene starts.
    container.Bind<Data::IAnimalSet>().FromFactory<Game::AnimalSetFactory>().AsSingle();
    // The container calls the factory for the first request and keeps the result. AsSingle means
    // the factory does not run again, so a change of world during the life of this container does
    // not produce a new grid. The same holds for the animal set before it and the splash after it.
    container.Bind<Game::ISnapGrid>().FromFactory<Game::SnapGridFactory>().AsSingle();
    container.Bind<UI::SplashTimelineControl>().FromFactory<Game::SplashFactory>().AsSingle();
    // Here the factory is itself the object handed out. FromFactory in the lines above works the
    // other way round: there the consumer receives what the factory made and does not see the
    // factory.
    container.Bind<Game::ButterflyParticleFactory>().AsSingle();

    // Factories and pools.
    container.BindFactory<Game::AnimalTile::Factory>()
        .FromComponentInNewPrefabResource(Game::AnimalTile::TemplatePath)
        .UnderTransformGroup(Game::AnimalTile::Group);
    // What is injected is the factory, not a particle object. Each creation makes a new instance
    // from the template and places it under the named group, and the caller decides when that
    // happens and how often.
    container.BindFactory<Game::StarParticles::Factory>()
        .FromComponentInNewPrefabResource(Game::StarParticles::TemplatePath)
        .UnderTransformGroup(Game::StarParticles::Group);
    // No transform group is given, in contrast to tiles and star particles, so this binding leaves
    // the parent open. Code that creates a butterfly has to place it in the hierarchy if its
    // position there matters.
    container.BindFactory<Animation::Butterfly::Factory>().FromComponentInNewPrefabResource(
        Animation::Butterfly::TemplatePath);
    // Separate from the IPopupDialogView bound above. That contract gives the one dialog placed in
    // the scene, while this factory makes a new dialog from the template at each call.
    container.BindFactory<Kestrix::Views::PopupDialogView::Factory>().FromComponentInNewPrefabResource(
        Kestrix::Views::PopupDialogView::TemplatePath);
    container.BindFactory<Kestrix::Views::UserPromptDialogView::Factory>().FromComponentInNewPrefabResource(
        Kestrix::Views::UserPromptDialogView::TemplatePath);
    container.BindFactory<Kestrix::Views::QuestionPopupView::Factory>().FromComponentInNewPrefabResource(
        Kestrix::Views::QuestionPopupView::TemplatePath);
    container.BindFactory<Kestrix::Views::SurveyAnswerView::Factory>().FromComponentInNewPrefabResource(
        Kestrix::Views::SurveyAnswerView::TemplatePath);
    // Adds the feed's item factories at this point, to the same container, so the feed classes get
    // them by injection like the factories bound directly here.
    BindFeedItemFactories(container);
    // The second source of this view. A request for IPackView gives the screen placed in the
    // scene, and this factory makes further ones from a template, so several offers can each have
    // their own screen.
    container.BindFactory<Kestrix::Views::StarterPackView::Factory>().FromComponentInNewPrefabResource(
        Kestrix::Views::StarterPackView::TemplatePath);
    container.BindFactory<Kestrix::Views::StarterPackItemView::Factory>().FromComponentInNewPrefabResource(
        Kestrix::Views::StarterPackItemView::TemplatePath);
    // Store, inventory and active boosts each have their own item class, template and factory. As
    // the factory types differ, a consumer cannot receive the wrong kind of item by mistake.
    container.BindFactory<Views::BoostStoreItemView::Factory>().FromComponentInNewPrefabResource(
        Views::BoostStoreItemView::TemplatePath);
    container.BindFactory<Views::BoostInventoryItemView::Factory>().FromComponentInNewPrefabResource(
        Views::BoostInventoryItemView::TemplatePath);
    container.BindFactory<Views::ActiveBoostItemView::Factory>().FromComponentInNewPrefabResource(
        Views::ActiveBoostItemView::TemplatePath);
    container.BindFactory<Kestrix::Util::Ads::FreePlatformButton::Factory>().FromComponentInNewPrefabResource(
        Kestrix::Util::Ads::FreePlatformButton::TemplatePath);
    container.BindFactory<Kestrix::Util::Ads::Mediation::MediationDebugItemView::Factory>()
        .FromComponentInNewPrefabResource(Kestrix::Util::Ads::Mediation::MediationDebugItemView::TemplatePath);
    // The generic side tabs, kept under their group.
    container.BindPool<Kestrix::Views::Tab::Pool>()
        .FromComponentInNewPrefabResource(Kestrix::Views::Tab::GenericTemplatePath)
        .UnderTransformGroup("Tabs");
    BindWorldSelectorFactories(container);
    // A pool takes items back for reuse, where a factory makes a new object at every call. This
    // one is filled in advance with PoolSize items, which moves their cost away from the first
    // opening of the store. An item keeps its earlier state until it is set again, so each use
    // must set everything it shows.
    container.BindPool<Kestrix::Views::StoreItemView::Pool>()
        .WithInitialSize(Kestrix::Views::StoreItemView::PoolSize)
        .FromComponentInNewPrefabResource(Kestrix::Views::StoreItemView::TemplatePath)
        .UnderTransformGroup(Kestrix::Views::StoreItemView::Group);
    container.BindPool<Game::FancyUnlockView::Pool>()
        .WithInitialSize(Game::FancyUnlockView::InitialPoolSize)
        .FromComponentInNewPrefabResource(Game::FancyUnlockView::TemplatePath)
        .UnderTransformGroup(Game::FancyUnlockView::Group);
    // Starts with 42 figures. Since that is an initial size, a 43rd figure needed at the same time
    // makes the pool grow.
    container.BindPool<Views::AnimalBrowserItemView::Pool>()
        .WithInitialSize(AnimalFigurePoolSize)
        .FromComponentInNewPrefabResource(Views::AnimalBrowserItemView::TemplatePath)
        .UnderTransformGroup(Views::AnimalBrowserItemView::Group);
    // The one pool here with a fixed size. It holds 100 hearts and does not grow for a 101st,
    // which bounds the cost of a large burst. Code that takes hearts has to work within that limit
    // and give them back when they are done.
    container.BindPool<Game::HeartParticles::Pool>()
        .WithFixedSize(HeartParticleLimit)
        .FromComponentInNewPrefabResource(Game::HeartParticles::TemplatePath)
        .UnderTransformGroup(Game::HeartParticles::Group);

    // 15. By id: one tutorial overlay per tutorial.
    container.Bind<Tutorial::ITutorialOverlayController>()
        .To<Tutorial::TutorialOverlayController>()
        .AsSingle()
        .WithId("Start");
    // Told apart from the overlay above by its id, like the surprise boxes, but made by the
    // container and not taken from the scene. The two tutorials ask for the same interface and get
    // different classes, "Start" the general overlay and "Boost" this one.
    container.Bind<Tutorial::ITutorialOverlayController>()
        .To<Tutorial::Boost::BoostTutorialOverlayController>()
        .AsSingle()
        .WithId("Boost");

    // The scene's signals.
    Game::DeclareBoardSignals(container);
    // OptionalSubscriber allows the signal to be fired while nobody listens. The signals declared
    // after it make no such allowance, so for them a listener is expected to be in place by the
    // time they are fired.
    container.DeclareSignal<Kestrix::Views::SocialView::Update>().OptionalSubscriber();
    container.DeclareSignal<Kestrix::Util::Ads::HoldAdsPromptSignal>();
    container.DeclareSignal<Kestrix::Util::Ads::HoldAdsWatchAdSignal>();
    // A signal type is declared once per container, before code fires it or subscribes to it. A
    // new signal used in this scene needs a line of its own in this block or in the board's
    // declarations.
    container.DeclareSignal<Game::DailyGemDelivery::CollectDeliverySignal>();
    container.DeclareSignal<Commands::MegaBundleDropCommand::WatchAdAndDropSignal>();
    container.DeclareSignal<Commands::MegaBundleDropCommand::ClaimRewardSignal>();

    // Each sub-installer is a temporary that is destroyed at the end of its statement, so nothing
    // it registers may keep a reference to the installer itself. They write to the same container,
    // and their bindings come after the scene's own in start, tick and list order.
    Kestrix::Achievement::AchievementInstaller().InstallBindings(container);
    Accessories::AccessoryInstaller().InstallBindings(container);
    Game::DailyReward::DailyRewardInstaller().InstallBindings(container);
    Game::PrizeTrackInstaller().InstallBindings(container);

#if KX_DEVELOPER_TOOLS
    // Compiled in only if KX_DEVELOPER_TOOLS has a nonzero value; an undefined macro counts as 0
    // in an #if, so a build that does not set it has no debug menu bindings. The scene must
    // therefore not depend on anything bound here.
    DebugMenuInstaller::InstallWorld(container);
#endif

    // The cloud-save sub-installer runs after every other binding.
    Kestrix::CloudSave::CloudSaveInstaller().InstallBindings(container);

    // Resolve fetches the tween system at once, where a binding would only be recorded, so the
    // system must already be obtainable when this line runs. Standing last, it acts on a complete
    // set of bindings. The capacity is then set before the scene's objects begin to use tweens.
    container.Resolve<Tweens::TweenSystem>().SetCapacity(TweenCapacity);
}

} // namespace Zoravel::Installer
