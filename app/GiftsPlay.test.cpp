#include "app/HeadlessGame.test.h"
#include "app/PlayActions.test.h"
#include "board/achievements/AchievementSignals.h"
#include "board/economy/BoostViewSignals.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/economy/IExperienceTracker.h"
#include "board/grid/AnimalTile.h"
#include "board/worlds/WorldSelectorView.h"
#include "core/save/ISaveManager.h"
#include "core/save/PlayerData.h"
#include "core/save/PlayerSettings.h"
#include "core/save/record/ISaveManager.h"
#include "core/util/ads/IAdMediator.h"
#include "core/views/dialogs/QuestionPopupView.h"
#include "core/settings/IServerSettings.h"
#include "platform/di/SignalBus.h"
#include "platform/di/ProjectContext.h"
#include "platform/services/ads/AdNetworkScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/achievements/AchievementState.h"
#include "progression/requirements/RequirementProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Zoravel::App
{
namespace
{

using Game::ContainerType;

// A world past the first-run tutorial whose highest animal is the fifth (index 4), on an empty
// board: the game is started once to write its files, which are then changed as a saved game
// would hold them.
void SaveWorldPastTheTutorial(Testing::HeadlessGame& game)
{
    game.SaveWorldPastTutorial(
        [](Kestrix::SaveData::PlayerData& data, Kestrix::SaveData::PlayerSettings&)
        {
            data.MaxUnlockLevel = 4;
            data.Slots.clear();
        });
}

// The rules: Earlier gives a gift at every ordinary spawn from the fifth animal on when the
// chance is 1; Default none before the eighth animal. A name in the wrong case is no rule set.
TEST(GiftsPlay, OrdinaryBundlesFollowTheRemoteGiftRules)
{
    struct Case
    {
        const char* setting;
        ContainerType spawned;
        bool logged;
    };
    const Case cases[] = {
        {"Earlier", ContainerType::Gift, false},
        {"earlier", ContainerType::Egg, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.setting);
        Testing::HeadlessGame game;
        SaveWorldPastTheTutorial(game);
        game.remoteValues = {{"GiftStrategy", c.setting}, {"GiftUnlockChance", "1"}};
        ASSERT_TRUE(game.EnterWorld());
        Di::Container& world = game.World();
        auto& remote = world.Resolve<Kestrix::Util::IServerSettings>();
        ASSERT_EQ(remote.GiftStrategy(), c.setting);

        auto& saves = world.Resolve<Kestrix::SaveData::ISaveManager>();
        ASSERT_EQ(saves.PlayerData().MaxUnlockLevel, 4);

        game.StepSeconds(35); // the bundles of the time away and of the spawn timer

        // The board was saved empty: everything on it now came from ordinary spawns.
        std::vector<ContainerType> spawned;
        for (const auto& [slot, tile] : saves.PlayerData().Slots)
            spawned.push_back(tile.ContainerType);
        ASSERT_GE(spawned.size(), 3u);
        EXPECT_TRUE(
            std::all_of(spawned.begin(), spawned.end(), [&](ContainerType t) { return t == c.spawned; }))
            << "expected every new bundle to be " << Engine::EnumToString(c.spawned);
        const std::string error = std::string("Could not find a gift strategy for setting: ") + c.setting;
        EXPECT_EQ(std::count(game.errors.begin(), game.errors.end(), error), c.logged ? 1 : 0);
    }
}

std::vector<Data::RequirementType> ProcessorTypes(Di::Container& scene)
{
    std::vector<Data::RequirementType> types;
    for (auto* processor : scene.ResolveAll<Requirements::RequirementProcessor>())
        types.push_back(processor->HandlesType());
    return types;
}

// What later features rely on in both scenes: the requirement processors in their binding
// order; and in the world scene, stat signals that nobody counts yet.
TEST(GiftsPlay, BothScenesJudgeRequirementsAndTheWorldDropsUncountedStats)
{
    const std::vector<Data::RequirementType> order{
        Data::RequirementType::AnimalLevel,   Data::RequirementType::None,
        Data::RequirementType::PrestigeLevel, Data::RequirementType::PurchaseUnlock,
        Data::RequirementType::WorldUnlock,   Data::RequirementType::XpLevel};
    Testing::HeadlessGame game;
    game.keepLog = true;
    game.Start();
    ASSERT_TRUE(game.StepUntilScene("WorldChooser"));
    EXPECT_EQ(ProcessorTypes(*game.SceneContainer()), order);
    ASSERT_TRUE(game.StepUntilScene("Main"));
    Di::Container& world = *game.SceneContainer();
    EXPECT_EQ(ProcessorTypes(world), order);

    // The world selector is there too, and tells its listeners of each refresh.
    auto& selector = world.Resolve<Views::WorldSelectorView>();
    int refreshed = 0;
    Engine::ScopedConnection refresh =
        selector.OnRefresh().Add([&](Views::IWorldSelectorView&) { ++refreshed; });
    selector.Refresh();
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(selector.MergePointPanel);
    EXPECT_TRUE(selector.MergePointCount);

    auto& bus = world.Resolve<Di::SignalBus>();
    using namespace Kestrix::Achievement;
    EXPECT_NO_THROW(bus.Fire(AnimalPurchaseSignal{Game::WorldId::World1, 2, 1}));
    EXPECT_NO_THROW(bus.Fire(ActiveAccessorySignal{Game::WorldId::World1, Data::AccessoryId{}, 1}));
    EXPECT_NO_THROW(bus.Fire(BoostsUsedSignal{}));
    EXPECT_NO_THROW(bus.Fire(DailyBonusSignal{Kestrix::Data::DailyBonusType::Boost}));
    EXPECT_NO_THROW(bus.Fire(AdRewardCountsSignal{WatchAdType::WelcomeBackBonus, 1}));
    EXPECT_NO_THROW(bus.Fire(ButterfliesCaughtSignal{1}));
    EXPECT_NO_THROW(bus.Fire(Views::UpdateInventorySignal{}));
    game.Step(2);
    EXPECT_TRUE(game.errors.empty());
}

constexpr const char* Dialog = "CameraCanvas/pnlSurpriseBox";
constexpr const char* GemButton = "CameraCanvas/pnlSurpriseBox/Frame/Buttons/GemsUpgradeButton";
constexpr const char* AdvertButton = "CameraCanvas/pnlSurpriseBox/Frame/Buttons/UpgradeButton";
constexpr const char* CloseButton = "CameraCanvas/pnlSurpriseBox/Frame/CloseButton";

// A saved world at experience level 3 (achievements on) whose highest animal is the tenth, with
// 10 gems and a wrapped gift in slot 0. The rules: the gift opens between the gift rules' lowest
// level (2) and one below the cap (9 - 4 + 1 = 6); an upgrade raises it above the opened level
// up to the cap; closing gives level x (level + 1) / 2 points.
void SaveWorldWithAGift(Testing::HeadlessGame& game)
{
    game.SaveWorldPastTutorial(
        [](Kestrix::SaveData::PlayerData& data, Kestrix::SaveData::PlayerSettings& settings)
        {
            data.ExperienceLevel = 3;
            data.MaxUnlockLevel = 9;
            data.Slots = {{0, {0, ContainerType::Gift}}};
            settings.MaxUnlockLevel[settings.CurrentWorld()] = data.MaxUnlockLevel;
            settings.GemBalance = 10;
        });
}

// Enters the saved world, taps away what the start celebrates and taps the gift open through the
// pointer layer; the opened tile, or null.
Game::AnimalTile* OpenTheGift(Testing::HeadlessGame& game, Testing::Player& player)
{
    game.keepLog = true;
    game.Start();
    if (!game.StepUntilScene("Main"))
        return nullptr;
    player.Frame(30);
    for (int taps = 0; taps < 10 && player.Celebration() != nullptr; ++taps)
    {
        player.TapScreen();
        player.Frame(60);
    }
    Game::AnimalTile* gift = player.TileIn(0);
    if (player.Celebration() != nullptr || gift == nullptr || gift->GetContainerType() != ContainerType::Gift)
        return nullptr;
    player.Tap(gift->gameObject());
    if (!player.FramesUntil([&] { return player.Active(Dialog) != nullptr; }, 60))
        return nullptr;
    player.Frame(10);
    return gift;
}

// Taps away the upgrade's celebration until the dialog's close button shows again.
void WaitForTheCloseButton(Testing::Player& player)
{
    for (int taps = 0; taps < 5 && player.Active(CloseButton) == nullptr; ++taps)
    {
        player.Frame(60);
        if (player.Celebration() != nullptr)
            player.TapScreen();
    }
    player.Frame(30);
}

// A gem upgrade costs 2 gems and counts one UpgradeGiftBasket advert reward; the upgraded animal
// is in the saved slots at once and after a restart.
TEST(GiftsPlay, ATappedGiftUpgradedWithGemsAndClosedKeepsItsAnimalAcrossARestart)
{
    Testing::HeadlessGame game;
    SaveWorldWithAGift(game);
    Testing::Player player(game);
    Game::AnimalTile* gift = OpenTheGift(game, player);
    ASSERT_NE(gift, nullptr);
    Di::Container& world = *game.SceneContainer();
    using AdRewards = Kestrix::SaveData::Record::ISaveManager<Kestrix::SaveData::AchievementState>;
    auto& adRewards = world.Resolve<AdRewards>().Data().AdRewardCounts;
    const int countedBefore = adRewards[Kestrix::Achievement::WatchAdType::UpgradeGiftBasket];
    auto& experience = world.Resolve<Game::IExperienceTracker>();
    const int pointsBefore = experience.ExperiencePoints();

    const int opened = gift->Type();
    EXPECT_TRUE(gift->IsHatched());
    EXPECT_GE(opened, 2);
    EXPECT_LE(opened, 5);
    auto& saves = world.Resolve<Kestrix::SaveData::ISaveManager>();
    EXPECT_EQ(saves.PlayerData().Slots.at(0).Type, opened) << "the opened animal is saved at once";
    const auto* notice = player.Active("CameraCanvas/pnlSurpriseBox/Frame/WatchAdNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetComponent<Engine::UI::Text>()->text(), "Watch a video to upgrade your animal");
    const auto* price = player.Active("CameraCanvas/pnlSurpriseBox/Frame/Buttons/GemsUpgradeButton/GemsLabel");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->GetComponent<Engine::UI::Text>()->text(), "2");

    player.Tap(GemButton);
    const int upgraded = gift->Type();
    EXPECT_GT(upgraded, opened);
    EXPECT_LE(upgraded, 6);
    EXPECT_EQ(world.Resolve<Game::ICurrencyTracker>().GemBalance(), 8);
    EXPECT_EQ(saves.PlayerData().Slots.at(0).Type, upgraded) << "the paid upgrade is saved at once";
    EXPECT_EQ(adRewards[Kestrix::Achievement::WatchAdType::UpgradeGiftBasket], countedBefore + 1);

    WaitForTheCloseButton(player);
    ASSERT_NE(player.Active(CloseButton), nullptr);
    player.Tap(CloseButton);
    player.Frame(30);
    EXPECT_EQ(player.Active(Dialog), nullptr);
    EXPECT_EQ(experience.ExperiencePoints() - pointsBefore, upgraded * (upgraded + 1) / 2);
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
    game.Stop();

    const auto saved = game.ReadSave<Kestrix::SaveData::PlayerData>("data.json");
    EXPECT_EQ(saved.Slots.at(0).Type, upgraded);
    EXPECT_EQ(saved.Slots.at(0).ContainerType, ContainerType::None);
    EXPECT_EQ(game.ReadSave<Kestrix::SaveData::PlayerSettings>("settings.json").GemBalance, 8);

    game.Start();
    ASSERT_TRUE(game.StepUntilScene("Main"));
    game.Step(10);
    Testing::Player again(game);
    Game::AnimalTile* kept = again.TileIn(0);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->IsHatched());
    EXPECT_EQ(kept->Type(), upgraded);
    game.Stop();
}

// The advert button through the local ad network: a watched advert answers granted, then not as
// it closes, and raises the gift once; one closed early or failing to show leaves the gift as it
// opened, with both upgrade buttons usable again.
TEST(GiftsPlay, TheAdvertUpgradePaysOnceForAWatchedAdvertAndNothingOtherwise)
{
    struct Case
    {
        const char* shows;
        bool upgraded;
    };
    const Case cases[] = {
        {R"("complete")", true},
        {R"("close")", false},
        {R"({"outcome": "fail", "code": -1})", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shows);
        Testing::HeadlessGame game;
        SaveWorldWithAGift(game);
        game.adNetwork = Services::AdNetworkScript::Parse(std::string(R"({"rewarded": {"shows": [)") + c.shows + "]}}");
        Testing::Player player(game);
        Game::AnimalTile* gift = OpenTheGift(game, player);
        ASSERT_NE(gift, nullptr);
        Di::Container& world = *game.SceneContainer();
        auto& mediator = game.game->projectContext().container()->Resolve<Kestrix::Util::Ads::Mediation::IAdMediator>();
        ASSERT_TRUE(player.FramesUntil([&] { return mediator.AdAvailable(Kestrix::Util::Ads::Mediation::AdType::Rewarded); }, 1800));
        using AdRewards = Kestrix::SaveData::Record::ISaveManager<Kestrix::SaveData::AchievementState>;
        auto& adRewards = world.Resolve<AdRewards>().Data().AdRewardCounts;
        const int countedBefore = adRewards[Kestrix::Achievement::WatchAdType::UpgradeGiftBasket];
        const int opened = gift->Type();

        player.Tap(AdvertButton);
        player.Seconds(10.0);
        WaitForTheCloseButton(player);
        auto& saves = world.Resolve<Kestrix::SaveData::ISaveManager>();
        EXPECT_EQ(saves.PlayerData().Slots.at(0).Type, gift->Type());
        EXPECT_EQ(world.Resolve<Game::ICurrencyTracker>().GemBalance(), 10) << "an advert costs no gems";
        if (c.upgraded)
        {
            EXPECT_GT(gift->Type(), opened);
            EXPECT_LE(gift->Type(), 6);
            EXPECT_EQ(adRewards[Kestrix::Achievement::WatchAdType::UpgradeGiftBasket], countedBefore + 1);
        }
        else
        {
            EXPECT_EQ(gift->Type(), opened);
            EXPECT_EQ(adRewards[Kestrix::Achievement::WatchAdType::UpgradeGiftBasket], countedBefore);
            const auto* button = player.Active(AdvertButton);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->GetComponent<Engine::UI::Button>()->interactable());
            EXPECT_TRUE(player.Active(GemButton)->GetComponent<Engine::UI::Button>()->interactable());
        }
        game.Stop();
    }
}

// Switched on remotely as 25 gems: the thank-you question shows its yes alone, the yes gives
// the gems and counts the gift in the settings file; the next run offers nothing.
TEST(GiftsPlay, TheRetentionGiftIsGrantedOnceAndNeverOfferedAgain)
{
    Testing::HeadlessGame game;
    SaveWorldPastTheTutorial(game);
    const std::int64_t gemsBefore = game.ReadSave<Kestrix::SaveData::PlayerSettings>("settings.json").GemBalance;
    game.remoteValues = {{"RetentionGiftAvailable", "true"},
                         {"RetentionGiftType", "Gems"},
                         {"RetentionGiftParameter", "25"}};
    const auto question = [&]() -> Kestrix::Views::QuestionPopupView*
    {
        for (auto* popup : game.game->runtime().scenes().activeScene().FindComponents<Kestrix::Views::QuestionPopupView>())
            if (popup->gameObject().activeInHierarchy() && !popup->gameObject().IsMarkedForDestroy())
                return popup;
        return nullptr;
    };
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run);
        game.Start();
        ASSERT_TRUE(game.StepUntilScene("Main"));
        Testing::Player player(game);
        auto& remote = game.SceneContainer()->Resolve<Kestrix::Util::IServerSettings>();
        ASSERT_TRUE(player.FramesUntil([&] { return remote.IsReady(); }, 1200));
        const bool shown = player.FramesUntil([&] { return question() != nullptr; }, 300);
        if (run == 1)
        {
            EXPECT_FALSE(shown) << "the gift was received";
            game.Stop();
            break;
        }
        ASSERT_TRUE(shown);
        Kestrix::Views::QuestionPopupView& popup = *question();
        EXPECT_EQ(popup.Message->text(), "Thank you for playing!\n\nPlease accept this gift from us.");
        EXPECT_FALSE(popup.NoButton->gameObject().activeInHierarchy());
        player.Frame(5);
        player.Tap(popup.YesButton->gameObject());
        player.Frame(10);
        EXPECT_EQ(game.SceneContainer()->Resolve<Game::ICurrencyTracker>().GemBalance(), gemsBefore + 25);
        game.Stop();
        const auto settings = game.ReadSave<Kestrix::SaveData::PlayerSettings>("settings.json");
        EXPECT_EQ(settings.RetentionGiftsReceived, 1);
        EXPECT_EQ(settings.GemBalance, gemsBefore + 25);
    }
}

} // namespace
} // namespace Zoravel::App
