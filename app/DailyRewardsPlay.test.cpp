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
    return value == DailyBonusValueType::Low ? 2 : value == DailyBonusValueType::Medium ? 5 : value == DailyBonusValueType::High ? 10 : 0;
}
const char* BoostOf(DailyBonusValueType value)
{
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
    const float share = value == DailyBonusValueType::High ? 0.333333f : value == DailyBonusValueType::Rare ? 0.5f : 0.1f;
    return static_cast<int>(std::nearbyint(share * static_cast<float>(needed)));
}

struct DailyRewardsPlay
{
    Testing::HeadlessGame game;

    // A world past the first-run tutorial at level 2 with its fourth animal found, left just now.
    void SaveWorld()
    {
        game.Start();
        ASSERT_TRUE(game.StepUntilScene("Main"));
        game.Step(10);
        game.Stop();
        auto data = game.ReadSave<PlayerData>("data.json");
        data.TutorialProgress = 6;
        data.TutorialActive = false;
        data.ExperienceLevel = 2;
        data.ExperiencePoints = 0;
        data.MaxUnlockLevel = 4;
        data.Slots = {{0, TileData{0, Game::ContainerType::None}}, {1, TileData{2, Game::ContainerType::None}}};
        data.LastExitTime = Engine::DateTime::Now();
        game.WriteSave("data.json", data);
        auto settings = game.ReadSave<PlayerSettings>("settings.json");
        settings.ExperienceLevel[settings.CurrentWorld()] = 2;
        settings.MaxUnlockLevel[settings.CurrentWorld()] = 4;
        settings.WorldBadges = {{settings.CurrentWorld(), Badge::WorldBadgeType::XPLevel, Badge::BadgeTier::Tier5},
                                {settings.CurrentWorld(), Badge::WorldBadgeType::CrittersDiscovered,
                                 Badge::BadgeTier::Tier5}};
        game.WriteSave("settings.json", settings);
    }

    bool Enter()
    {
        game.keepLog = true;
        game.Start();
        if (!game.StepUntilScene("Main"))
            return false;
        auto& remote = World().Resolve<Kestrix::Util::IServerSettings>();
        return game.StepUntil([&] { return remote.IsReady(); }, 1200);
    }

    Di::Container& World() { return *game.SceneContainer(); }
    Kestrix::SaveData::ISaveManager& Saves() { return World().Resolve<Kestrix::SaveData::ISaveManager>(); }
    Engine::Scene& Scene() { return game.game->runtime().scenes().activeScene(); }
    Engine::GameObject* Active(const std::string& path)
    {
        Engine::GameObject* object = Scene().Find(path);
        return object != nullptr && object->activeInHierarchy() ? object : nullptr;
    }
    void Tap(const Engine::GameObject* object)
    {
        ASSERT_NE(object, nullptr);
        const auto point = game.game->events().ScreenPointOf(*object);
        ASSERT_TRUE(point) << object->name() << " is not on the screen";
        game.game->events().PointerDown(0, *point);
        game.Step();
        game.game->events().PointerUp(0, *point);
        game.Step();
    }
    bool TabShown()
    {
        const auto* state =
            World().Resolve<Kestrix::Views::TabManager>().Find(Kestrix::Views::TabId::RewardCalendar);
        return state != nullptr && state->IsVisible;
    }
};

TEST(DailyRewardsPlay, TheCardBonusTabComesWithinASecondAndAClaimedCardPaysByTheRules)
{
    DailyRewardsPlay play;
    play.SaveWorld();
    play.game.remoteValues = {{"DailyRewardStrategy", "Chance"}};
    ASSERT_TRUE(play.Enter());
    ASSERT_TRUE(play.game.StepUntil([&] { return play.TabShown(); }, 62)) << "due: never picked in this world";

    play.game.StepSeconds(1.2); // the tab slides in
    play.Tap(play.Active(RewardTab));
    ASSERT_TRUE(play.game.StepUntil([&] { return play.Active(BonusView) != nullptr; }, 60));
    play.game.Step(2);

    // Of the nine cards at least one is a prize of gems, a boost or stars (eight of the sixteen
    // prizes are not).
    Views::BonusBox* card = nullptr;
    for (Views::BonusBox* box : play.Scene().FindComponents<Views::BonusBox>(false))
    {
        const DailyBonusType type = box->BonusData().bonusType;
        if (type == DailyBonusType::Gems || type == DailyBonusType::Boost || type == DailyBonusType::XP)
            card = box;
    }
    ASSERT_NE(card, nullptr);
    const Kestrix::Data::DailyBonusData prize = card->BonusData();
    auto& saves = play.Saves();
    const std::int64_t gemsBefore = saves.Settings().GemBalance;
    const int pointsBefore = saves.PlayerData().ExperiencePoints;
    const Engine::DateTime beforePick = Engine::DateTime::Now();
    play.Tap(&card->gameObject());
    const Engine::DateTime afterPick = Engine::DateTime::Now();
    EXPECT_TRUE(card->Selected());
    EXPECT_GE(saves.PlayerData().LastBonusGiftTime, beforePick);
    EXPECT_LE(saves.PlayerData().LastBonusGiftTime, afterPick);

    ASSERT_TRUE(play.game.StepUntil([&] { return play.Active(ClaimButton) != nullptr; }, 240)) << "the card turned";
    play.Tap(play.Active(ClaimButton));
    switch (prize.bonusType)
    {
    case DailyBonusType::Gems:
        EXPECT_EQ(saves.Settings().GemBalance - gemsBefore, GemsOf(prize.valueType));
        break;
    case DailyBonusType::Boost:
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
    EXPECT_TRUE(play.game.errors.empty()) << play.game.errors.front();
    const auto data = play.game.ReadSave<PlayerData>("data.json");
    EXPECT_GE(data.LastBonusGiftTime, beforePick);
}

} // namespace
} // namespace Zoravel::App
