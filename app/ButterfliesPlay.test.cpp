#include "app/HeadlessGame.test.h"
#include "app/PlayActions.test.h"
#include "board/butterflies/BonusHeartsView.h"
#include "board/butterflies/Butterfly.h"
#include "board/butterflies/ButterflyBonus.h"
#include "board/butterflies/IButterflyBonusData.h"
#include "board/economy/OfflineCurrency.h"
#include "core/save/ISaveManager.h"
#include "core/save/PlayerData.h"
#include "core/save/PlayerSettings.h"
#include "core/settings/IServerSettings.h"
#include "core/util/debug/DebugSettings.h"
#include "platform/engine/Transform.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace Zoravel::App
{
namespace
{

using Game::ContainerType;

// A level-3 world past the first-run tutorial with two level-1 animals, earning 2 hearts a
// second between them, and nothing else on the board.
void SaveWorldWithTwoAnimals(Testing::HeadlessGame& game)
{
    game.SaveWorldPastTutorial(
        [](Kestrix::SaveData::PlayerData& data, Kestrix::SaveData::PlayerSettings& settings)
        {
            data.ExperienceLevel = 3;
            data.MaxUnlockLevel = 2;
            data.CoinBalance = 0.0f;
            data.Slots.clear();
            data.Slots[0] = {0, ContainerType::None};
            data.Slots[1] = {0, ContainerType::None};
            settings.MaxUnlockLevel[Game::WorldId::World1] = data.MaxUnlockLevel;
            settings.ExperienceLevel[Game::WorldId::World1] = data.ExperienceLevel;
            Testing::HeadlessGame::EarnWorldBadges(settings, Game::WorldId::World1);
        });
}

// Into the world, with the remote values active and the welcome back declined.
void EnterWorld(Testing::HeadlessGame& game, Testing::Player& player)
{
    ASSERT_TRUE(game.EnterWorld(1200));
    player.Frame(60);
    if (Engine::GameObject* close = player.Active("CameraCanvas/WelcomeBackView/Panel/CloseButton"))
        player.Tap(*close);
    player.Frame(30);
}

// A butterfly well inside the screen, not yet caught, that a tap reaches (not behind a caught one).
Animation::Butterfly* CatchableButterfly(Testing::Player& player)
{
    for (Animation::Butterfly* butterfly : player.Scene().FindComponents<Animation::Butterfly>())
    {
        const Engine::Vector3 at = butterfly->transform().position();
        if (!butterfly->IsCaught() && !butterfly->gameObject().IsMarkedForDestroy() && at.x < 400.0f &&
            at.x > -400.0f && player.TapReaches(butterfly->gameObject()))
            return butterfly;
    }
    return nullptr;
}

// With the frenzy switched on: three butterflies caught by taps, the celebration closed, thirty
// seconds of frenzy on an income of 2 hearts a second, then a tap on the bonus widget pays about
// 60 hearts into the wallet over 2.5 seconds.
TEST(ButterfliesPlay, ThreeCatchesStartAFrenzyWhoseBonusIsCollectedIntoTheWallet)
{
    Testing::HeadlessGame game;
    SaveWorldWithTwoAnimals(game);
    game.remoteValues = {{"ButterflyBonusEnabled", "true"},
                         {"ButterflyWaveIntervalMinSeconds", "2"},
                         {"ButterflyWaveIntervalMaxSeconds", "3"}};
    Testing::Player player(game);
    EnterWorld(game, player);
    Di::Container& world = *game.SceneContainer();
    ASSERT_TRUE(world.Resolve<Kestrix::Util::IServerSettings>().ButterflyBonusEnabled());
    auto& frenzy = world.Resolve<Game::IButterflyBonusData>();
    auto& bonus = world.Resolve<Animation::ButterflyBonus>();
    auto& saves = world.Resolve<Kestrix::SaveData::ISaveManager>();
    EXPECT_EQ(world.Resolve<Game::OfflineCurrency>().LastOfflineCurrencyAmount(), 0.0f)
        << "saved just before: no time away";

    // The first wave was timed before the remote values came: it comes within a minute.
    while (frenzy.ButterfliesCaught() < 3)
    {
        Animation::Butterfly* butterfly = nullptr;
        ASSERT_TRUE(player.FramesUntil([&] { return (butterfly = CatchableButterfly(player)) != nullptr; }, 90 * 60))
            << "a butterfly crosses the board";
        const int before = frenzy.ButterfliesCaught();
        player.Tap(butterfly->gameObject());
        ASSERT_EQ(frenzy.ButterfliesCaught(), before + 1) << "the tap caught it";
    }
    ASSERT_TRUE(player.FramesUntil([&] { return player.Celebration() != nullptr; }, 600));
    EXPECT_FALSE(frenzy.IsBonusActive());
    player.Seconds(3.0);
    player.TapScreen();
    ASSERT_TRUE(player.FramesUntil([&] { return frenzy.IsBonusActive(); }, 600));
    EXPECT_TRUE(world.Resolve<Debugging::DebugSettings>().OneTapBundles);

    player.Seconds(Animation::ButterflyBonus::BonusDurationSeconds + 0.5);
    ASSERT_FALSE(frenzy.IsBonusActive());
    ASSERT_TRUE(frenzy.IsAwardPending());
    EXPECT_EQ(frenzy.ButterfliesCaught(), 0);
    EXPECT_FALSE(world.Resolve<Debugging::DebugSettings>().OneTapBundles);
    // The frenzy's eggs earn nothing until opened: the two animals' 2 hearts a second, 30 seconds.
    const float amount = bonus.BonusAmount();
    EXPECT_NEAR(amount, 60.0f, 1.0f);

    player.Seconds(1.5); // the widget has slid in
    const float before = saves.PlayerData().CoinBalance;
    player.Tap("BonusHeartsAnchor/BonusHeartsView");
    EXPECT_FALSE(frenzy.IsAwardPending());
    player.Seconds(3.0);
    // The bonus and the ordinary income of the seconds since.
    EXPECT_NEAR(saves.PlayerData().CoinBalance - before, amount + 2.0f * 3.0f, 2.5f);
    EXPECT_EQ(bonus.BonusAmount(), 0.0f);
}

// A wave interval list that does not parse waits 30 seconds between waves, with an error each
// time, and butterflies still come.
TEST(ButterfliesPlay, ABadIntervalListWaitsThirtySecondsBetweenWaves)
{
    Testing::HeadlessGame game;
    SaveWorldWithTwoAnimals(game);
    game.remoteValues = {{"ButterflyBonusEnabled", "true"}, {"ButterflyWaveIntervalMinSeconds", "soon"}};
    Testing::Player player(game);
    EnterWorld(game, player);
    Di::Container& world = *game.SceneContainer();
    auto& frenzy = world.Resolve<Game::IButterflyBonusData>();
    ASSERT_TRUE(player.FramesUntil([&] { return frenzy.ButterfliesSpawned() > 0; }, 61 * 60));
    player.Seconds(3.0); // the rest of the wave
    const int first = frenzy.ButterfliesSpawned();
    player.Seconds(26.0);
    EXPECT_EQ(frenzy.ButterfliesSpawned(), first) << "no wave before thirty seconds";
    ASSERT_TRUE(player.FramesUntil([&] { return frenzy.ButterfliesSpawned() > first; }, 3 * 60));
    EXPECT_FALSE(game.errors.empty());
}

} // namespace
} // namespace Zoravel::App
