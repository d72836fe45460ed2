#include "app/PlayActions.test.h"
#include "board/grid/ISnapGrid.h"
#include "board/store/StoreItemView.h"
#include "board/worlds/ScrollRectSnap.h"
#include "board/worlds/WorldSelectorItemView.h"
#include "board/worlds/WorldSelectorView.h"
#include "core/data/worlds/AnimalData.h"
#include "core/data/worlds/WorldData.h"
#include "core/save/ISaveManager.h"
#include "core/save/PlayerData.h"
#include "core/save/PlayerSettings.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Zoravel::App::Testing
{
namespace
{

using Kestrix::SaveData::PlayerData;
using Kestrix::SaveData::PlayerSettings;
using Game::ContainerType;
using Game::WorldId;

constexpr const char* ShopButton = "CameraCanvas/pnlBottomButtons/bg/btnShop/btnStoreActive";
constexpr const char* StoreClose = "CameraCanvas/pnlStore/btnClose";
constexpr const char* SwitchButton = "CameraCanvas/SwitchBiomeButton/Button";

// The whole game, headless, from a saved day world past its first-run tutorial: the animal store,
// the world selector and a switch of worlds, played through the pointer layer.
class WorldsPlay : public ::testing::Test
{
protected:
    // A first run reaches the day world; the record then gets the test's values and the game
    // starts again on it, with the remote values given.
    void StartWith(const std::function<void(PlayerData&, PlayerSettings&)>& change)
    {
        game.keepLog = true;
        game.Start();
        ASSERT_TRUE(game.StepUntilScene("Main", 1200));
        player.Frame(30);
        game.Stop();
        game.SavePastTutorial(
            [&](PlayerData& data, PlayerSettings& settings)
            {
                data.LastExitTime = Engine::DateTime::Now();
                data.Slots.clear();
                change(data, settings);
                settings.MaxUnlockLevel[WorldId::World1] = data.MaxUnlockLevel;
                settings.ExperienceLevel[WorldId::World1] = data.ExperienceLevel;
                settings.CoinBalance[WorldId::World1] = data.CoinBalance;
                HeadlessGame::EarnWorldBadges(settings, WorldId::World1);
            });

        game.errors.clear();
        game.Start();
        log.emplace(game);
        ASSERT_TRUE(game.StepUntilScene("Main", 1200));
        player.Frame(90);
        if (Engine::GameObject* close = player.Active("CameraCanvas/WelcomeBackView/Panel/CloseButton"))
            player.Tap(*close);
        player.Frame(30);
    }


    Kestrix::Views::StoreItemView* Row(int level) const
    {
        for (Kestrix::Views::StoreItemView* row : player.Scene().FindComponents<Kestrix::Views::StoreItemView>())
            if (row->level == level && row->gameObject().activeInHierarchy())
                return row;
        return nullptr;
    }

    Views::WorldSelectorView* Selector() const
    {
        Engine::GameObject* object = player.Active("CameraCanvas/WorldSelectorView");
        return object != nullptr ? object->GetComponent<Views::WorldSelectorView>() : nullptr;
    }
    Views::WorldSelectorItemView* Card(WorldId world) const
    {
        if (Views::WorldSelectorView* selector = Selector())
            for (const auto& card : selector->cards())
                if (card && card->world().WorldId == world)
                    return card.Get();
        return nullptr;
    }

    // The free seat whose anchor is nearest the board's origin, the earlier of equals.
    int NearestFreeSeat() const
    {
        const Game::ISnapGrid& board = game.World().Resolve<Game::ISnapGrid>();
        int best = -1;
        float bestDistance = std::numeric_limits<float>::infinity();
        const auto& slots = board.SnapPositions();
        for (int index = 0; index < static_cast<int>(slots.size()); ++index)
        {
            const Engine::GameObject* slot = slots[index].Get();
            if (slot == nullptr || !slot->activeInHierarchy() || board.Slots().contains(index))
                continue;
            const Engine::Transform* anchor = slot->transform().Find("anchor");
            const Engine::Vector3 at = anchor != nullptr ? anchor->position() : slot->transform().position();
            const float distance = std::sqrt(at.x * at.x + at.y * at.y + at.z * at.z);
            if (distance < bestDistance)
            {
                best = index;
                bestDistance = distance;
            }
        }
        return best;
    }

    HeadlessGame game;
    Player player{game};
    std::optional<LogLines> log;
};

// The store sells, with the highest discovered animal at index 10: hearts buy levels 2 to 8
// (L ≤ M − 2 with bundles of index 0), gems levels 9 and 10, and levels 11 (named, discovered)
// and 12 ("??") stay locked; a heart
// price is 4500 × 2.7^(L − 2), × 1.15 per earlier purchase; an unreadable gem price list falls
// back to 2 × L. A bought animal lands as an egg on the free seat nearest the origin. The night
// world, counting merge points since the first run, sells for its first price of 25 gems (an
// unreadable price table keeps the table in force); bought, it is celebrated, and entered it
// opens after the splash.
TEST_F(WorldsPlay, BuysAnAnimalForHeartsThenTheNightWorldForGemsAndSwitchesToIt)
{
    game.remoteValues = {{"AnimalGemPrices", "abc"},
                         {"WorldGemCosts", "1:abc:5"},
                         {"AvailableWorlds", "World1,Atlantis,World2,World3"}};
    StartWith(
        [](PlayerData& data, PlayerSettings& settings)
        {
            data.ExperienceLevel = 3;
            data.MaxUnlockLevel = 10;
            data.CoinBalance = 100000.0f;
            // Eight seats at level 3; three stay free.
            for (const auto& [slot, level] : std::map<int, int>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {6, 4}})
                data.Slots[slot] = {level, ContainerType::None};
            settings.GemBalance = 60;
        });
    EXPECT_GE(log->Count("Could not parse costs abc, 5"), 1);

    // The store, from its button.
    player.Tap(ShopButton);
    ASSERT_NE(player.Active("CameraCanvas/pnlStore"), nullptr);
    EXPECT_EQ(Row(1), nullptr) << "the bundles' own animal is not sold";
    for (int level = 2; level <= 13; ++level)
    {
        SCOPED_TRACE(level);
        Kestrix::Views::StoreItemView* row = Row(level);
        ASSERT_NE(row, nullptr);
        const bool forHearts = level <= 8;
        const bool forGems = level == 9 || level == 10;
        EXPECT_EQ(row->buyButton->gameObject().activeSelf(), forHearts);
        EXPECT_EQ(row->buyWithGemsButton->gameObject().activeSelf(), forGems);
        EXPECT_EQ(row->lockButton->activeSelf(), !forHearts);
        if (forGems)
        {
            EXPECT_EQ(row->gemsPriceLabel->text(), std::to_string(2 * level));
        }
    }
    EXPECT_GT(log->Count("Could not parse gem price of animal using default"), 0);
    EXPECT_EQ(Row(11)->nameLabel->text(), Row(11)->title) << "discovered";
    EXPECT_EQ(Row(12)->nameLabel->text(), "??");

    const int seat = NearestFreeSeat();
    ASSERT_GE(seat, 0);
    const float hearts = game.Saves().PlayerData().CoinBalance;
    player.Tap(Row(3)->buyButton->gameObject());
    EXPECT_FLOAT_EQ(game.Saves().PlayerData().CoinBalance, hearts - 12150.0f);
    EXPECT_EQ(game.Saves().PlayerData().PurchaseCounts.at(2), 1);
    ASSERT_TRUE(player.FramesUntil([&] { return player.TileIn(seat) != nullptr; }, 120)) << "seat " << seat;
    EXPECT_EQ(player.TileIn(seat)->Type(), 2);
    EXPECT_EQ(player.TileIn(seat)->GetContainerType(), ContainerType::Egg);
    const auto purchases = player.Events("AnimalPurchase");
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(Player::Value(purchases[0], "value"), "3");
    player.Tap(StoreClose);
    ASSERT_TRUE(player.FramesUntil([&] { return player.Active("CameraCanvas/pnlStore") == nullptr; }, 600));

    // The selector, from the switch button: the listed worlds in the list's order.
    player.Frame(30);
    player.Tap(SwitchButton);
    ASSERT_TRUE(player.FramesUntil([&] { return Selector() != nullptr; }, 120));
    player.Frame(30);
    std::vector<WorldId> order;
    for (const auto& card : Selector()->cards())
        order.push_back(card->world().WorldId);
    EXPECT_EQ(order, (std::vector<WorldId>{WorldId::World1, WorldId::World2, WorldId::World3}));
    Views::WorldSelectorItemView* night = Card(WorldId::World2);
    ASSERT_NE(night, nullptr);
    EXPECT_EQ(Selector()->scrollRect->CurrentIndex(), 1) << "the world being unlocked";
    ASSERT_NE(player.Active("CameraCanvas/WorldSelectorView"), nullptr);
    EXPECT_EQ(night->currentGemPrice(), 25);
    EXPECT_EQ(night->gemPrice->text(), "25");
    EXPECT_FALSE(night->enterButton->gameObject().activeInHierarchy());
    ASSERT_TRUE(night->getNowButton->gameObject().activeInHierarchy());

    player.Tap(night->getNowButton->gameObject());
    EXPECT_EQ(game.Saves().Settings().GemBalance, 35);
    const auto& unlocked = game.Saves().Settings().UnlockedWorlds;
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), WorldId::World2), unlocked.end());
    const auto unlocks = player.Events("WorldUnlocked");
    ASSERT_FALSE(unlocks.empty());
    EXPECT_EQ(Player::Value(unlocks.back(), "WorldId"), "World2");
    EXPECT_EQ(Player::Value(unlocks.back(), "Reason"), "Purchase");

    // The new world's celebration over the selector: a tap before 0.5 s jumps there, one after
    // 1.2 s closes it.
    Engine::PlayableDirector* timeline = player.CelebrationAt(0.1);
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->gameObject().name(), "BiomeUnlock");
    EXPECT_EQ(player.Celebration()->txtTitle->text(), "New world unlocked!");
    player.TapScreen();
    EXPECT_NEAR(timeline->time(), 0.5, 0.05);
    ASSERT_TRUE(player.FramesUntil([&] { return timeline->time() > 1.25; }, 120));
    player.TapScreen();
    ASSERT_TRUE(player.FramesUntil([&] { return player.Celebration() == nullptr && Selector() != nullptr; }, 120));

    // Entered, the night world opens after the splash.
    night = Card(WorldId::World2);
    ASSERT_NE(night, nullptr);
    ASSERT_TRUE(night->enterButton->gameObject().activeInHierarchy());
    const Engine::DateTime left = Engine::DateTime::Now();
    const std::size_t switchesBefore = player.Events("SwitchBiomeButton").size();
    player.Tap(night->enterButton->gameObject());
    EXPECT_EQ(Selector(), nullptr);
    EXPECT_GE(game.Saves().PlayerData().LastExitTime, left) << "the day world's exit is stamped";
    ASSERT_TRUE(player.FramesUntil(
        [&]
        {
            return game.game->runtime().scenes().activeScene().name() == "Main" && game.SceneContainer() != nullptr &&
                   game.Saves().Settings().CurrentWorld() == WorldId::World2 && !player.Tiles().empty();
        },
        60 * 60));
    const auto switches = player.Events("SwitchBiomeButton");
    ASSERT_EQ(switches.size(), switchesBefore + 1);
    EXPECT_EQ(Player::Value(switches.back(), "ToWorld"), "World2");
    EXPECT_EQ(game.Saves().Settings().GemBalance, 35);
    EXPECT_GE(game.Saves().Settings().CoinBalance.at(WorldId::World1), hearts - 12150.0f) << "the day world keeps its hearts";
    // The bad remote values are all that went wrong.
    for (const std::string& error : game.errors)
        EXPECT_TRUE(error == "Could not parse costs abc, 5" || error == "Could not parse gem price of animal using default")
            << error;
}

} // namespace
} // namespace Zoravel::App::Testing
