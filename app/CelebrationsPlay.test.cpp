#include "app/PlayActions.test.h"
#include "board/economy/ICurrencyGranter.h"
#include "board/economy/NewSpacePopup.h"
#include "core/data/worlds/AnimalData.h"
#include "core/save/ISaveManager.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/save/PlayerData.h"
#include "core/save/PlayerSettings.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <chrono>
#include <functional>
#include <thread>

namespace Zoravel::App::Testing
{
namespace
{

using Kestrix::SaveData::PlayerData;
using Kestrix::SaveData::PlayerSettings;
using Game::ContainerType;
using Game::WorldId;

// The day world's animals earn, from level 18 on, twice the level before; its top level is the
// 40th animal (index 39).
constexpr int TopLevel = 39;
constexpr double TopLevelHeartsPerSecond = 3037500.0 * 4194304.0; // 3037500 × 2^(40 − 18)

// The whole game, headless, in the day world from a saved record that the test writes.
class CelebrationsPlay : public ::testing::Test
{
protected:
    // A first run reaches the world and saves; then the record gets the test's board and values
    // (the tutorial done) and the game starts again on it, past the welcome back.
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
                data.Slots.clear();
                // Just left, with no hearts: no time away to pay for.
                data.LastExitTime = Engine::DateTime::Now();
                data.CoinBalance = 0.0f;
                change(data, settings);
                settings.MaxUnlockLevel[WorldId::World1] = data.MaxUnlockLevel;
                settings.ExperienceLevel[WorldId::World1] = data.ExperienceLevel;
                HeadlessGame::EarnWorldBadges(settings, WorldId::World1);
            });

        game.Start();
        log.emplace(game);
        ASSERT_TRUE(game.StepUntilScene("Main", 1200));
        player.Frame(60);
        if (Engine::GameObject* close = player.Active("CameraCanvas/WelcomeBackView/Panel/CloseButton"))
            player.Tap(*close);
        player.Frame(30);
    }


    // The hatched animal in the slot once it stands still there.
    Game::AnimalTile* Standing(int slot)
    {
        Game::AnimalTile* tile = nullptr;
        player.FramesUntil(
            [&]
            {
                tile = player.TileIn(slot);
                return tile != nullptr && !tile->IsRevealPending();
            },
            300);
        player.Frame(20);
        return player.TileIn(slot);
    }

    void Merge(int from, int onto)
    {
        // A user prompt that came meanwhile is declined, as a player busy merging would, and a
        // celebration (the hats that top-level animals unlock with the first save) is waited out.
        if (player.Active("CameraCanvas/pnlUserPrompt(Clone)") != nullptr)
            player.Tap("CameraCanvas/pnlUserPrompt(Clone)/pnlQuestion/Cancel");
        ASSERT_TRUE(player.FramesUntil([&] { return player.Celebration() == nullptr; }, 60 * 10));
        Game::AnimalTile* dragged = Standing(from);
        Game::AnimalTile* target = Standing(onto);
        ASSERT_TRUE(dragged != nullptr && target != nullptr) << "slots " << from << " and " << onto;
        const int merges = game.Saves().PlayerData().MergeCount;
        player.DragOnto(*dragged, *target);
        ASSERT_TRUE(player.FramesUntil([&] { return game.Saves().PlayerData().MergeCount == merges + 1; }, 30))
            << "the merge of slot " << from << " onto slot " << onto;
    }

    HeadlessGame game;
    Player player{game};
    std::optional<LogLines> log;
};

// A new animal comes wrapped and unlocks when tapped, celebrated until tapped away (a tap before
// 1.89 s jumps there, one after 2.5 s closes); a level-up pays its gems by the level table (level 3
// while the boost tutorial is to come: 3 + 2), celebrates the platform it opens until tapped away
// (a tap after 0.25 s jumps to 3 s, one after 3.8 s closes) and then tells its listeners.
TEST_F(CelebrationsPlay, ANewAnimalUnlocksWithItsCelebrationAndALevelUpPaysItsGemsAndSignalsOnClose)
{
    // Level 2 opens the first seven platforms and leaves at 50 points; merges earn the dragged
    // animal's level + 1.
    StartWith(
        [](PlayerData& data, PlayerSettings& settings)
        {
            data.ExperienceLevel = 2;
            data.ExperiencePoints = 46;
            data.MaxUnlockLevel = 1;
            for (const auto& [slot, level] : std::map<int, int>{{0, 0}, {1, 0}, {2, 1}, {3, 0}, {4, 0}})
                data.Slots[slot] = {level, ContainerType::None};
            settings.GemBalance = 20;
        });
    std::vector<Game::NewSpacePopup::Signal> newSpaces;
    const auto listening = game.World().Resolve<Di::SignalBus>().Subscribe<Game::NewSpacePopup::Signal>(
        [&newSpaces](const Game::NewSpacePopup::Signal& signal) { newSpaces.push_back(signal); });

    // Two first-level animals make a second-level one, which is known: it simply appears.
    Merge(0, 1);
    ASSERT_NE(player.TileIn(1), nullptr);
    EXPECT_EQ(player.TileIn(1)->Type(), 1);
    EXPECT_TRUE(player.TileIn(1)->IsHatched());
    EXPECT_EQ(player.Celebration(), nullptr);

    // Two second-level ones make the third level, not yet discovered: it comes wrapped.
    Merge(1, 2);
    Game::AnimalTile* wrapped = player.TileIn(2);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->Type(), 2);
    EXPECT_TRUE(wrapped->IsNew());
    EXPECT_EQ(game.Saves().PlayerData().MaxUnlockLevel, 1) << "nothing is unlocked before the tap";
    EXPECT_EQ(game.Saves().PlayerData().ExperiencePoints, 49);

    const int dismissed = game.Saves().PlayerData().NewUnlockDismissedCount;
    player.Frame(30);
    player.Tap(wrapped->gameObject());
    EXPECT_EQ(game.Saves().PlayerData().MaxUnlockLevel, 2);
    EXPECT_EQ(game.Saves().Settings().MaxUnlockLevel.at(WorldId::World1), 2);
    const auto unlocks = player.Events("AnimalUnlock");
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(Player::Value(unlocks[0], "Value"), "2");
    EXPECT_EQ(Player::Value(unlocks[0], "XpLevel"), "2");
    EXPECT_EQ(Player::Value(unlocks[0], "World"), "World1");

    // Over the board: the new animal's celebration, titled and named.
    Engine::PlayableDirector* timeline = player.CelebrationAt(1.0);
    ASSERT_NE(timeline, nullptr) << "the new-animal celebration shows";
    ASSERT_EQ(timeline->gameObject().name(), "Critter");
    Game::FancyUnlockView* view = player.Celebration();
    EXPECT_EQ(view->txtTitle->text(), "New critter!");
    EXPECT_EQ(view->txtDescription->text(), wrapped->Data().AnimalName);
    EXPECT_LT(timeline->time(), 1.89);
    player.TapScreen();
    EXPECT_NEAR(timeline->time(), 1.89, 0.05) << "a tap before 1.89 s jumps there";
    EXPECT_FALSE(view->IsClosing());
    player.Seconds(0.3);
    player.TapScreen();
    EXPECT_FALSE(view->IsClosing()) << "a tap between 1.89 s and 2.5 s does nothing";
    ASSERT_TRUE(player.FramesUntil([&] { return timeline->time() > 2.55; }, 120));
    player.TapScreen();
    EXPECT_TRUE(player.FramesUntil([&] { return player.Celebration() == nullptr; }, 60)) << "a tap after 2.5 s closes";
    EXPECT_EQ(game.Saves().PlayerData().NewUnlockDismissedCount, dismissed + 1);
    ASSERT_TRUE(player.FramesUntil([&] { return player.TileIn(2) != nullptr && player.TileIn(2)->IsHatched(); }, 120))
        << "the animal hatches";

    // The level-up: 49 + 1 points leave level 2. Level 3 opens the eighth platform.
    const std::int64_t gems = game.Saves().Settings().GemBalance;
    Merge(3, 4);
    EXPECT_EQ(game.Saves().PlayerData().ExperienceLevel, 3);
    EXPECT_EQ(game.Saves().Settings().GemBalance, gems + 5) << "level 3 with the boost tutorial to come";
    timeline = player.CelebrationAt(0.5);
    ASSERT_NE(timeline, nullptr) << "the level-up celebration shows";
    EXPECT_EQ(timeline->gameObject().name(), "LevelUpWithUnlock");
    view = player.Celebration();
    EXPECT_EQ(view->txtTitle->text(), "Level up!");
    EXPECT_EQ(view->txtDescription->text(), "More space on your board!");
    EXPECT_TRUE(newSpaces.empty()) << "not before it closes";
    player.TapScreen();
    EXPECT_NEAR(timeline->time(), 3.0, 0.05) << "a tap after 0.25 s jumps to 3 s";
    ASSERT_TRUE(player.FramesUntil([&] { return timeline->time() > 3.85; }, 120));
    player.TapScreen();
    ASSERT_TRUE(player.FramesUntil([&] { return player.Celebration() == nullptr; }, 60)) << "a tap after 3.8 s closes";
    ASSERT_TRUE(player.FramesUntil([&] { return !newSpaces.empty(); }, 600));
    ASSERT_EQ(newSpaces.size(), 1u);
    EXPECT_EQ(newSpaces[0].PlayerLevel, 3);
    EXPECT_EQ(newSpaces[0].UnlockedPlatform, 3);
    EXPECT_EQ(game.Saves().Settings().GemBalance, gems + 5) << "paid once";
    EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);

    // Both are kept: the unlock and the level-up write the records at once, the gems go out with
    // the next write of the settings. The writer's thread takes real time over its writes, which the frames do not wait for.
    EXPECT_TRUE(player.FramesUntil(
        [&]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return game.ReadSave<PlayerSettings>("settings.json").GemBalance == gems + 5;
        },
        60 * 30));
    game.Stop();
    const auto data = game.ReadSave<PlayerData>("data.json");
    EXPECT_EQ(data.MaxUnlockLevel, 2);
    EXPECT_EQ(data.ExperienceLevel, 3);
    EXPECT_EQ(game.ReadSave<PlayerSettings>("settings.json").GemBalance, gems + 5);
}

// Two top-level animals stay at the top level when merged; each such merge pays the board's income
// for 450 seconds, counted while both merged animals still stand and after the world's count rose
// (k merges shared among n top-level animals: n × rate × (k + n) / n); only the world's first pays
// 3 gems. Each gift is celebrated and dismisses itself.
TEST_F(CelebrationsPlay, MergesOfTopLevelAnimalsPayHeartsAndTheFirstAlsoGems)
{
    StartWith(
        [](PlayerData& data, PlayerSettings& settings)
        {
            // Level 5 leaves at 108 points: two merges of 40 stay below.
            data.ExperienceLevel = 5;
            data.ExperiencePoints = 0;
            data.MaxUnlockLevel = TopLevel;
            data.MaxLevelMerges = 0;
            for (int slot = 0; slot < 3; ++slot)
                data.Slots[slot] = {TopLevel, ContainerType::None};
            settings.GemBalance = 20;
        });
    auto& income = game.World().Resolve<Game::ICurrencyGranter>();
    double paidIncome = 0.0;
    const auto payments = income.OnCoinRateUpdated().Add([&paidIncome](float amount) { paidIncome += amount; });

    struct Expected
    {
        int merges;        // the world's top-level merges after it
        int standing;      // top-level animals on the board while it pays
        std::int64_t gems; // gems it pays
    };
    for (const Expected& merge : {Expected{1, 3, 3}, Expected{2, 2, 0}})
    {
        SCOPED_TRACE(merge.merges);
        Standing(0);
        Standing(1);
        const float heartsBefore = game.Saves().PlayerData().CoinBalance;
        const std::int64_t gems = game.Saves().Settings().GemBalance;
        const std::int64_t mergePoints = game.Saves().Settings().MergePoints;
        paidIncome = 0.0;
        const int from = merge.merges == 1 ? 0 : 2;
        Merge(from, 1);
        const double award = 450.0 * merge.standing * TopLevelHeartsPerSecond *
                             (merge.merges + merge.standing) / merge.standing;
        EXPECT_NEAR(game.Saves().PlayerData().CoinBalance - heartsBefore - paidIncome, award, award * 1e-5)
            << "hearts before " << heartsBefore << ", after " << game.Saves().PlayerData().CoinBalance << ", paid income "
            << paidIncome << ", rate now " << income.GetCurrencyPerSecond();
        EXPECT_EQ(game.Saves().Settings().GemBalance, gems + merge.gems);
        EXPECT_EQ(game.Saves().PlayerData().MaxLevelMerges, merge.merges);
        EXPECT_EQ(game.Saves().Settings().MergePoints, mergePoints + 1);
        ASSERT_NE(player.TileIn(1), nullptr);
        EXPECT_EQ(player.TileIn(1)->Type(), TopLevel) << "the top level stays";
        EXPECT_EQ(player.TileIn(1)->MaxLevelMergeCount(), merge.merges);

        // The gifts' celebrations close themselves at their end (the later queued shows first).
        std::vector<std::string> gifts;
        ASSERT_TRUE(player.FramesUntil(
            [&]
            {
                if (Game::FancyUnlockView* view = player.Celebration())
                    if (!view->IsClosing() && (gifts.empty() || gifts.back() != view->txtDescription->text()))
                        gifts.push_back(view->txtDescription->text());
                return !gifts.empty() && player.Celebration() == nullptr;
            },
            60 * 20));
        player.Frame(60);
        ASSERT_EQ(player.Celebration(), nullptr);
        std::sort(gifts.begin(), gifts.end());
        const std::string hearts =
            "You earned " + game.World().Resolve<Kestrix::Util::NumberFormatter>().ToKmb(static_cast<float>(award), true, true) +
            " hearts!";
        std::vector<std::string> expected{hearts};
        if (merge.gems > 0)
            expected.push_back("You earned 3 gems!");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(gifts, expected);
    }
    EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
}

// A full board of animals that can never merge (every level different) is reported and repaired
// at the first save tick: the animals of the first two slots go, and the board is saved so.
TEST_F(CelebrationsPlay, AStuckSavedBoardIsRepairedByTheFirstSaveTick)
{
    // Level 1 opens six platforms; they hold six different levels, a wrapped one among them.
    StartWith(
        [](PlayerData& data, PlayerSettings&)
        {
            data.ExperienceLevel = 1;
            data.MaxUnlockLevel = 6;
            for (int slot = 0; slot < 6; ++slot)
                data.Slots[slot] = {slot + 1, slot == 5 ? ContainerType::Egg : ContainerType::None};
        });
    ASSERT_TRUE(player.FramesUntil([&] { return log->Count("Attempting repair of stuck land") > 0; }, 60 * 3))
        << "within the first seconds";
    EXPECT_EQ(log->Count("stuck"), 2) << "the warning, then the repair";
    const auto xpLevel = player.Events("ProgressionStuckXpLevel");
    const auto animalLevel = player.Events("ProgressionStuckAnimalLevel");
    ASSERT_EQ(xpLevel.size(), 1u);
    ASSERT_EQ(animalLevel.size(), 1u);
    EXPECT_EQ(Player::Value(xpLevel[0], "value"), "1");
    EXPECT_EQ(Player::Value(animalLevel[0], "value"), "6");
    EXPECT_EQ(log->Count("Attempting repair of stuck land"), 1);
    const auto& slots = game.Saves().PlayerData().Slots;
    EXPECT_FALSE(slots.contains(0));
    EXPECT_FALSE(slots.contains(1));
    for (int slot = 2; slot < 6; ++slot)
        EXPECT_EQ(slots.at(slot).Type, slot + 1);
    EXPECT_EQ(player.TileIn(0), nullptr);
    EXPECT_EQ(player.TileIn(1), nullptr);

    // Written so with the next write of the record.
    player.Seconds(16.0);
    EXPECT_EQ(player.Events("ProgressionStuckRepair").size(), 1u) << "once";
    game.Stop();
    const auto saved = game.ReadSave<PlayerData>("data.json");
    for (int slot = 2; slot < 6; ++slot)
        EXPECT_EQ(saved.Slots.at(slot).Type, slot + 1);
    EXPECT_TRUE(!saved.Slots.contains(0) || saved.Slots.at(0).ContainerType != ContainerType::None ||
                saved.Slots.at(0).Type != 1)
        << "the first animal is gone (an egg may have landed there since)";
}

} // namespace
} // namespace Zoravel::App::Testing
