/*
 * Plays one daily bonus card from a saved world to the payout and checks the result against a
 * small copy of the prize rules. The save and the remote value are set up before the world is
 * entered, then the test waits for the tab, opens the card view, picks a card whose prize it can
 * weigh and claims it. Balances are read before the pick and compared after the claim, and the
 * save file is read once the game has stopped.
 */
#include "app/HeadlessGame.test.h"
#include "core/data/DailyBonusData.h"
#include "core/save/ISaveManager.h"
#include "core/save/PlayerData.h"
#include "core/save/PlayerSettings.h"
#include "core/settings/IServerSettings.h"
#include "core/views/tabs/TabManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/EventSystem.h"
#include "progression/daily/BonusBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Zoravel::App
{
namespace
{

using Kestrix::Data::DailyBonusType;
using Kestrix::Data::DailyBonusValueType;
using Kestrix::SaveData::PlayerData;
using Kestrix::SaveData::PlayerSettings;
using SaveData::TileData;

constexpr const char* RewardTab = "CameraCanvas/TabManager/RewardCalendar";
constexpr const char* BonusView = "CameraCanvas/pnlDailyBonus";
constexpr const char* ClaimButton = "CameraCanvas/pnlDailyBonus/Panel/ClaimButton";

// The rules of the card prizes this test can weigh: gems by size, the boost of each size, and a
// share of the experience the level needs (rounded to the nearest point).
int GemsOf(DailyBonusValueType value)
{
    // Any other size gives 0, so for a gems card of such a size the test expects an unchanged
    // balance.
    return value == DailyBonusValueType::Low ? 2 : value == DailyBonusValueType::Medium ? 5 : value == DailyBonusValueType::High ? 10 : 0;
}
const char* BoostOf(DailyBonusValueType value)
{
    // These strings are the keys looked up in the boost inventory, so they must match the game's
    // own spelling exactly.
    switch (value)
    {
    case DailyBonusValueType::Low:
        return "5m2x";
    case DailyBonusValueType::Medium:
        return "4x5m";
    case DailyBonusValueType::High:
        return "10x5m";
    default:
        return "50x05m";
    }
}
int PointsOf(DailyBonusValueType value, int needed)
{
    // Rare pays more than High here: half the level against a third. Low, Medium and anything else
    // pay a tenth.
    const float share = value == DailyBonusValueType::High ? 0.333333f : value == DailyBonusValueType::Rare ? 0.5f : 0.1f;
    // For 50 needed points High gives 16.67, rounded to 17, Rare gives 25 and the rest give 5.
    return static_cast<int>(std::nearbyint(share * static_cast<float>(needed)));
}

struct DailyRewardsPlay
{
    Testing::HeadlessGame game;

    // A world past the first-run tutorial at level 2 with its fourth animal found, left just now.
    void SaveWorld()
    {
        game.SaveWorldPastTutorial(
            [](PlayerData& data, PlayerSettings& settings)
            {
                data.ExperienceLevel = 2;
                data.ExperiencePoints = 0;
                data.MaxUnlockLevel = 4;
                data.Slots = {{0, TileData{0, Game::ContainerType::None}}, {1, TileData{2, Game::ContainerType::None}}};
                data.LastExitTime = Engine::DateTime::Now();
                // Level and unlock count are kept both in the player data and per world in the
                // settings, so both places get the same values.
                settings.ExperienceLevel[settings.CurrentWorld()] = 2;
                settings.MaxUnlockLevel[settings.CurrentWorld()] = 4;
                Testing::HeadlessGame::EarnWorldBadges(settings, settings.CurrentWorld());
            });
    }

    bool TabShown()
    {
        // A tab the manager has no state for counts as hidden, which lets the test poll this
        // before the tab first appears.
        const auto* state =
            game.World().Resolve<Kestrix::Views::TabManager>().Find(Kestrix::Views::TabId::RewardCalendar);
        return state != nullptr && state->IsVisible;
    }
};

TEST(DailyRewardsPlay, TheCardBonusTabComesWithinASecondAndAClaimedCardPaysByTheRules)
{
    DailyRewardsPlay play;
    play.SaveWorld();
    play.game.remoteValues = {{"DailyRewardStrategy", "Chance"}};
    ASSERT_TRUE(play.game.EnterWorld());
    ASSERT_TRUE(play.game.StepUntil([&] { return play.TabShown(); }, 62)) << "due: never picked in this world";

    play.game.StepSeconds(1.2); // the tab slides in
    play.game.Tap(play.game.Active(RewardTab));
    ASSERT_TRUE(play.game.StepUntil([&] { return play.game.Active(BonusView) != nullptr; }, 60));
    play.game.Step(2);

    // Of the nine cards at least one is a prize of gems, a boost or stars (eight of the sixteen
    // prizes are not).
    Views::BonusBox* card = nullptr;
    // There is no early exit, so the last matching card wins; which one it is does not matter.
    for (Views::BonusBox* box : play.game.Scene().FindComponents<Views::BonusBox>(false))
    {
        const DailyBonusType type = box->BonusData().bonusType;
        if (type == DailyBonusType::Gems || type == DailyBonusType::Boost || type == DailyBonusType::XP)
            card = box;
    }
    ASSERT_NE(card, nullptr);
    // The prize is copied before the tap, so the later checks do not depend on what the card holds
    // after it turns.
    const Kestrix::Data::DailyBonusData prize = card->BonusData();
    auto& saves = play.game.Saves();
    const std::int64_t gemsBefore = saves.Settings().GemBalance;
    const int pointsBefore = saves.PlayerData().ExperiencePoints;
    const Engine::DateTime beforePick = Engine::DateTime::Now();
    play.game.Tap(&card->gameObject());
    const Engine::DateTime afterPick = Engine::DateTime::Now();
    EXPECT_TRUE(card->Selected());
    // The clock readings on either side of the tap bracket the saved time. This runs before the
    // claim, so the pick itself has to set it.
    EXPECT_GE(saves.PlayerData().LastBonusGiftTime, beforePick);
    EXPECT_LE(saves.PlayerData().LastBonusGiftTime, afterPick);

    ASSERT_TRUE(play.game.StepUntil([&] { return play.game.Active(ClaimButton) != nullptr; }, 240)) << "the card turned";
    play.game.Tap(play.game.Active(ClaimButton));
    switch (prize.bonusType)
    {
    case DailyBonusType::Gems:
        EXPECT_EQ(saves.Settings().GemBalance - gemsBefore, GemsOf(prize.valueType));
        break;
    case DailyBonusType::Boost:
        // The quantity is checked as a total and not as a difference, which relies on the saved
        // world starting without this boost.
        ASSERT_TRUE(saves.Settings().BoostInventory.contains(BoostOf(prize.valueType)));
        EXPECT_EQ(saves.Settings().BoostInventory.at(BoostOf(prize.valueType)).Qty, 1);
        break;
    default:
        // Level 2 needs 50 points to leave.
        EXPECT_EQ(saves.PlayerData().ExperiencePoints - pointsBefore, PointsOf(prize.valueType, 50));
        break;
    }
    // Picked: the tab goes within a second.
    play.game.StepSeconds(1.1);
    EXPECT_FALSE(play.TabShown());
    play.game.StepSeconds(16.0);
    play.game.Stop();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(play.game.errors.empty()) << play.game.errors.front();
    const auto data = play.game.ReadSave<PlayerData>("data.json");
    EXPECT_GE(data.LastBonusGiftTime, beforePick);
}

} // namespace
} // namespace Zoravel::App
