/*
 * Checks that the dependency containers of a running game hold the bindings that three
 * hand-written tables ask for: the project's, the world chooser's and the world scene's. A fixture
 * starts a headless game on an empty folder and steps it until the wanted scene has a container.
 * The test then passes that container, or the project's, to one comparison function together with
 * its table of rows. Contracts are compared as sets of type names, so the order in which a binding
 * lists them does not matter. Bindings that no row mentions are tolerated, while a listed one that
 * is absent or differs fails the test.
 */
#include "app/GameHost.h"
#include "board/butterflies/ButterflyBonus.h"
#include "board/butterflies/ButterflyBonusData.h"
#include "board/butterflies/SpawnButterflyTapHandler.h"
#include "board/economy/ActiveBoosts.h"
#include "board/economy/BuyBoostCommand.h"
#include "board/economy/CurrencyGranter.h"
#include "board/economy/CurrencyTracker.h"
#include "board/economy/ExperienceTracker.h"
#include "board/economy/FreeCurrency.h"
#include "board/economy/IncrementalCurrencyEvent.h"
#include "board/economy/NoOpBuyBoostCommand.h"
#include "board/economy/NoOpCurrencyGranter.h"
#include "board/economy/OfflineCurrency.h"
#include "board/economy/UseBoostCommand.h"
#include "board/grid/AnimalXpAwards.h"
#include "board/grid/ITileClickHandler.h"
#include "board/grid/ZoomCameraToFitCommand.h"
#include "board/hud/TopBarView.h"
#include "board/spawning/OfflineBundles.h"
#include "board/spawning/TarnwickFiller.h"
#include "board/spawning/TileSpawnProgress.h"
#include "board/spawning/TileSpawner.h"
#include "board/grid/ITileClickHandler.h"
#include "board/tutorial/TutorialManager.h"
#include "board/tutorial/TutorialOverlayController.h"
#include "board/tutorial/boost/BoostTutorialOverlayController.h"
#include "board/worlds/WorldSelectorView.h"
#include "board/store/IStoreView.h"
#include "board/store/ShopBuyCommand.h"
#include "board/store/ShopButton.h"
#include "board/store/ShopFreeItemCommand.h"
#include "board/store/ShopGemsItemCommand.h"
#include "board/store/StoreView.h"
#include "board/tutorial/ITutorialOverlayController.h"
#include "board/worlds/SplashTimelineControl.h"
#include "board/worlds/WorldAssets.h"
#include "board/worlds/WorldLoader.h"
#include "composition/startingworld/StartingWorldView.h"
#include "composition/startup/Startup.h"
#include "core/analytics/AdjustProvider.h"
#include "core/analytics/AnalyticsInitializer.h"
#include "core/analytics/FacebookWrapper.h"
#include "core/analytics/FirebaseAnalyticsProvider.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/analytics/MultiplexingAnalyticsProvider.h"
#include "core/data/badges/BadgeDataSet.h"
#include "core/data/worlds/SpriteManager.h"
#include "core/data/worlds/WorldSet.h"
#include "core/save/AndroidSaveManager.h"
#include "core/save/CoreSettings.h"
#include "core/save/FileIO.h"
#include "core/save/IFileIO.h"
#include "core/save/ISaveManager.h"
#include "core/save/NotificationState.h"
#include "core/save/NotificationsData.h"
#include "core/save/PersistentDataPathMonitor.h"
#include "core/save/record/AndroidSaveManager.h"
#include "core/save/record/ISaveManager.h"
#include "core/save/session/PlayerSessionData.h"
#include "core/settings/FirebaseServerSettings.h"
#include "core/settings/IServerSettings.h"
#include "core/util/AppFinder.h"
#include "core/util/debug/DebugSettings.h"
#include "core/util/errors/ErrorDialogueHandler.h"
#include "core/util/errors/ErrorEvents.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/haptics/VibrationManager.h"
#include "core/util/images/ScreenShot.h"
#include "core/util/lifecycle/AnimationManager.h"
#include "core/util/lifecycle/ApplicationLifecycle.h"
#include "core/util/lifecycle/AsyncProcessor.h"
#include "core/util/lifecycle/IApplicationLifecycle.h"
#include "core/util/lifecycle/IAsyncProcessor.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "core/util/lifecycle/TimeProvider.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/util/localization/LocalizedText.h"
#include "core/util/localization/LocalizedTextProvider.h"
#include "core/views/AudioClips.h"
#include "core/views/SharedOverlayView.h"
#include "core/views/ViewDisplayManager.h"
#include "core/views/dialogs/PopupDialogView.h"
#include "core/views/dialogs/ShowPopupDialogCommand.h"
#include "core/views/dialogs/ToggleButton.h"
#include "core/views/tabs/TabManager.h"
#include "devtools/testing/AutoTestRunner.h"
#include "monetisation/ads/AdEventNameOverride.h"
#include "monetisation/ads/AdMediator.h"
#include "monetisation/ads/MegaBundleDropCommand.h"
#include "monetisation/ads/MegaBundleTab.h"
#include "monetisation/ads/MegaBundleView.h"
#include "monetisation/ads/sdk/MediationSdk.h"
#include "monetisation/ads/sdk/SdkInstanceFactory.h"
#include "monetisation/promo/HostedPromoProvider.h"
#include "monetisation/store/ConsumablesController.h"
#include "monetisation/store/DailyGemDelivery.h"
#include "monetisation/store/IAPImageSwapper.h"
#include "monetisation/store/PurchaseUpgradeCommand.h"
#include "monetisation/store/Purchases.h"
#include "monetisation/store/PurchasesInitializer.h"
#include "monetisation/store/PurchasesView.h"
#include "monetisation/store/SaleGraphic.h"
#include "monetisation/store/UpgradeTrialCommand.h"
#include "monetisation/store/UpgradeTrialManager.h"
#include "platform/di/Container.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"
#include "platform/di/ProjectContext.h"
#include "platform/di/SceneContext.h"
#include "platform/di/TypeName.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/testing/TempFolder.h"
#include "progression/gifts/GiftClickHandler.h"
#include "progression/gifts/ISurpriseBoxView.h"
#include "progression/worldunlock/ActiveWorldUnlockStrategy.h"
#include "progression/worldunlock/ExperienceLevelRequirements.h"
#include "progression/worldunlock/ExperienceLevelUnlockStrategy.h"
#include "progression/worldunlock/IWorldUnlockStrategy.h"
#include "progression/worldunlock/MergePointRequirements.h"
#include "progression/worldunlock/MergePointWorldUnlockStrategy.h"
#include "progression/daily/CollectCalendarRewardCommand.h"
#include "progression/daily/DailyBonusRewardSelector.h"
#include "progression/prizetrack/PrizeTrack.h"
#include "progression/worldunlock/WorldUnlockCommand.h"
#include "progression/worldunlock/WorldUnlockCriteriaChangedCommand.h"
#include "progression/worldunlock/WorldUnlockGemCostCalculator.h"
#include "services/cloudstore/HostedCloudStore.h"
#include "services/consent/SystemPrompts.h"
#include "services/links/HostedDynamicLinkProvider.h"
#include "services/network/NetworkStatus.h"
#include "services/notifications/AndroidNotificationManager.h"
#include "services/notifications/PushMessagingProvider.h"
#include "services/prompts/AndroidReviewRequest.h"
#include "services/prompts/ForcedUpdate.h"
#include "services/prompts/UserPromptSettings.h"
#include "services/prompts/UserPrompts.h"
#include "services/prompts/ZoravelNotificationPrompt.h"
#include "services/prompts/ZoravelRatingPrompt.h"
#include "services/prompts/ZoravelSocialPrompt.h"
#include "services/screens/FollowSocialGiftCommand.h"
#include "services/screens/SettingsView.h"
#include "services/stats/PlayerStats.h"
#include "services/stats/PlaytimeTracker.h"
#include "services/referrals/AnonymousLogin.h"
#include "services/referrals/ReferralCodeView.h"
#include "services/referrals/Referrals.h"
#include "services/surveys/SurveyController.h"
#include "services/surveys/SurveyView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Zoravel::App
{
namespace
{

using Di::Lifetime;

// One row of a composition's table: what is made, under which contracts, for how long, whether
// it is made while the container is built (nothing where the table leaves it open) and its id.
struct Row
{
    // Points at the object that typeid yields, which lives as long as the program, so rows can be
    // copied freely. Compare what it points at and not the pointer: the language does not promise
    // one address per type.
    const std::type_info* implementation;
    // Type names rather than type objects, because they sort and print. Being a set, it drops
    // duplicates and order, so a class bound under ITickable and then ISaveManager equals a row
    // that names them the other way round.
    std::set<std::string> contracts;
    Lifetime lifetime;
    std::optional<bool> eager;
    // Part of what a row is matched by, also when empty: a row without an id does not match a
    // binding that has one.
    std::string id = {};
};

// These three fill the eager field. Eager and WhenAsked both hold a value, so both are compared
// with the binding; only Open is empty and skips the comparison. The type is spelled out because
// plain auto would make the first two simple bools.
constexpr std::optional<bool> Eager = true;
constexpr std::optional<bool> WhenAsked = false;
constexpr std::optional<bool> Open = std::nullopt;

// Gets at the types inside an Implements list by deduction: the second parameter is a pointer only
// so that the compiler can read Interfaces from its type. It has no name and is not dereferenced,
// so callers pass null and no Implements object has to exist. The fold inserts one name per
// interface, and an empty list inserts nothing.
template <class... Interfaces>
void AddInterfaces(std::set<std::string>& contracts, Di::Implements<Interfaces...>*)
{
    (contracts.insert(Di::TypeName<Interfaces>()), ...);
}

// "All interfaces": the own type and every interface the class lists, its hooks included.
template <class T>
std::set<std::string> AllInterfaces()
{
    // The own type goes in first and without condition, so for a class that has no Interfaces
    // alias the result is the same set that OwnType gives.
    std::set<std::string> contracts{Di::TypeName<T>()};
    // The condition is settled at compile time, and for a class without the alias the call below
    // is dropped before it could fail to compile. The cast gives null the pointer type that
    // deduction needs; a bare nullptr carries no list. The alias is looked up as an ordinary
    // member name, so one inherited from a base class is found too.
    if constexpr (requires { typename T::Interfaces; })
        AddInterfaces(contracts, static_cast<typename T::Interfaces*>(nullptr));
    return contracts;
}

// Exactly the contracts named, with nothing added: the implementation's own type belongs to the
// set only if it is written out. TimeProvider, for example, is listed with ITimeProvider and
// itself, while FileIO is expected under IFileIO alone and would fail if it could also be asked
// for as FileIO.
template <class... Contracts>
std::set<std::string> Under()
{
    return {Di::TypeName<Contracts>()...};
}

// For a class that is bound as itself and nothing else. Using it on a class that has interfaces is
// a real statement: the row then fails if the binding offers those interfaces as well.
template <class T>
std::set<std::string> OwnType()
{
    return Under<T>();
}

// Impl has to be named by the caller, since no argument mentions it, and nothing ties it to the
// contracts: a wrong pairing compiles and shows up only when the row finds no binding. Impl must
// be a complete type for typeid, which is why the tables need the headers of the classes they
// name. Instances of a template are separate types here, so the save managers for
// NotificationState and CoreSettings are two different implementations.
template <class Impl>
Row Bound(std::set<std::string> contracts, Lifetime lifetime, std::optional<bool> eager,
          std::string id = {})
{
    // The values fill Row in the order its fields are declared, so moving a field means changing
    // this line too.
    return {&typeid(Impl), std::move(contracts), lifetime, eager, std::move(id)};
}

// Joins the names for failure messages: a set of A and B gives "A, B", and an empty set gives
// empty text. The set is sorted, so expected and found contracts come out in the same order and
// can be compared by eye.
std::string Names(const std::set<std::string>& contracts)
{
    std::string names;
    for (const std::string& contract : contracts)
        names += (names.empty() ? "" : ", ") + contract;
    return names;
}

// Each row is one binding of the container with exactly its contracts, lifetime, eagerness and
// id, and the rows come in binding order when the table gives one.
void ExpectBound(const Di::Container& container, const std::vector<Row>& rows, bool inBindingOrder)
{
    // Kept in one local vector because the search results below are iterators into it, and their
    // distance from its start is used as the binding's position. Both need the same sequence for
    // the whole run of the function.
    const std::vector<Di::BindingRow> bindings = container.Bindings();
    // More bindings than rows is fine, as the tables list only what they care about. Fewer means
    // that the rows cannot all have a binding of their own. An ASSERT leaves the function at once,
    // which gtest allows only where the return type is void; the caller carries on after it.
    ASSERT_GE(bindings.size(), rows.size());
    // Position of the last row that was found. Starting at 0 lets the first row sit anywhere,
    // since no index is below it.
    std::size_t last = 0;
    // Each row searches the whole list from the beginning and not from the previous hit. That way
    // a binding in the wrong place is still found and reported as out of order, and does not
    // appear to be absent.
    for (const Row& row : rows)
    {
        // What the messages call the row: the type name, followed by the quoted id where there is
        // one. Without the id, the three ISurpriseBoxView rows of the world table could not be
        // told apart in a report.
        const std::string name =
            Di::TypeName(*row.implementation) + (row.id.empty() ? "" : " \"" + row.id + "\"");
        // Only implementation, id and contracts decide the match. Lifetime and eagerness are left
        // out on purpose of the search, so that a binding that differs just there is found and
        // gets its own precise failure below. If several bindings agree on all three, the first
        // one is taken and the others are not looked at.
        auto found = std::find_if(bindings.begin(), bindings.end(),
                                  [&](const Di::BindingRow& binding)
                                  {
                                      // The container reports contracts as type objects, the row
                                      // holds names, so the binding's side is converted here. This
                                      // relies on both forms of Di::TypeName, the one with a
                                      // template argument and the one with a type object, giving
                                      // the same text for one type; otherwise no row would match.
                                      std::set<std::string> contracts;
                                      for (const std::type_info* contract : binding.contracts)
                                          contracts.insert(Di::TypeName(*contract));
                                      // The sets must be equal, so one contract too many fails
                                      // just like one too few. It also keeps apart two bindings of
                                      // one class: PushMessagingProvider appears twice in the
                                      // project table, once under IRemoteNotifiactionManager and
                                      // once under IUserConsentService, and each row finds its
                                      // own.
                                      return *binding.implementation == *row.implementation &&
                                             binding.id == row.id && contracts == row.contracts;
                                  });
        if (found == bindings.end())
        {
            // Collects the contracts of the bindings that have the right implementation, to
            // explain the failure. If it stays empty, the class is not bound at all; if it lists
            // something, the class is there under other contracts or another id. Ids are not
            // shown, so with only the id wrong the expected contracts appear in this list as well.
            std::string seen;
            for (const Di::BindingRow& binding : bindings)
                if (*binding.implementation == *row.implementation)
                {
                    std::set<std::string> contracts;
                    for (const std::type_info* contract : binding.contracts)
                        contracts.insert(Di::TypeName(*contract));
                    seen += " [" + Names(contracts) + "]";
                }
            ADD_FAILURE() << name << " is not bound under " << Names(row.contracts)
                          << "; bound under:" << seen;
            // There is no binding to look at, so the checks below must be skipped: found is the
            // end iterator and may not be dereferenced. The last position stays as it was, and the
            // next row is measured against the latest row that was found.
            continue;
        }
        // An EXPECT and not an ASSERT, so one wrong lifetime does not hide problems in the rows
        // that follow.
        EXPECT_EQ(found->lifetime, row.lifetime) << name;
        // Asks whether the table states an eagerness, not whether it is true. A WhenAsked row
        // holds false and still enters, so a binding that is made too early fails it.
        if (row.eager)
        {
            EXPECT_EQ(found->eager, *row.eager) << name;
        }
        // The difference of the iterators is signed. It cannot be negative here, because found
        // lies inside the vector, so the conversion to the type of last keeps its value.
        const auto index = static_cast<std::size_t>(found - bindings.begin());
        if (inBindingOrder)
        {
            // Neighbouring rows need not be neighbours in the container, only in rising order,
            // since unlisted bindings may lie between them. Equal positions pass.
            EXPECT_GE(index, last) << name << " is bound before the row above it";
        }
        // Set even after an order failure, so one misplaced binding does not drag down the rest.
        // With rows found at 3, 9, 4 and 5, the third fails because 4 is below 9, and the fourth
        // passes because it is compared with 4.
        last = index;
    }
}

// The game started headless on a fresh folder, stepped until a scene's container stands.
class CompositionTest : public ::testing::Test
{
protected:
    // gtest builds a new fixture for each test, so every test starts its own game with its own
    // folder, and no saved progress passes from one to the next. Nothing is stepped here; the test
    // decides how far the game runs.
    CompositionTest()
    {
        LaunchOptions options;
        options.dataDir = folder.path();
        // Off in a default LaunchOptions, so it has to be given. The options not mentioned keep
        // the struct's defaults, which suit a test: no window, web requests to this machine only,
        // and autoplay on, which presses the world chooser's buttons and so lets a run get from
        // the chooser to the world scene without a player.
        options.agreePrivacy = true;
        // Made in the body because the options need the folder's path first. No frame or time
        // limit is set in them; the stepping loop has its own.
        game = std::make_unique<GameHost>(options, KX_ASSETS_DIR);
    }

    // Runs the game frame by frame until the active scene has the given name and its container
    // exists, then returns that container without another step. The reference points into the
    // running scene, so use it before stepping again: a later frame may change scenes. Calling
    // this for a scene that has already passed runs out the frames and throws, unless the game
    // comes back to it.
    Di::Container& StepUntilScene(const std::string& name)
    {
        Engine::Runtime& runtime = game->runtime();
        // A bound for a game that gets stuck: 600 steps of 1/60 second are 10 seconds of game
        // time. The count starts with the call, so for a fresh game it has to cover startup and
        // any scene that comes before the wanted one.
        for (int frame = 0; frame < 600; ++frame)
        {
            // The name alone is not enough. A scene can be active before it has a SceneContext,
            // and a context can exist before its container, so all three are tested and the game
            // steps on while one is lacking. The test comes before the step, so a scene that is
            // ready on entry costs no frame.
            if (runtime.scenes().activeScene().name() == name)
                if (auto* context = runtime.scenes().activeScene().FindComponent<Di::SceneContext>(true);
                    context != nullptr && context->container() != nullptr)
                    return *context->container();
            // A fixed step length, not measured time, so the amount of game time that passes does
            // not depend on how fast the machine is.
            runtime.Step(1.0 / 60.0);
        }
        // The function returns a reference and has none to give here, so it throws instead of
        // recording a failure. gtest reports the exception as the failure of the running test, and
        // the name in the text says which scene was awaited.
        throw std::runtime_error("the scene " + name + " never started");
    }

    // Must stay above game. Members are destroyed from last to first, so the game shuts down while
    // its data folder still exists; the other way round it would lose the folder while running.
    Engine::Testing::TempFolder folder;
    // A pointer, so that the host can be made after the constructor has filled in the options.
    std::unique_ptr<GameHost> game;
};

namespace Save = Kestrix::SaveData;
namespace Record = Kestrix::SaveData::Record;
namespace Util = Kestrix::Util;
namespace Ads = Kestrix::Util::Ads::Mediation;
namespace Analytics = Kestrix::Analytics;
namespace Views = Kestrix::Views;
namespace Text = Kestrix::Localization;

// The rows of the project-wide table that are bound so far, in its order; a feature that binds
// another row adds it here. Stand-ins take the rows of the classes still to come.
TEST_F(CompositionTest, TheProjectContainerBindsItsTable)
{
    // Called for the stepping alone; the scene's container is ignored. Once the chooser stands,
    // the game is past its startup and the project's container can be examined.
    StepUntilScene("WorldChooser");
    // The context hands out a pointer, which is dereferenced without a test, so the stepping above
    // has to come first. This container belongs to the project context and not to the scene that
    // was just reached.
    const Di::Container& project = *game->projectContext().container();
    // The order is checked here, so a new row has to go between the rows whose bindings surround
    // it and not simply at the end. The final true asks for that. Several rows name ITickable
    // beside a main contract, as for the save managers: leaving it out would fail the row even
    // though the main contract is right. The save managers here are the templates from the Record
    // namespace, unlike the plain class of the same name in the two scene tables.
    ExpectBound(
        project,
        {
            Bound<Util::AppFinder>(AllInterfaces<Util::AppFinder>(), Lifetime::Single, Eager),
            Bound<Game::Startup>(AllInterfaces<Game::Startup>(), Lifetime::Single, Eager),
            Bound<Util::AnimationManager>(OwnType<Util::AnimationManager>(), Lifetime::Single, Eager),
            Bound<Record::AndroidSaveManager<Save::NotificationState>>(
                Under<Record::ISaveManager<Save::NotificationState>, Di::ITickable>(), Lifetime::Single,
                Eager),
            Bound<Util::FileIO>(Under<Util::IFileIO>(), Lifetime::Single, Eager),
            Bound<Kestrix::Notifications::AndroidNotificationManager>(
                Under<Kestrix::Notifications::INotificationManager>(), Lifetime::Single, Eager),
            Bound<Util::ApplicationLifecycle>(Under<Util::IApplicationLifecycle>(), Lifetime::Single,
                                              WhenAsked),
            Bound<Ads::AdEventNameOverride>(OwnType<Ads::AdEventNameOverride>(), Lifetime::Single, WhenAsked),
            Bound<Debugging::DebugSettings>(AllInterfaces<Debugging::DebugSettings>(), Lifetime::Single,
                                            Eager),
            Bound<Util::FirebaseServerSettings>(Under<Util::IServerSettings>(), Lifetime::Single, Eager),
            Bound<SessionData::PlayerSessionData>(AllInterfaces<SessionData::PlayerSessionData>(),
                                                  Lifetime::Single, Eager),
            Bound<Util::AsyncProcessor>(Under<Util::IAsyncProcessor>(), Lifetime::Single, WhenAsked),
            Bound<Analytics::MultiplexingAnalyticsProvider>(Under<Analytics::IAnalyticsProvider>(),
                                                            Lifetime::Single, Eager),
            Bound<Analytics::FirebaseAnalyticsProvider>(
                Under<Analytics::FirebaseAnalyticsProvider, Di::ITickable>(), Lifetime::Single, Eager),
            Bound<Kestrix::Testing::AutoTestRunner>(OwnType<Kestrix::Testing::AutoTestRunner>(), Lifetime::Single, Eager),
            Bound<Util::TimeProvider>(Under<Util::TimeProvider, Util::ITimeProvider>(), Lifetime::Single,
                                      WhenAsked),
            Bound<Util::Network::NetworkStatus>(AllInterfaces<Util::Network::NetworkStatus>(),
                                                Lifetime::Single, Eager),
            Bound<Util::ErrorEvents>(AllInterfaces<Util::ErrorEvents>(), Lifetime::Single, Eager),
            Bound<Kestrix::Storage::HostedCloudStore>(AllInterfaces<Kestrix::Storage::HostedCloudStore>(),
                                                      Lifetime::Single, Eager),
            Bound<Kestrix::DynamicLinks::HostedDynamicLinkProvider>(
                AllInterfaces<Kestrix::DynamicLinks::HostedDynamicLinkProvider>(), Lifetime::Single, Eager),
            Bound<Kestrix::Util::Promo::HostedPromoProvider>(AllInterfaces<Kestrix::Util::Promo::HostedPromoProvider>(),
                                                             Lifetime::Single, Eager),
            Bound<Save::PersistentDataPathMonitor>(AllInterfaces<Save::PersistentDataPathMonitor>(),
                                                   Lifetime::Single, Eager),
            Bound<Util::SystemPrompts>(AllInterfaces<Util::SystemPrompts>(), Lifetime::Single, Eager),
            Bound<Kestrix::Notifications::PushMessagingProvider>(
                Under<Kestrix::Notifications::IRemoteNotifiactionManager>(), Lifetime::Cached, WhenAsked),
            Bound<Analytics::FacebookWrapper>(AllInterfaces<Analytics::FacebookWrapper>(), Lifetime::Single,
                                              Eager),
            Bound<Analytics::AdjustProvider>(AllInterfaces<Analytics::AdjustProvider>(), Lifetime::Single,
                                             Eager),
            Bound<Ads::AdMediator>(AllInterfaces<Ads::AdMediator>(), Lifetime::Single, Eager),
            Bound<Kestrix::Notifications::PushMessagingProvider>(Under<Kestrix::System::IUserConsentService>(),
                                                                 Lifetime::Cached, WhenAsked),
            Bound<Record::AndroidSaveManager<Save::CoreSettings>>(
                Under<Record::ISaveManager<Save::CoreSettings>, Di::ITickable>(), Lifetime::Single, Eager),
            // The ads installer's.
            Bound<Ads::Sdk::SdkInstanceFactory>(Under<Ads::IAdSdkPlacementFactory>(), Lifetime::Single, Eager),
            Bound<Ads::Sdk::MediationSdk>(Under<Ads::IAdSdkData>(), Lifetime::Single, Eager),
        },
        true);
}

// The rows of the world-chooser table that are bound so far, in its order.
TEST_F(CompositionTest, TheWorldChooserBindsItsTable)
{
    // The check runs on the first frame that has the container. Later frames could already leave
    // the chooser, because autoplay is on and presses its buttons.
    const Di::Container& chooser = StepUntilScene("WorldChooser");
    // Rows cannot be carried over from the world scene's table unread. The chooser expects
    // NoOpCurrencyGranter and NoOpBuyBoostCommand where the world has CurrencyGranter and
    // BuyBoostCommand, and CurrencyTracker is bound here under ICurrencyTracker alone but there
    // under all its interfaces. The two unlock strategies share the contract IWorldUnlockStrategy
    // and are told apart by implementation. For ISharedOverlayView the interface itself stands as
    // the implementation, because that is the type the binding reports.
    ExpectBound(
        chooser,
        {
            Bound<Game::ExperienceTracker>(AllInterfaces<Game::ExperienceTracker>(), Lifetime::Single, Eager),
            Bound<WorldUnlock::WorldUnlockGemCostCalculator>(
                AllInterfaces<WorldUnlock::WorldUnlockGemCostCalculator>(), Lifetime::Single, Eager),
            Bound<WorldUnlock::MergePointRequirements>(AllInterfaces<WorldUnlock::MergePointRequirements>(),
                                                       Lifetime::Single, Eager),
            Bound<WorldUnlock::ExperienceLevelRequirements>(
                AllInterfaces<WorldUnlock::ExperienceLevelRequirements>(), Lifetime::Single, Eager),
            Bound<WorldUnlock::ActiveWorldUnlockStrategy>(
                AllInterfaces<WorldUnlock::ActiveWorldUnlockStrategy>(), Lifetime::Single, Eager),
            Bound<WorldUnlock::ExperienceLevelUnlockStrategy>(Under<WorldUnlock::IWorldUnlockStrategy>(),
                                                              Lifetime::Single, Eager),
            Bound<WorldUnlock::MergePointWorldUnlockStrategy>(Under<WorldUnlock::IWorldUnlockStrategy>(),
                                                              Lifetime::Single, Eager),
            Bound<Commands::WorldUnlockCommand>(AllInterfaces<Commands::WorldUnlockCommand>(),
                                                Lifetime::Single, Eager),
            Bound<Commands::WorldUnlockCriteriaChangedCommand>(
                AllInterfaces<Commands::WorldUnlockCriteriaChangedCommand>(), Lifetime::Single, Eager),
            Bound<Util::SpriteManager>(OwnType<Util::SpriteManager>(), Lifetime::Single, Eager),
            Bound<Analytics::AnalyticsInitializer>(AllInterfaces<Analytics::AnalyticsInitializer>(),
                                                   Lifetime::Single, Eager),
            Bound<Text::LocalizedTextProvider>(AllInterfaces<Text::LocalizedTextProvider>(), Lifetime::Single,
                                               WhenAsked),
            Bound<Text::LocalizedText>(OwnType<Text::LocalizedText>(), Lifetime::Transient, Open),
            Bound<Views::ToggleButton>(OwnType<Views::ToggleButton>(), Lifetime::Transient, Open),
            Bound<Util::NumberFormatter>(OwnType<Util::NumberFormatter>(), Lifetime::Single, Eager),
            Bound<Kestrix::Data::NotificationsData>(AllInterfaces<Kestrix::Data::NotificationsData>(),
                                                    Lifetime::Single, WhenAsked),
            Bound<Util::FileIO>(Under<Util::IFileIO>(), Lifetime::Single, Eager),
            Bound<Save::AndroidSaveManager>(Under<Save::ISaveManager, Di::ITickable>(), Lifetime::Single,
                                            Eager),
            Bound<Views::ISharedOverlayView>(Under<Views::ISharedOverlayView>(), Lifetime::Single, Open),
            Bound<Views::ViewDisplayManager>(Under<Views::IViewDisplayManager>(), Lifetime::Single, Eager),
            Bound<Kestrix::Views::AudioClips>(OwnType<Kestrix::Views::AudioClips>(), Lifetime::Single, Open),
            Bound<Util::ScreenShot>(OwnType<Util::ScreenShot>(), Lifetime::Single, WhenAsked),
            Bound<Data::WorldSet>(OwnType<Data::WorldSet>(), Lifetime::Single, WhenAsked),
            Bound<Zoravel::Views::StartingWorldView>(OwnType<Zoravel::Views::StartingWorldView>(),
                                                     Lifetime::Single, Open),
            Bound<UI::SplashTimelineControl>(OwnType<UI::SplashTimelineControl>(), Lifetime::Single,
                                             WhenAsked),
            Bound<Game::CurrencyTracker>(Under<Game::ICurrencyTracker>(), Lifetime::Single, Eager),
            Bound<Game::NoOpCurrencyGranter>(Under<Game::ICurrencyGranter>(), Lifetime::Single, WhenAsked),
            Bound<Commands::NoOpBuyBoostCommand>(Under<Commands::IBuyBoostCommand>(), Lifetime::Single,
                                                 WhenAsked),
            Bound<Views::PopupDialogView>(Under<Views::IPopupDialogView>(), Lifetime::Single, WhenAsked),
            Bound<Zoravel::Views::WorldSelectorView>(AllInterfaces<Zoravel::Views::WorldSelectorView>(),
                                                     Lifetime::Single, WhenAsked),
            Bound<Badge::BadgeDataSet>(OwnType<Badge::BadgeDataSet>(), Lifetime::Single, WhenAsked),
        },
        true);
}

// The rows of the world-scene groups that are bound so far; the groups are not bound in the order
// they are listed, so only the rows are checked.
TEST_F(CompositionTest, TheWorldSceneBindsItsTable)
{
    // A fresh game reaches this scene by way of the chooser, so the frame limit covers startup,
    // the chooser and the loading of the world together. Whatever slows down the earlier scenes
    // can therefore make this test fail.
    const Di::Container& world = StepUntilScene("Main");
    // With false at the end the position is ignored, so a row may be added to whichever group
    // describes it. Ids matter in this table: the three ISurpriseBoxView rows agree in
    // implementation, contracts and lifetime, and only "Old", "New" and "New2" make each find its
    // own binding. TopBarView has two rows because it is bound twice, once as itself and once as
    // ITopBarView; one row with both contracts would match neither. Open rows still check the
    // lifetime.
    ExpectBound(
        world,
        {
            // 1. Single, eager, all interfaces, made new.
            Bound<Game::Referrals>(AllInterfaces<Game::Referrals>(), Lifetime::Single, Eager),
            Bound<Views::ShowPopupDialogCommand>(AllInterfaces<Views::ShowPopupDialogCommand>(),
                                                 Lifetime::Single, Eager),
            Bound<Commands::WorldUnlockCriteriaChangedCommand>(
                AllInterfaces<Commands::WorldUnlockCriteriaChangedCommand>(), Lifetime::Single, Eager),
            Bound<Commands::BuyBoostCommand>(AllInterfaces<Commands::BuyBoostCommand>(), Lifetime::Single,
                                             Eager),
            Bound<Commands::UseBoostCommand>(AllInterfaces<Commands::UseBoostCommand>(), Lifetime::Single,
                                             Eager),
            Bound<Commands::WorldUnlockCommand>(AllInterfaces<Commands::WorldUnlockCommand>(),
                                                Lifetime::Single, Eager),
            Bound<Util::ErrorEvents>(AllInterfaces<Util::ErrorEvents>(), Lifetime::Single, Eager),
            Bound<Util::ErrorDialogueHandler>(AllInterfaces<Util::ErrorDialogueHandler>(), Lifetime::Single,
                                              Eager),
            Bound<Kestrix::System::ForcedUpdate>(AllInterfaces<Kestrix::System::ForcedUpdate>(), Lifetime::Single,
                                                 Eager),
            Bound<Game::FreeCurrency>(AllInterfaces<Game::FreeCurrency>(), Lifetime::Single, Eager),
            Bound<Game::PlayerStats>(AllInterfaces<Game::PlayerStats>(), Lifetime::Single, Eager),
            Bound<Util::SystemPrompts>(AllInterfaces<Util::SystemPrompts>(), Lifetime::Single, Eager),
            Bound<Analytics::AnalyticsInitializer>(AllInterfaces<Analytics::AnalyticsInitializer>(),
                                                   Lifetime::Single, Eager),
            Bound<Game::CurrencyGranter>(AllInterfaces<Game::CurrencyGranter>(), Lifetime::Single, Eager),
            Bound<Game::CurrencyTracker>(AllInterfaces<Game::CurrencyTracker>(), Lifetime::Single, Eager),
            Bound<Game::ExperienceTracker>(AllInterfaces<Game::ExperienceTracker>(), Lifetime::Single, Eager),
            Bound<Game::OfflineCurrency>(AllInterfaces<Game::OfflineCurrency>(), Lifetime::Single, Eager),
            Bound<Game::OfflineBundles>(AllInterfaces<Game::OfflineBundles>(), Lifetime::Single, Eager),
            Bound<Game::AnimalXpAwards>(AllInterfaces<Game::AnimalXpAwards>(), Lifetime::Single, Eager),
            Bound<WorldUnlock::WorldUnlockGemCostCalculator>(
                AllInterfaces<WorldUnlock::WorldUnlockGemCostCalculator>(), Lifetime::Single, Eager),
            Bound<WorldUnlock::MergePointRequirements>(AllInterfaces<WorldUnlock::MergePointRequirements>(),
                                                       Lifetime::Single, Eager),
            Bound<WorldUnlock::ExperienceLevelRequirements>(
                AllInterfaces<WorldUnlock::ExperienceLevelRequirements>(), Lifetime::Single, Eager),
            Bound<WorldUnlock::ActiveWorldUnlockStrategy>(
                AllInterfaces<WorldUnlock::ActiveWorldUnlockStrategy>(), Lifetime::Single, Eager),
            Bound<Kestrix::Util::Prompt::UserPrompts>(AllInterfaces<Kestrix::Util::Prompt::UserPrompts>(),
                                                      Lifetime::Single, Eager),
            Bound<Game::PlaytimeTracker>(AllInterfaces<Game::PlaytimeTracker>(), Lifetime::Single, Eager),
            Bound<Kestrix::Survey::SurveyController>(AllInterfaces<Kestrix::Survey::SurveyController>(),
                                                     Lifetime::Single, Eager),
            Bound<Zoravel::Game::DailyReward::DailyBonusRewardSelector>(
                AllInterfaces<Zoravel::Game::DailyReward::DailyBonusRewardSelector>(), Lifetime::Single, Eager),
            Bound<Zoravel::Game::PrizeTrack>(AllInterfaces<Zoravel::Game::PrizeTrack>(), Lifetime::Single, Eager),
            Bound<Zoravel::Game::DailyReward::CollectCalendarRewardCommand>(
                AllInterfaces<Zoravel::Game::DailyReward::CollectCalendarRewardCommand>(), Lifetime::Single, Eager),
            Bound<Commands::UpgradeTrialCommand>(OwnType<Commands::UpgradeTrialCommand>(), Lifetime::Single,
                                                 Eager),
            Bound<Game::UpgradeTrialManager>(AllInterfaces<Game::UpgradeTrialManager>(), Lifetime::Single, Eager),
            Bound<Kestrix::Store::PurchasesInitializer>(AllInterfaces<Kestrix::Store::PurchasesInitializer>(),
                                                        Lifetime::Single, Eager),
            Bound<Kestrix::Store::Purchases>(AllInterfaces<Kestrix::Store::Purchases>(), Lifetime::Single, Eager),
            Bound<Game::DailyGemDelivery>(AllInterfaces<Game::DailyGemDelivery>(), Lifetime::Single, Eager),
            Bound<Game::ConsumablesController>(OwnType<Game::ConsumablesController>(), Lifetime::Single,
                                               Eager),
            Bound<Kestrix::Store::PurchaseUpgradeCommand>(Under<Kestrix::Store::IPurchaseUpgradeCommand>(),
                                                          Lifetime::Single, WhenAsked),
            Bound<Views::PurchasesView>(Under<Views::IPurchasesView>(), Lifetime::Single, Open),
            Bound<Zoravel::Views::SaleGraphic>(OwnType<Zoravel::Views::SaleGraphic>(), Lifetime::Single, WhenAsked),
            Bound<UI::IAPImageSwapper>(Under<Di::IInitializable>(), Lifetime::Transient, Open),
            // 2. Single, eager, own type.
            Bound<Util::NumberFormatter>(OwnType<Util::NumberFormatter>(), Lifetime::Single, Eager),
            Bound<Game::IncrementalCurrencyEvent>(OwnType<Game::IncrementalCurrencyEvent>(), Lifetime::Single,
                                                  Eager),
            // 3. Single, eager, particular contracts.
            Bound<Game::WorldLoader>(Under<Game::WorldLoader, Di::IInitializable, Di::IDisposable>(),
                                     Lifetime::Single, Eager),
            Bound<Views::ViewDisplayManager>(Under<Views::IViewDisplayManager>(), Lifetime::Single, Eager),
            Bound<WorldUnlock::ExperienceLevelUnlockStrategy>(Under<WorldUnlock::IWorldUnlockStrategy>(),
                                                              Lifetime::Single, Eager),
            Bound<WorldUnlock::MergePointWorldUnlockStrategy>(Under<WorldUnlock::IWorldUnlockStrategy>(),
                                                              Lifetime::Single, Eager),
            Bound<Save::AndroidSaveManager>(Under<Save::ISaveManager, Di::ITickable>(), Lifetime::Single,
                                            Eager),
            // 4. Single, when asked, all interfaces, made new.
            Bound<Game::AnonymousLogin>(AllInterfaces<Game::AnonymousLogin>(), Lifetime::Single, WhenAsked),
            Bound<Text::LocalizedTextProvider>(AllInterfaces<Text::LocalizedTextProvider>(), Lifetime::Single,
                                               WhenAsked),
            Bound<Game::TileSpawner>(AllInterfaces<Game::TileSpawner>(), Lifetime::Single, WhenAsked),
            Bound<Views::ShopBuyCommand>(AllInterfaces<Views::ShopBuyCommand>(), Lifetime::Single, WhenAsked),
            Bound<Game::ActiveBoosts>(AllInterfaces<Game::ActiveBoosts>(), Lifetime::Single, WhenAsked),
            Bound<Commands::MegaBundleDropCommand>(AllInterfaces<Commands::MegaBundleDropCommand>(),
                                                   Lifetime::Single, WhenAsked),
            Bound<Game::ZoomCameraToFitCommand>(AllInterfaces<Game::ZoomCameraToFitCommand>(),
                                                Lifetime::Single, WhenAsked),
            Bound<Animation::ButterflyBonus>(AllInterfaces<Animation::ButterflyBonus>(), Lifetime::Single,
                                             WhenAsked),
            Bound<Kestrix::Data::NotificationsData>(AllInterfaces<Kestrix::Data::NotificationsData>(),
                                                    Lifetime::Single, WhenAsked),
            // 5. Single, when asked, own type, made new.
            Bound<Util::ScreenShot>(OwnType<Util::ScreenShot>(), Lifetime::Single, WhenAsked),
            Bound<Util::VibrationManager>(OwnType<Util::VibrationManager>(), Lifetime::Single, WhenAsked),
            Bound<Game::TarnwickFiller>(OwnType<Game::TarnwickFiller>(), Lifetime::Single, WhenAsked),
            Bound<Views::ShopFreeItemCommand>(OwnType<Views::ShopFreeItemCommand>(), Lifetime::Single, WhenAsked),
            Bound<Views::ShopGemsItemCommand>(OwnType<Views::ShopGemsItemCommand>(), Lifetime::Single, WhenAsked),
            Bound<Commands::FollowSocialGiftCommand>(OwnType<Commands::FollowSocialGiftCommand>(), Lifetime::Single,
                                                     WhenAsked),
            // 6. Single, when asked, interface to implementation.
            Bound<Kestrix::System::AndroidReviewRequest>(Under<Kestrix::System::IReviewRequest>(), Lifetime::Single,
                                                         WhenAsked),
            Bound<Game::ButterflyBonusData>(Under<Game::IButterflyBonusData>(), Lifetime::Single, WhenAsked),
            // 7. Lists, each single.
            Bound<Gifts::GiftClickHandler>(Under<Game::ITileClickHandler, Di::IDisposable>(), Lifetime::Single, Open),
            Bound<Game::SpawnButterflyTapHandler>(Under<Game::ITileClickHandler>(), Lifetime::Single, Open),
            Bound<Zoravel::UserPrompt::ZoravelNotificationPrompt>(Under<Kestrix::Util::Prompt::IUserPromptAction>(),
                                                                  Lifetime::Single, Open),
            Bound<Zoravel::UserPrompt::ZoravelRatingPrompt>(Under<Kestrix::Util::Prompt::IUserPromptAction>(),
                                                            Lifetime::Single, Open),
            Bound<Zoravel::UserPrompt::ZoravelSocialPrompt>(Under<Kestrix::Util::Prompt::IUserPromptAction>(),
                                                            Lifetime::Single, Open),
            // 8. One scene component each, from the hierarchy, single.
            Bound<Zoravel::Views::ReferralCodeView>(OwnType<Zoravel::Views::ReferralCodeView>(), Lifetime::Single,
                                                    Open),
            Bound<Views::TabManager>(AllInterfaces<Views::TabManager>(), Lifetime::Single, Eager),
            Bound<Views::SurveyView>(OwnType<Views::SurveyView>(), Lifetime::Single, Open),
            Bound<Util::SpriteManager>(OwnType<Util::SpriteManager>(), Lifetime::Single, Eager),
            Bound<Zoravel::Views::TopBarView>(OwnType<Zoravel::Views::TopBarView>(), Lifetime::Single, Open),
            Bound<Zoravel::Views::TopBarView>(Under<Zoravel::Views::ITopBarView>(), Lifetime::Single, Open),
            Bound<Game::TileSpawnProgress>(OwnType<Game::TileSpawnProgress>(), Lifetime::Single, Open),
            Bound<Kestrix::Views::SettingsView>(OwnType<Kestrix::Views::SettingsView>(), Lifetime::Single, Open),
            Bound<Zoravel::UI::MegaBundleTab>(OwnType<Zoravel::UI::MegaBundleTab>(), Lifetime::Single, Open),
            Bound<Zoravel::Views::MegaBundleView>(OwnType<Zoravel::Views::MegaBundleView>(), Lifetime::Single, Open),
            // 10. Transient scene components, one from the hierarchy per request.
            Bound<Text::LocalizedText>(OwnType<Text::LocalizedText>(), Lifetime::Transient, Open),
            Bound<Views::ToggleButton>(OwnType<Views::ToggleButton>(), Lifetime::Transient, Open),
            // 11. The installer's editor references.
            Bound<Views::IPopupDialogView>(Under<Views::IPopupDialogView>(), Lifetime::Single, Open),
            Bound<Views::ISharedOverlayView>(Under<Views::ISharedOverlayView>(), Lifetime::Single, Open),
            Bound<Kestrix::Views::AudioClips>(OwnType<Kestrix::Views::AudioClips>(), Lifetime::Single, Open),
            Bound<Tutorial::TutorialManager>(AllInterfaces<Tutorial::TutorialManager>(), Lifetime::Single, Open),
            Bound<UI::ShopButton>(AllInterfaces<UI::ShopButton>(), Lifetime::Single, Open),
            Bound<Views::StoreView>(OwnType<Views::StoreView>(), Lifetime::Single, Open),
            Bound<Zoravel::Views::ISurpriseBoxView>(Under<Zoravel::Views::ISurpriseBoxView>(),
                                                    Lifetime::Cached, Open, "Old"),
            Bound<Zoravel::Views::ISurpriseBoxView>(Under<Zoravel::Views::ISurpriseBoxView>(),
                                                    Lifetime::Cached, Open, "New"),
            Bound<Zoravel::Views::ISurpriseBoxView>(Under<Zoravel::Views::ISurpriseBoxView>(),
                                                    Lifetime::Cached, Open, "New2"),
            // 12. Data assets, single.
            Bound<Data::WorldSet>(OwnType<Data::WorldSet>(), Lifetime::Single, Open),
            Bound<Kestrix::Data::UserPromptSettings>(Under<Kestrix::Data::IUserPromptSettings>(), Lifetime::Single,
                                                     Open),
            Bound<Badge::BadgeDataSet>(OwnType<Badge::BadgeDataSet>(), Lifetime::Single, Open),
            // 14. Made by factory classes, single.
            Bound<UI::SplashTimelineControl>(OwnType<UI::SplashTimelineControl>(), Lifetime::Single, Open),
            // 15. By id, single.
            Bound<Tutorial::TutorialOverlayController>(
                Under<Tutorial::ITutorialOverlayController>(), Lifetime::Single, Open, "Start"),
            Bound<Tutorial::Boost::BoostTutorialOverlayController>(
                Under<Tutorial::ITutorialOverlayController>(), Lifetime::Single, Open, "Boost"),
        },
        false);
}

} // namespace
} // namespace Zoravel::App
