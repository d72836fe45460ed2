#include "app/PlayActions.test.h"
#include "board/grid/AnimalTile.h"
#include "board/spawning/TileSpawnProgress.h"
#include "board/store/StoreItemView.h"
#include "core/save/IPlayerData.h"
#include "core/save/ISaveManager.h"
#include "core/save/PlayerData.h"
#include "platform/di/Container.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <string>
#include <vector>

namespace Zoravel::App
{
namespace
{

using Testing::HeadlessGame;
using Testing::Player;

// A new player on a fresh folder, with nobody pressing for them: the first-run tutorial is played
// by taps through the running world scene, step after step, to its level-2 purchase in the store.
class TutorialPlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        game.autoplay = false;
        game.Start();
        ASSERT_TRUE(player.FramesUntil([&] { return player.Active(DayButton) != nullptr; }, 1200));
        player.Tap(DayButton);
        player.Tap(ReadyButton);
        ASSERT_TRUE(game.StepUntilScene("Main", 1200));
    }

    Kestrix::SaveData::IPlayerData& World() const
    {
        return game.SceneContainer()->Resolve<Kestrix::SaveData::ISaveManager>().PlayerData();
    }
    bool StepShown(int step) const { return player.Active("Tutorial/TutorialStep" + std::to_string(step)) != nullptr; }
    bool OnlyStepShown(int step) const
    {
        for (int i = 0; i < 6; ++i)
            if (StepShown(i) != (i == step))
                return false;
        return true;
    }
    // The one wrapped tile on the board once it has landed in its slot.
    Game::AnimalTile* Wrapped() const
    {
        for (Game::AnimalTile* tile : player.Tiles())
            if (!tile->IsHatched() && tile->CurrentSlotIndex >= 0 && !tile->gameObject().IsMarkedForDestroy())
                return tile;
        return nullptr;
    }
    void OpenWrapped()
    {
        Game::AnimalTile* tile = nullptr;
        ASSERT_TRUE(player.FramesUntil([&] { return (tile = Wrapped()) != nullptr; }));
        player.Seconds(1.0);
        const Engine::Ref<Game::AnimalTile> opened(*tile);
        player.Tap(tile->gameObject());
        ASSERT_TRUE(player.FramesUntil([&] { return !opened || opened->IsHatched() || player.Celebration() != nullptr; }));
    }

    static constexpr const char* DayButton = "CameraCanvas/StartingWorldView/DayPanel/DayButton";
    static constexpr const char* ReadyButton = "CameraCanvas/StartingWorldView/BottomPanel/ReadyButton";
    HeadlessGame game;
    Player player{game};
};

TEST_F(TutorialPlayTest, ANewPlayerIsGuidedFromTheFirstBundleToALevelTwoAnimalFromTheStore)
{
    // Step 0: one bundle, the spawner held; the rest of the HUD waits.
    ASSERT_TRUE(player.FramesUntil([&] { return OnlyStepShown(0); }));
    auto* spawner = player.Active("SpawnerDock/TileSpawner")->GetComponent<Game::TileSpawnProgress>();
    EXPECT_TRUE(spawner->IsPaused);
    EXPECT_EQ(player.Active("CameraCanvas/JournalButton"), nullptr);
    EXPECT_EQ(player.Tiles().size(), 1u);
    OpenWrapped();

    // Step 1: a second bundle by the second mark.
    ASSERT_TRUE(player.FramesUntil([&] { return OnlyStepShown(1); }, 300));
    EXPECT_EQ(player.Tiles().size(), 2u);
    OpenWrapped();

    // Step 2: the two animals merge into a new one, whose celebration is opened and closed.
    ASSERT_TRUE(player.FramesUntil([&] { return OnlyStepShown(2) && player.Pair().has_value(); }, 300));
    const auto pair = player.Pair();
    player.DragOnto(*pair->first, *pair->second);
    ASSERT_TRUE(player.FramesUntil([&] { return OnlyStepShown(-1); }, 300)) << "the merge hides the step";
    EXPECT_EQ(World().TutorialProgress, 2);
    OpenWrapped();
    ASSERT_NE(player.CelebrationAt(2.6), nullptr);
    player.TapScreen();
    ASSERT_TRUE(player.FramesUntil([&] { return player.Celebration() == nullptr; }, 120));

    // Step 3: the spawner's tap lets it run; its next bundle hides the step.
    ASSERT_TRUE(player.FramesUntil([&] { return OnlyStepShown(3); }, 300));
    EXPECT_TRUE(spawner->IsPaused);
    player.Tap(spawner->gameObject());
    ASSERT_TRUE(player.FramesUntil([&] { return !spawner->IsPaused; }, 180));
    ASSERT_TRUE(player.FramesUntil([&] { return OnlyStepShown(-1); }, 60 * 15)) << "a second tile on the board";
    EXPECT_FALSE(World().TutorialActive);
    EXPECT_EQ(World().TutorialProgress, 3);

    // The store step waits for the store's level and 1000 hearts; a while of merging earns them,
    // which the test grants in one go.
    World().MaxUnlockLevel = 4;
    World().CoinBalance = 500.0f;
    player.Seconds(1.0);
    EXPECT_TRUE(OnlyStepShown(-1)) << "500 hearts are not enough";
    World().CoinBalance = 1000.0f;
    ASSERT_TRUE(player.FramesUntil([&] { return OnlyStepShown(4); }, 180));
    EXPECT_TRUE(World().TutorialActive);
    EXPECT_FALSE(spawner->Interactable());

    // Step 4: the store button; step 5: the level-2 row's buy button.
    player.Tap("CameraCanvas/pnlBottomButtons/bg/btnShop/btnStoreActive");
    ASSERT_TRUE(player.FramesUntil([&] { return OnlyStepShown(5); }, 60));
    Kestrix::Views::StoreItemView* levelTwo = nullptr;
    ASSERT_TRUE(player.FramesUntil(
        [&]
        {
            for (auto* row : player.Scene().FindComponents<Kestrix::Views::StoreItemView>())
                if (row->level == 2 && row->buyButton && row->buyButton->gameObject().activeInHierarchy())
                    levelTwo = row;
            return levelTwo != nullptr;
        },
        60));
    // The animal costs more than the step's 1000 hearts: the player earns the rest first.
    World().CoinBalance = 10000.0f;
    ASSERT_TRUE(player.FramesUntil([&] { return levelTwo->buyButton->interactable(); }, 120));
    player.Tap(levelTwo->buyButton->gameObject());

    // Finished: written at once, the spawner free, the HUD back.
    ASSERT_TRUE(player.FramesUntil([&] { return World().TutorialProgress == 6; }, 60));
    EXPECT_EQ(World().GetPurchaseCount(1), 1);
    EXPECT_TRUE(OnlyStepShown(-1));
    EXPECT_FALSE(World().TutorialActive);
    EXPECT_FALSE(spawner->IsPaused);
    EXPECT_TRUE(spawner->Interactable());
    EXPECT_NE(player.Active("CameraCanvas/JournalButton"), nullptr);
    // Forced, so the writer thread has the record at once: a moment of real time, far short of the
    // throttle of an ordinary save request, sees it on disk.
    bool written = false;
    for (int attempt = 0; attempt < 200 && !written; ++attempt)
    {
        player.Frame(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        written = game.ReadSave<Kestrix::SaveData::PlayerData>("data.json").TutorialProgress == 6;
    }
    EXPECT_TRUE(written) << "the finished tutorial is on disk";
    for (int step = 0; step < 6; ++step)
        EXPECT_EQ(player.Events("tutorial_step" + std::to_string(step)).size(), 1u) << step;
    EXPECT_EQ(player.Events("TutorialComplete").size(), 1u);
}

} // namespace
} // namespace Zoravel::App
