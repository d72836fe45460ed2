/*
 * Starts the complete game through GameHost and checks what a run depends on: which scene follows
 * which, what each dependency container hands out and in what order, what reaches the disk, and
 * that a data folder serves one game at a time. Most tests share a fixture that owns a temporary
 * folder and one host; they start the host, step the engine by hand until the wanted scene has its
 * container, and then resolve from that container or the project's. Game time moves only by those
 * steps until a test asks to quit and calls Run. References taken from a container belong to its
 * scene and host, so they must not be used after either has gone. One test outside the fixture
 * opens a real window and is skipped without a display.
 */
#include "app/GameHost.h"
#include "board/hud/SwitchBiomeButton.h"
#include "board/store/ShopButton.h"

#include "app/DataFolderLock.h"
#include "board/celebrations/InfoView.h"
#include "board/celebrations/ShareAnimalCommand.h"
#include "board/celebrations/ShowFancyUnlockCommand.h"
#include "board/economy/ActiveBoosts.h"
#include "board/economy/BoostView.h"
#include "board/economy/CurrencyGranter.h"
#include "board/economy/CurrencyTracker.h"
#include "board/economy/ExperienceTracker.h"
#include "board/economy/FreeCurrency.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/economy/NewSpacePopup.h"
#include "board/economy/NoOpCurrencyGranter.h"
#include "board/economy/OfflineCurrency.h"
#include "board/grid/ITileClickHandler.h"
#include "board/grid/StuckDetector.h"
#include "board/grid/ZoomCameraToFitCommand.h"
#include "board/hud/TopBarView.h"
#include "board/spawning/OfflineBundles.h"
#include "board/grid/ITileClickHandler.h"
#include "board/butterflies/ButterflyBonus.h"
#include "board/butterflies/SpawnButterflyTapHandler.h"
#include "board/tutorial/ITutorialOverlayController.h"
#include "board/tutorial/TutorialOverlayController.h"
#include "board/tutorial/boost/BoostTutorialOverlayController.h"
#include "board/worlds/WorldLoader.h"
#include "core/analytics/AnalyticsInitializer.h"
#include "core/analytics/FacebookWrapper.h"
#include "core/analytics/FirebaseAnalyticsProvider.h"
#include "core/save/AndroidSaveManager.h"
#include "core/save/CoreSettings.h"
#include "core/save/ISaveManager.h"
#include "core/save/NotificationState.h"
#include "core/save/PersistentDataPathMonitor.h"
#include "core/save/SaveManager.h"
#include "core/save/record/AndroidSaveManager.h"
#include "core/save/session/PlayerSessionData.h"
#include "core/settings/IServerSettings.h"
#include "core/util/AppFinder.h"
#include "core/util/ads/RewardedButtonLayoutSettings.h"
#include "core/util/errors/ErrorDialogueHandler.h"
#include "core/util/errors/ErrorEvents.h"
#include "core/util/errors/IExceptionHandler.h"
#include "core/views/dialogs/ShowPopupDialogCommand.h"
#if KX_DEVELOPER_TOOLS
#include "devtools/debugging/DebugMenuStarter.h"
#endif
#include "monetisation/ads/AdLoadingView.h"
#include "monetisation/ads/AdMediator.h"
#include "monetisation/ads/BannerPositionController.h"
#include "monetisation/ads/DoubleCurrencyView.h"
#include "monetisation/ads/HoldAdsCommand.h"
#include "monetisation/ads/MegaBundleDropCommand.h"
#include "monetisation/ads/TryShowRewardedCommand.h"
#include "monetisation/packs/DynamicPackController.h"
#include "monetisation/packs/StarterPackController.h"
#include "monetisation/promo/HostedPromoProvider.h"
#include "monetisation/segmentation/PurchaseTracker.h"
#include "monetisation/segmentation/RewardedVideoTracker.h"
#include "monetisation/store/DailyGemDelivery.h"
#include "monetisation/store/PurchasesInitializer.h"
#include "monetisation/store/PurchasesView.h"
#include "monetisation/store/UpgradeTrialManager.h"
#include "platform/di/Container.h"
#include "platform/di/Error.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"
#include "platform/di/ProjectContext.h"
#include "platform/di/SceneContext.h"
#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/testing/TempFolder.h"
#include "platform/window/WindowFrontEnd.h"
#include "progression/daily/CollectCalendarRewardCommand.h"
#include "progression/daily/DailyBonusRewardSelector.h"
#include "progression/prizetrack/PrizeTrack.h"
#include "progression/accessories/AccessoryInventory.h"
#include "progression/accessories/AccessoryTabInitializer.h"
#include "progression/achievements/AchievementInitializer.h"
#include "progression/badges/AwardBadgeCommand.h"
#include "progression/badges/BadgeAwarder.h"
#include "progression/achievements/AchievementState.h"
#include "progression/achievements/AchievementStateUpdater.h"
#include "progression/gifts/GiftClickHandler.h"
#include "progression/gifts/ISurpriseBoxView.h"
#include "progression/gifts/RetentionGift.h"
#include "progression/worldunlock/ActiveWorldUnlockStrategy.h"
#include "progression/worldunlock/ExperienceLevelRequirements.h"
#include "progression/worldunlock/IWorldUnlockStrategy.h"
#include "progression/worldunlock/MergePointRequirements.h"
#include "progression/worldunlock/WorldUnlockCommand.h"
#include "progression/worldunlock/WorldUnlockCriteriaChangedCommand.h"
#include "progression/worldunlock/WorldUnlockGemCostCalculator.h"
#include "services/cloudsave/CloudSave.h"
#include "services/cloudsave/CloudSavePrompt.h"
#include "services/consent/SystemPrompts.h"
#include "services/feed/FeedController.h"
#include "services/network/NetworkStatus.h"
#include "services/notifications/PlayerCallbackNotifications.h"
#include "services/prompts/ForcedUpdate.h"
#include "services/prompts/UserPrompts.h"
#include "services/referrals/AnonymousLogin.h"
#include "services/referrals/Referrals.h"
#include "services/screens/SocialView.h"
#include "services/stats/PlaytimeTracker.h"
#include "services/surveys/SurveyController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <typeinfo>
#include <vector>

namespace Zoravel::App
{
namespace
{

using Kestrix::SaveData::CoreSettings;
using Kestrix::SaveData::NotificationState;
namespace Record = Kestrix::SaveData::Record;

// A whole headless run of the game on a fresh data folder, stepped frame by frame.
class StartUpTest : public ::testing::Test
{
protected:
    // To start a second time, a test must first reset the current host. The assignment below
    // builds the new host before it destroys the old one, so the old one would still hold the
    // folder's lock and the constructor would throw FolderInUse.
    void Start(bool agreePrivacy = true)
    {
        LaunchOptions options;
        options.dataDir = folder.path();
        options.agreePrivacy = agreePrivacy;
        // Construction sets up the engine and asks for scene 0, but the frames that carry the game
        // onwards come from the tests' own Step calls.
        game = std::make_unique<GameHost>(options, KX_ASSETS_DIR);
    }

    // Steps until the named scene is the active one and awake.
    bool StepUntilScene(const std::string& name, int maxFrames = 600)
    {
        // The check comes before the step, so a scene that is already up returns true without
        // moving time. With the default of 600 the last look is taken after 599 steps, just under
        // ten seconds of game time.
        Engine::Runtime& runtime = game->runtime();
        for (int frame = 0; frame < maxFrames; ++frame)
        {
            // The name alone is not enough: a scene can be active while its context has no
            // container yet. Waiting for both is what lets the tests dereference SceneContainer()
            // straight after a true result.
            if (runtime.scenes().activeScene().name() == name && SceneContainer() != nullptr)
                return true;
            // The same step as a headless run uses, so frame counts here turn into game time at 60
            // to the second.
            runtime.Step(1.0 / 60.0);
        }
        // Running out of frames is a plain result and not a test failure, because one test expects
        // a scene never to come. Where the scene is required, the caller wraps the call in
        // ASSERT_TRUE.
        return false;
    }

    // The project context has no container while the loading scene is up, and this dereferences it
    // unchecked. Call it only after StepUntilScene has succeeded.
    Di::Container& Project() const { return *game->projectContext().container(); }
    Di::Container* SceneContainer() const
    {
        // Looked up afresh at each call, since the active scene changes during a run. Null means
        // either that the scene has no context or that its context holds no container yet; a
        // pointer kept from an earlier scene is not refreshed.
        auto* context = game->runtime().scenes().activeScene().FindComponent<Di::SceneContext>(true);
        return context != nullptr ? context->container() : nullptr;
    }

    // Where the run puts its save files: a subfolder of the data folder, not the data folder
    // itself.
    std::filesystem::path SaveFolder() const { return folder.path() / "files"; }

    // Declared before the host so that it is destroyed after it: the host still works in this
    // folder while it shuts down, and its lock is on it.
    Engine::Testing::TempFolder folder;
    // Null until Start. Resetting it ends the run and frees the folder for another host.
    std::unique_ptr<GameHost> game;
};

// Which of the kinds each object of a hook list is, by the first that matches.
template <class Hook>
std::vector<std::string> Kinds(const std::vector<Hook*>& hooks,
                               const std::vector<std::pair<std::string, std::function<bool(Hook*)>>>& kinds)
{
    // The result has one name for each hook, in list order, so comparing it with an expected list
    // catches a changed order, a missing object and a duplicate alike.
    std::vector<std::string> named;
    for (Hook* hook : hooks)
    {
        // A hook that no kind recognises stays in the result under this name. A service newly
        // bound to a hook therefore fails the comparison until it is added both to the kinds and
        // to the expected names.
        std::string name = "other";
        // The order of the kinds matters only when two of them fit one object: a derived type has
        // to stand before its base, or the base's name wins.
        for (const auto& [kind, matches] : kinds)
            if (matches(hook))
            {
                name = kind;
                break;
            }
        named.push_back(name);
    }
    return named;
}

// Makes one row of the table that Kinds takes. Both types are spelled out by the caller, because
// neither can be deduced from the name.
template <class T, class Hook>
std::pair<std::string, std::function<bool(Hook*)>> Kind(std::string name)
{
    // The cast goes from the hook interface to the concrete type at run time, so T is checked on
    // the real object, and a class derived from T matches as well.
    return {std::move(name), [](Hook* hook) { return dynamic_cast<T*>(hook) != nullptr; }};
}

// The unlock rules of a scene's list, in list order.
std::vector<WorldUnlock::WorldUnlockStrategyType> RuleTypes(Di::Container& scene)
{
    // Reduces each rule to its type value, so two containers that each hold their own rule objects
    // can be held to the same expected list.
    std::vector<WorldUnlock::WorldUnlockStrategyType> types;
    for (WorldUnlock::IWorldUnlockStrategy* rule : scene.ResolveAll<WorldUnlock::IWorldUnlockStrategy>())
        types.push_back(rule->UnlockType());
    return types;
}

// No input is fed in this test. With the privacy agreement given in the options, the run passes
// the chooser and opens a world by itself, which is what the other tests that wait for Main rely
// on.
TEST_F(StartUpTest, AFirstRunGoesThroughTheWorldChooserIntoTheDayWorldAndLeavesItsFiles)
{
    Start();
    // Checked before the first step by the test, while the loading scene is still the one asked
    // for.
    EXPECT_EQ(game->projectContext().container(), nullptr) << "no container in the loading scene";
    ASSERT_TRUE(StepUntilScene("WorldChooser"));
    EXPECT_EQ(game->runtime().application().targetFrameRate(), 60) << "from the first container on";
    ASSERT_TRUE(StepUntilScene("Main"));

    // The reference comes from the world scene's container, so these values are what the world
    // itself sees, not what the chooser held.
    auto& settings = SceneContainer()->Resolve<Kestrix::SaveData::ISaveManager>().Settings();
    EXPECT_EQ(settings.StartingWorld, Game::WorldId::World1);
    EXPECT_EQ(settings.CurrentWorld(), Game::WorldId::World1);
    EXPECT_TRUE(settings.AgreedToPrivacyPolicy);
    // The game is still running here, so these files were written during the run and do not depend
    // on a clean quit.
    for (const char* file : {"settings.json", "data.json", "Kestrix.SaveData.CoreSettings0.json"})
        EXPECT_TRUE(std::filesystem::exists(SaveFolder() / file)) << file;
}

// The counterpart of the first run: the same start with only the agreement withheld, so a
// difference in outcome comes from that alone.
TEST_F(StartUpTest, WithoutThePrivacyAgreementNoWorldOpens)
{
    Start(false);
    ASSERT_TRUE(StepUntilScene("WorldChooser"));
    // Reaching the chooser first shows that the start itself worked, so the false here means the
    // run is held there. 300 frames are five seconds of game time.
    EXPECT_FALSE(StepUntilScene("Main", 300));
    EXPECT_FALSE(
        SceneContainer()->Resolve<Kestrix::SaveData::ISaveManager>().Settings().AgreedToPrivacyPolicy);
}

// Pins the hook lists of the container that lives for the whole run. The order is part of the
// contract, so a moved binding fails here even when every service is still present.
TEST_F(StartUpTest, TheProjectContainerHoldsTheRunWideServicesInItsHookOrder)
{
    Start();
    ASSERT_TRUE(StepUntilScene("WorldChooser"));
    Di::Container& project = Project();
    using Tick = Di::ITickable;
    // The save managers of two different record types are told apart by their template argument:
    // one stands first in the list and the other last.
    EXPECT_EQ(
        Kinds<Tick>(project.ResolveAll<Tick>(),
                    {Kind<Record::AndroidSaveManager<NotificationState>, Tick>("NotificationState"),
                     Kind<Kestrix::Analytics::FirebaseAnalyticsProvider, Tick>("FirebaseAnalyticsProvider"),
                     Kind<Kestrix::Util::Network::NetworkStatus, Tick>("NetworkStatus"),
                     Kind<Kestrix::Util::Ads::Mediation::AdMediator, Tick>("AdMediator"),
                     Kind<Record::AndroidSaveManager<CoreSettings>, Tick>("CoreSettings")}),
        (std::vector<std::string>{"NotificationState", "FirebaseAnalyticsProvider", "NetworkStatus", "AdMediator",
                                  "CoreSettings"}));
    using Init = Di::IInitializable;
    // NetworkStatus appears here as well as in the tick list, so it is hooked twice, and its place
    // in one list says nothing about its place in the other.
    EXPECT_EQ(
        Kinds<Init>(project.ResolveAll<Init>(),
                    {Kind<Kestrix::Util::AppFinder, Init>("AppFinder"),
                     Kind<SessionData::PlayerSessionData, Init>("PlayerSessionData"),
                     Kind<Kestrix::Util::Network::NetworkStatus, Init>("NetworkStatus"),
                     Kind<Kestrix::Util::Promo::HostedPromoProvider, Init>("HostedPromoProvider"),
                     Kind<Kestrix::SaveData::PersistentDataPathMonitor, Init>("PersistentDataPathMonitor"),
                     Kind<Kestrix::Analytics::FacebookWrapper, Init>("FacebookWrapper")}),
        (std::vector<std::string>{"AppFinder", "PlayerSessionData", "NetworkStatus", "HostedPromoProvider",
                                  "PersistentDataPathMonitor", "FacebookWrapper"}));

    // A scene that binds no remote settings of its own gets the one of the run.
    Di::Container& chooser = *SceneContainer();
    // Addresses are compared, not values: the chooser has to hand out the very object of the
    // project container, not a second one with equal settings.
    EXPECT_EQ(&chooser.Resolve<Kestrix::Util::IServerSettings>(),
              &project.Resolve<Kestrix::Util::IServerSettings>());
    // Shared here, unlike in the world scene, which has its own error events and system prompts. A
    // listener on the project's events therefore hears what the chooser reports.
    EXPECT_EQ(&chooser.Resolve<Kestrix::Util::ErrorEvents>(), &project.Resolve<Kestrix::Util::ErrorEvents>());
    EXPECT_EQ(&chooser.Resolve<Kestrix::Util::SystemPrompts>(),
              &project.Resolve<Kestrix::Util::SystemPrompts>());
}

// The chooser is a scene with its own container, and this pins which services start in it, which
// tick first and what it does not share with the project.
TEST_F(StartUpTest, TheWorldChooserBindsItsReducedGraphWithItsOwnSaveManager)
{
    Start();
    ASSERT_TRUE(StepUntilScene("WorldChooser"));
    Di::Container& chooser = *SceneContainer();
    using Init = Di::IInitializable;
    // Twelve services, or thirteen with the developer tools. The debug menu's entry sits behind
    // the same condition in both tables, because its type is declared only in such a build. In
    // this scene WorldUnlockCommand comes before WorldUnlockCriteriaChangedCommand; the world
    // scene has them the other way round.
    EXPECT_EQ(
        Kinds<Init>(
            chooser.ResolveAll<Init>(),
            {Kind<Game::ExperienceTracker, Init>("ExperienceTracker"),
             Kind<WorldUnlock::WorldUnlockGemCostCalculator, Init>("WorldUnlockGemCostCalculator"),
             Kind<WorldUnlock::MergePointRequirements, Init>("MergePointRequirements"),
             Kind<WorldUnlock::ExperienceLevelRequirements, Init>("ExperienceLevelRequirements"),
             Kind<WorldUnlock::ActiveWorldUnlockStrategy, Init>("ActiveWorldUnlockStrategy"),
             Kind<Commands::WorldUnlockCommand, Init>("WorldUnlockCommand"),
             Kind<Commands::WorldUnlockCriteriaChangedCommand, Init>("WorldUnlockCriteriaChangedCommand"),
             Kind<Kestrix::Analytics::AnalyticsInitializer, Init>("AnalyticsInitializer"),
             Kind<Kestrix::Store::PurchasesInitializer, Init>("PurchasesInitializer"),
             Kind<Game::FeedController, Init>("FeedController"),
#if KX_DEVELOPER_TOOLS
             Kind<Kestrix::Debugging::DebugMenuStarter, Init>("DebugMenuStarter"),
#endif
             Kind<Kestrix::CloudSave::CloudSave, Init>("CloudSave"),
             Kind<Kestrix::CloudSave::CloudSavePrompt, Init>("CloudSavePrompt")}),
        (std::vector<std::string>{"ExperienceTracker", "WorldUnlockGemCostCalculator",
                                  "MergePointRequirements", "ExperienceLevelRequirements",
                                  "ActiveWorldUnlockStrategy", "WorldUnlockCommand",
                                  "WorldUnlockCriteriaChangedCommand", "AnalyticsInitializer",
                                  "PurchasesInitializer", "FeedController",
#if KX_DEVELOPER_TOOLS
                                  "DebugMenuStarter",
#endif
                                  "CloudSave", "CloudSavePrompt"}))
        << "the starting-world screen starts from the settings' change event, not from this list";
    // The two rules are also expected in this order in the world scene, so the chooser and the
    // world go through them alike.
    EXPECT_EQ(RuleTypes(chooser), (std::vector{WorldUnlock::WorldUnlockStrategyType::ExperienceLevel,
                                               WorldUnlock::WorldUnlockStrategyType::MergePoint}));
    auto ticks = chooser.ResolveAll<Di::ITickable>();
    // Calling front() on an empty vector is undefined, so an empty list has to end the test here.
    ASSERT_FALSE(ticks.empty());
    // Only the first place is fixed; what else ticks in the chooser, and in which order, is left
    // open.
    EXPECT_NE(dynamic_cast<Kestrix::SaveData::AndroidSaveManager*>(ticks.front()), nullptr)
        << "the player save manager ticks first";
    // The opposite of the shared services: asking the chooser must not fall through to the
    // project's file service.
    EXPECT_NE(&chooser.Resolve<Kestrix::Util::IFileIO>(), &Project().Resolve<Kestrix::Util::IFileIO>())
        << "a scene file service beside the project-wide one";
}

// The widest of the order tests. To bind another initialisable or ticking service in the world
// scene, add its kind and put its name at the right place in the expected list; doing only one of
// the two still fails.
TEST_F(StartUpTest, TheWorldSceneStartsItsServicesInHookOrder)
{
    using AchievementSaveManager =
        Kestrix::SaveData::Record::AndroidSaveManager<Kestrix::SaveData::AchievementState>;
    Start();
    ASSERT_TRUE(StepUntilScene("Main"));
    Di::Container& world = *SceneContainer();
    using Init = Di::IInitializable;
    // The order checked is that of the expected names further down; the order of the kinds only
    // decides which name an object gets. For example, swapping CloudSave and CloudSavePrompt in
    // the bindings fails, while swapping their two Kind rows changes nothing.
    EXPECT_EQ(
        Kinds<Init>(
            world.ResolveAll<Init>(),
            {Kind<Game::Referrals, Init>("Referrals"),
             Kind<Game::WorldLoader, Init>("WorldLoader"),
             Kind<Commands::WorldUnlockCriteriaChangedCommand, Init>("WorldUnlockCriteriaChangedCommand"),
             Kind<Commands::WorldUnlockCommand, Init>("WorldUnlockCommand"),
             Kind<Kestrix::Util::Ads::AdLoadingView, Init>("AdLoadingView"),
             Kind<Kestrix::Util::Ads::TryShowRewardedCommand, Init>("TryShowRewardedCommand"),
             Kind<Kestrix::Views::SocialView, Init>("SocialView"),
             Kind<Kestrix::Util::ErrorDialogueHandler, Init>("ErrorDialogueHandler"),
             Kind<Kestrix::System::ForcedUpdate, Init>("ForcedUpdate"),
             Kind<Game::FreeCurrency, Init>("FreeCurrency"),
             Kind<Kestrix::Analytics::AnalyticsInitializer, Init>("AnalyticsInitializer"),
             Kind<Game::CurrencyGranter, Init>("CurrencyGranter"),
             Kind<Game::ExperienceTracker, Init>("ExperienceTracker"),
             Kind<Game::OfflineCurrency, Init>("OfflineCurrency"),
             Kind<Game::OfflineBundles, Init>("OfflineBundles"),
             Kind<WorldUnlock::WorldUnlockGemCostCalculator, Init>("WorldUnlockGemCostCalculator"),
             Kind<WorldUnlock::MergePointRequirements, Init>("MergePointRequirements"),
             Kind<WorldUnlock::ExperienceLevelRequirements, Init>("ExperienceLevelRequirements"),
             Kind<WorldUnlock::ActiveWorldUnlockStrategy, Init>("ActiveWorldUnlockStrategy"),
             Kind<Game::StuckDetector, Init>("StuckDetector"),
             Kind<Kestrix::Util::Prompt::UserPrompts, Init>("UserPrompts"),
             Kind<Game::PlaytimeTracker, Init>("PlaytimeTracker"),
             Kind<Game::StarterPackController, Init>("StarterPackController"),
             Kind<Game::NewSpacePopup, Init>("NewSpacePopup"),
             Kind<Game::FeedController, Init>("FeedController"),
             Kind<Kestrix::Survey::SurveyController, Init>("SurveyController"),
             Kind<Kestrix::Util::PlayerCallbackNotifications, Init>("PlayerCallbackNotifications"),
             Kind<Kestrix::Util::Ads::BannerPositionController, Init>("BannerPositionController"),
             Kind<Kestrix::Util::Ads::RewardedButtonLayoutSettings, Init>("RewardedButtonLayoutSettings"),
             Kind<Kestrix::Util::Ads::RewardedVideoTracker, Init>("RewardedVideoTracker"),
             Kind<Kestrix::Util::Ads::PurchaseTracker, Init>("PurchaseTracker"),
             Kind<Kestrix::Util::Ads::HoldAdsCommand, Init>("HoldAdsCommand"),
             Kind<Game::AnonymousLogin, Init>("AnonymousLogin"),
             Kind<Commands::MegaBundleDropCommand, Init>("MegaBundleDropCommand"),
             Kind<Game::ZoomCameraToFitCommand, Init>("ZoomCameraToFitCommand"),
             Kind<Kestrix::Store::PurchasesInitializer, Init>("PurchasesInitializer"),
             Kind<Kestrix::Packs::DynamicPackController, Init>("DynamicPackController"),
             Kind<Game::DailyGemDelivery, Init>("DailyGemDelivery"),
             Kind<Game::UpgradeTrialManager, Init>("UpgradeTrialManager"),
             Kind<Gifts::RetentionGift, Init>("RetentionGift"),
             Kind<UI::SwitchBiomeButton, Init>("SwitchBiomeButton"),
             Kind<UI::ShopButton, Init>("ShopButton"),
             Kind<Views::BoostView, Init>("BoostView"),
             Kind<Views::DoubleCurrencyView, Init>("DoubleCurrencyView"),
             Kind<Kestrix::Achievement::AchievementInitializer, Init>("AchievementInitializer"),
             Kind<Accessories::AccessoryInventory, Init>("AccessoryInventory"),
             Kind<Badge::AwardBadgeCommand, Init>("AwardBadgeCommand"),
             Kind<Badge::BadgeAwarder, Init>("BadgeAwarder"),
             Kind<Accessories::AccessoryTabInitializer, Init>("AccessoryTabInitializer"),
             Kind<Game::DailyReward::CollectCalendarRewardCommand, Init>("CollectCalendarRewardCommand"),
             Kind<Game::DailyReward::DailyBonusRewardSelector, Init>("DailyBonusRewardSelector"),
             Kind<Game::PrizeTrack, Init>("PrizeTrack"),
#if KX_DEVELOPER_TOOLS
             Kind<Kestrix::Debugging::DebugMenuStarter, Init>("DebugMenuStarter"),
#endif
             Kind<Kestrix::CloudSave::CloudSave, Init>("CloudSave"),
             Kind<Kestrix::CloudSave::CloudSavePrompt, Init>("CloudSavePrompt")}),
        (std::vector<std::string>{
            "Referrals", "WorldLoader", "WorldUnlockCriteriaChangedCommand", "WorldUnlockCommand",
            "AdLoadingView", "TryShowRewardedCommand", "SocialView", "ErrorDialogueHandler", "ForcedUpdate", "FreeCurrency",
            "AnalyticsInitializer", "CurrencyGranter", "ExperienceTracker", "OfflineCurrency",
            "OfflineBundles", "WorldUnlockGemCostCalculator", "MergePointRequirements",
            "ExperienceLevelRequirements", "ActiveWorldUnlockStrategy", "StuckDetector", "UserPrompts", "PlaytimeTracker", "StarterPackController", "NewSpacePopup",
            "FeedController", "SurveyController", "PlayerCallbackNotifications", "BannerPositionController",
            "RewardedButtonLayoutSettings", "RewardedVideoTracker", "PurchaseTracker", "HoldAdsCommand", "AnonymousLogin",
            "MegaBundleDropCommand", "ZoomCameraToFitCommand", "PurchasesInitializer", "DynamicPackController", "DailyGemDelivery",
            "UpgradeTrialManager", "RetentionGift", "SwitchBiomeButton", "ShopButton", "BoostView",
            "DoubleCurrencyView", "AchievementInitializer",
            "AccessoryInventory", "AwardBadgeCommand", "BadgeAwarder", "AccessoryTabInitializer",
            "CollectCalendarRewardCommand", "DailyBonusRewardSelector", "PrizeTrack",
#if KX_DEVELOPER_TOOLS
            "DebugMenuStarter",
#endif
            "CloudSave", "CloudSavePrompt"}));
    using Tick = Di::ITickable;
    // The player's save manager ticks fourth here, after CurrencyGranter, StarterPackController
    // and ActiveBoosts, whereas in the chooser it ticks first. The achievements have a save
    // manager of their own, which ticks just before their updater.
    EXPECT_EQ(Kinds<Tick>(world.ResolveAll<Tick>(),
                          {Kind<Game::CurrencyGranter, Tick>("CurrencyGranter"),
                           Kind<Game::StarterPackController, Tick>("StarterPackController"),
                           Kind<Game::ActiveBoosts, Tick>("ActiveBoosts"),
                           Kind<Kestrix::SaveData::AndroidSaveManager, Tick>("SaveManager"),
                           Kind<Animation::ButterflyBonus, Tick>("ButterflyBonus"),
                           Kind<Game::UpgradeTrialManager, Tick>("UpgradeTrialManager"),
                           Kind<AchievementSaveManager, Tick>("AchievementSaveManager"),
                           Kind<Kestrix::Achievement::AchievementStateUpdater, Tick>("AchievementStateUpdater")}),
              (std::vector<std::string>{"CurrencyGranter", "StarterPackController", "ActiveBoosts", "SaveManager", "ButterflyBonus",
                                        "UpgradeTrialManager",
                                        "AchievementSaveManager",
                                        "AchievementStateUpdater"}));
}

// Covers bindings told apart by an id: asking without one has to fail, and each id has to lead to
// one fixed object.
TEST_F(StartUpTest, TheWorldSceneGivesEachIdItsOwnObjectAndItsListsInBindingOrder)
{
    Start();
    ASSERT_TRUE(StepUntilScene("Main"));
    Di::Container& world = *SceneContainer();

    // Contracts bound only under ids cannot be asked for without one.
    EXPECT_THROW(world.Resolve<Tutorial::ITutorialOverlayController>(), Di::Error);
    // With three boxes in the scene there is no default choice, so a caller that forgets the id
    // gets an error and not an arbitrary box.
    EXPECT_THROW(world.Resolve<Views::ISurpriseBoxView>(), Di::Error);

    // Both ids share one contract, so the concrete types checked next are what shows that they are
    // not swapped.
    auto& start = world.Resolve<Tutorial::ITutorialOverlayController>("Start");
    auto& boost = world.Resolve<Tutorial::ITutorialOverlayController>("Boost");
    EXPECT_NE(dynamic_cast<Tutorial::TutorialOverlayController*>(&start), nullptr);
    EXPECT_NE(dynamic_cast<Tutorial::Boost::BoostTutorialOverlayController*>(&boost), nullptr);
    // Resolving the same id again gives the object already handed out and does not build a second
    // one.
    EXPECT_EQ(&world.Resolve<Tutorial::ITutorialOverlayController>("Start"), &start) << "single";

    // Each id gives the layout placed in the scene under its own name, the same one every time.
    for (const auto& [id, object] : std::vector<std::pair<std::string, std::string>>{
             {"Old", "pnlSurpriseBox"}, {"New", "pnlSurpriseBoxNew"}, {"New2", "pnlSurpriseBoxNew2"}})
    {
        // The three boxes implement the same interface, so a mixed-up binding would still resolve.
        // Only the name of the scene object reveals it: New2, for instance, has to land on
        // pnlSurpriseBoxNew2.
        auto& view = world.Resolve<Views::ISurpriseBoxView>(id);
        // The interface has no name to ask for, so the view is cast across to the engine component
        // that the same object also is.
        auto* component = dynamic_cast<Engine::Component*>(&view);
        // The name is read through this pointer next, so a view that is no component has to end
        // the test here.
        ASSERT_NE(component, nullptr) << id;
        EXPECT_EQ(component->name(), object) << id;
        EXPECT_EQ(&world.Resolve<Views::ISurpriseBoxView>(id), &view) << id;
    }

    EXPECT_EQ(RuleTypes(world), (std::vector{WorldUnlock::WorldUnlockStrategyType::ExperienceLevel,
                                             WorldUnlock::WorldUnlockStrategyType::MergePoint}));
    // The board tells the handlers of this list of every tap on a container, in this order.
    using Tap = Game::ITileClickHandler;
    // Exactly these two handlers, with the gift handler first. A third one would show up as
    // "other" and fail.
    EXPECT_EQ(
        Kinds<Tap>(world.ResolveAll<Tap>(),
                   {Kind<Gifts::GiftClickHandler, Tap>("GiftClickHandler"),
                    Kind<Game::SpawnButterflyTapHandler, Tap>("SpawnButterflyTapHandler")}),
        (std::vector<std::string>{"GiftClickHandler", "SpawnButterflyTapHandler"}));
}

// One component can answer several contracts. The test makes sure that each of them leads to the
// bar placed in the scene, and that the boost and purchase contracts lead to the real views.
TEST_F(StartUpTest, TheWorldSceneFindsItsTopBarUnderEachContractAndStandsInForTheScreensItOpens)
{
    Start();
    ASSERT_TRUE(StepUntilScene("Main"));
    Di::Container& world = *SceneContainer();
    // Resolved under its concrete type to serve as the reference that the contracts are compared
    // with.
    auto& bar = world.Resolve<Views::TopBarView>();
    EXPECT_EQ(bar.gameObject().name(), "TopBarView");
    EXPECT_EQ(bar.transform().parent()->gameObject().name(), "CameraCanvas");
    // Every contract answers the one component placed in the scene.
    const std::vector<std::pair<std::string, const void*>> contracts{
        {"ITopBarView", dynamic_cast<const void*>(&world.Resolve<Views::ITopBarView>())},
        {"IExperienceLevelDisplay",
         dynamic_cast<const void*>(&world.Resolve<Game::IExperienceLevelDisplay>())},
    };
    // Casting to const void* gives the start of the complete object. Without it, two interfaces of
    // one object could have different addresses, and the comparison would fail although the object
    // is the same.
    for (const auto& [contract, object] : contracts)
        EXPECT_EQ(object, dynamic_cast<const void*>(&bar)) << contract;
    // For these two contracts only the type behind the interface is checked, not whether it is the
    // same object as under another contract.
    EXPECT_NE(dynamic_cast<Views::BoostView*>(&world.Resolve<Views::IBoostView>()), nullptr);
    EXPECT_NE(dynamic_cast<Kestrix::Views::PurchasesView*>(&world.Resolve<Kestrix::Views::IPurchasesView>()), nullptr);
}

// Each contract is resolved next to its concrete type, and both have to be one object; otherwise a
// caller of the interface and a caller of the class would work on separate state.
TEST_F(StartUpTest, TheWorldSceneAnswersTheCelebrationContractsWithItsOverlayCommandsAndInfoPopup)
{
    Start();
    ASSERT_TRUE(StepUntilScene("Main"));
    Di::Container& world = *SceneContainer();
    // Each row holds the contract's name for the failure message, the object the contract gives,
    // and the object its concrete type gives, both as addresses of the complete object.
    const std::vector<std::tuple<std::string, const void*, const void*>> contracts{
        {"IInfoView", dynamic_cast<const void*>(&world.Resolve<Views::IInfoView>()),
         dynamic_cast<const void*>(&world.Resolve<Views::InfoView>())},
        {"IShareAnimalCommand", dynamic_cast<const void*>(&world.Resolve<Commands::IShareAnimalCommand>()),
         dynamic_cast<const void*>(&world.Resolve<Commands::ShareAnimalCommand>())},
        {"IShowFancyUnlockCommand", dynamic_cast<const void*>(&world.Resolve<Commands::IShowFancyUnlockCommand>()),
         dynamic_cast<const void*>(&world.Resolve<Commands::ShowFancyUnlockCommand>())},
    };
    for (const auto& [contract, object, real] : contracts)
        EXPECT_EQ(object, real) << contract;
    // The popup has to hang directly under this canvas, the same parent as the top bar has.
    EXPECT_EQ(world.Resolve<Views::InfoView>().transform().parent()->gameObject().name(), "CameraCanvas");
}

// The same currency contracts mean different things in different scenes. Code that is shared with
// the chooser has to ask for the interfaces, since the concrete wallet type is not bound there.
TEST_F(StartUpTest, TheWorldChooserPaysNoHeartsAndKeepsItsWalletBehindItsInterface)
{
    Start();
    ASSERT_TRUE(StepUntilScene("WorldChooser"));
    Di::Container& chooser = *SceneContainer();
    // The granter in the chooser is the one that does nothing, while the wallet beside it is the
    // real tracker.
    EXPECT_NE(dynamic_cast<Game::NoOpCurrencyGranter*>(&chooser.Resolve<Game::ICurrencyGranter>()), nullptr);
    EXPECT_NE(dynamic_cast<Game::CurrencyTracker*>(&chooser.Resolve<Game::ICurrencyTracker>()), nullptr);
    // TryResolve answers null for something unbound where Resolve would throw, so the absence can
    // be tested directly.
    EXPECT_EQ(chooser.TryResolve<Game::CurrencyTracker>(), nullptr) << "not under its own type here";
}

// First shows that the scene's services are separate objects, then proves with a real failed write
// that a save error stays within the scene.
TEST_F(StartUpTest, TheWorldSceneHasItsOwnErrorEventsAndSystemPrompts)
{
    Start();
    ASSERT_TRUE(StepUntilScene("Main"));
    Di::Container& world = *SceneContainer();
    Di::Container& project = Project();
    auto& sceneEvents = world.Resolve<Kestrix::Util::ErrorEvents>();
    EXPECT_NE(&sceneEvents, &project.Resolve<Kestrix::Util::ErrorEvents>());
    EXPECT_NE(&world.Resolve<Kestrix::Util::SystemPrompts>(),
              &project.Resolve<Kestrix::Util::SystemPrompts>());
    // Not everything is doubled: the server settings are still the single object of the run.
    EXPECT_EQ(&world.Resolve<Kestrix::Util::IServerSettings>(),
              &project.Resolve<Kestrix::Util::IServerSettings>());

    // The scene's save manager reports a failed write through the scene's events.
    int sceneFailures = 0;
    // Counted separately, so that a failure reported to the wrong side, or to both, is noticed.
    int projectFailures = 0;
    // The connections are declared after both counters and so are destroyed before them, which
    // matters because the handlers hold references to the counters.
    Engine::ScopedConnection onScene =
        sceneEvents.OnSaveException().Add([&](const std::exception&) { ++sceneFailures; });
    Engine::ScopedConnection onProject = project.Resolve<Kestrix::Util::ErrorEvents>().OnSaveException().Add(
        [&](const std::exception&) { ++projectFailures; });
    // Makes the write fail on any platform without touching permissions. The save folder is
    // emptied and a directory is put at the path data.json.tmp, with another directory inside it,
    // so that no file can be opened there and a plain remove cannot clear it.
    std::filesystem::remove_all(SaveFolder());
    std::filesystem::create_directories(SaveFolder() / "data.json.tmp" / "blocked");
    world.Resolve<Kestrix::SaveData::ISaveManager>().RequestSave();
    // The write is made off the frame; its failure is seen on a tick soon after.
    // On a busy machine the writer may take a few milliseconds, so the frames wait a little each.
    for (int frame = 0; frame < 300 && sceneFailures == 0; ++frame)
    {
        // The loop ends at the first reported failure, or after 300 frames. With the pause below,
        // the writer then has at least 300 milliseconds of real time, while the game sees five
        // seconds.
        game->runtime().Step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // At least one, since the test does not fix how many reports one frame may bring.
    EXPECT_GE(sceneFailures, 1);
    EXPECT_EQ(projectFailures, 0);
}

// Two credits within the save throttle's 15 seconds and a quit: the next start has both.
TEST_F(StartUpTest, GemsCreditedTwiceWithinFifteenSecondsAndAQuitAreReadByTheNextStart)
{
    Start();
    ASSERT_TRUE(StepUntilScene("Main"));
    // The world scene's first tick writes the settings; what follows is inside the throttle.
    for (int frame = 0; frame < 10; ++frame)
        game->runtime().Step(1.0 / 60.0);
    // This reference belongs to the first game's scene and must not be used once that game is
    // reset.
    auto& wallet = SceneContainer()->Resolve<Game::ICurrencyTracker>();
    // Kept as a plain number because it is needed after the first game has gone. Measuring from it
    // also keeps the test independent of what a new player starts with.
    const std::int64_t before = wallet.GemBalance();
    wallet.RewardGems(100, Game::GemRewardReason::Debug);
    for (int frame = 0; frame < 30; ++frame)
        game->runtime().Step(1.0 / 60.0);
    // The credits are 30 frames apart, half a second, and the quit follows one frame later, so
    // neither the frames nor the game time give the throttle's 15 seconds a chance to pass.
    wallet.RewardGems(100, Game::GemRewardReason::Debug);
    game->runtime().Step(1.0 / 60.0);
    // Quitting is asked for before Run is entered, so Run serves here only to end the game
    // properly and raise the quit events, which is when the credits still held back have to be
    // written.
    game->runtime().application().Quit();
    game->Run();
    // The first host has to be gone before Start builds the next one on the same folder.
    game.reset();

    Start();
    ASSERT_TRUE(StepUntilScene("Main"));
    // With a balance of 50 before, this expects 250. A result of 150 would mean that one of the
    // two credits was lost at the quit.
    EXPECT_EQ(SceneContainer()->Resolve<Kestrix::SaveData::ISaveManager>().Settings().GemBalance,
              before + 200);
}

// One game per data folder: a second one on it is refused while the first runs, and the folder
// is free again once the first has gone.
TEST_F(StartUpTest, ASecondGameOnTheSameFolderIsRefused)
{
    // The first game, which holds the folder until it is reset further down.
    Start();
    LaunchOptions options;
    options.dataDir = folder.path();
    options.agreePrivacy = true;
    // The lock is the first member the constructor fills, so the refusal comes before any engine
    // is built and before the shared save path and bundle loader are reset. The game already
    // running keeps its own.
    EXPECT_THROW(GameHost(options, KX_ASSETS_DIR), FolderInUse);
    // The refused attempt must not have disturbed the first game, which still has to get as far as
    // the chooser.
    ASSERT_TRUE(StepUntilScene("WorldChooser"));
    game.reset();
    // The temporary host is built and destroyed within this statement, so both its start and its
    // shutdown are covered.
    EXPECT_NO_THROW(GameHost(options, KX_ASSETS_DIR));
}

// The data fixes of a first start read the built-in remote defaults: the boost tutorial is on,
// so a fresh install gets no free boosts from them.
TEST_F(StartUpTest, AFreshInstallGetsNoFreeBoostFromTheDataFixes)
{
    Start();
    ASSERT_TRUE(StepUntilScene("Main"));
    const auto& settings = SceneContainer()->Resolve<Kestrix::SaveData::ISaveManager>().Settings();
    // Pinned as an exact number, so raising the settings' version means changing it here too.
    EXPECT_EQ(settings.Version, 13);
    // Asks whether the key is there at all, not how many boosts it holds.
    EXPECT_EQ(settings.BoostInventory.count("1h2x"), 0u);
}

// Built without the fixture because it needs its own options; the folder is again declared before
// the host so that it outlasts it.
TEST(OnScreenGameTest, TheGameRunsInAWindowUntilItQuits)
{
    // Asked before a host exists. Without a display the host would fall back to a headless run,
    // window() would be null, and the test would fail for a reason that has nothing to do with the
    // game.
    if (!Engine::WindowFrontEnd::DisplayAvailable())
        GTEST_SKIP() << "no display";
    Engine::Testing::TempFolder data;
    LaunchOptions options;
    options.headless = false;
    options.dataDir = data.path();
    options.agreePrivacy = true;
    // The host turns this into a limit of 600 times 60, or 36000 frames, for the window. It is far
    // beyond what the test runs, so it cannot be what ends the run.
    options.seconds = 600.0;
    GameHost game(options, KX_ASSETS_DIR);
    // Everything below goes through this pointer, so a fallback to headless has to stop the test
    // here.
    ASSERT_NE(game.window(), nullptr);
    EXPECT_FALSE(game.headless());
    // Two seconds of game time, one frame at a time. Each frame has to report that the window goes
    // on, and the first that does not ends the test.
    for (int i = 0; i < 120; ++i)
        ASSERT_TRUE(game.window()->RunFrame(1.0 / 60.0));
    // One engine frame for each window frame, none skipped and none run on the side.
    EXPECT_EQ(game.runtime().time().frameCount(), 120);
    // The screen's picture can be taken, at the window's size.
    const auto shot = game.window()->CaptureWindow();
    // The capture can come back empty, and it is dereferenced next.
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), game.window()->letterbox().outputWidth());

    // Declared before the connection, whose handler refers to it until the test ends.
    int quits = 0;
    Engine::ScopedConnection quitting = game.runtime().application().quitting().Add([&quits] { ++quits; });
    // Asked to quit (as closing the window does), the run ends at once, long before its ten
    // minutes, with the quit events.
    game.runtime().application().Quit();
    // Run returns only the frames it ran itself: the 120 stepped above are not counted, and a quit
    // already asked for leaves none to run.
    EXPECT_EQ(game.Run(), 0);
    // Exactly once: the quit events must be raised even though no frame was run, and not repeated.
    EXPECT_EQ(quits, 1);
}

} // namespace
} // namespace Zoravel::App
