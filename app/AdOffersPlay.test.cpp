#include "app/HeadlessGame.test.h"
#include "board/grid/AnimalTile.h"
#include "board/grid/ISnapGrid.h"
#include "board/grid/SnapPoint.h"
#include "board/spawning/TileSpawnProgress.h"
#include "core/save/ISaveManager.h"
#include "core/save/PlayerData.h"
#include "core/save/PlayerSettings.h"
#include "core/settings/AdPassBannerOfferData.h"
#include "core/settings/IServerSettings.h"
#include "core/util/ads/AdType.h"
#include "core/util/ads/IAdMediator.h"
#include "core/util/ads/RewardedButtonLayoutSettings.h"
#include "core/views/tabs/TabManager.h"
#include "platform/di/ProjectContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/services/ads/AdNetworkScript.h"
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Zoravel::App
{
namespace
{

using Kestrix::SaveData::PlayerData;
using Kestrix::SaveData::PlayerSettings;
using SaveData::TileData;

constexpr const char* MegaDropTab = "CameraCanvas/TabManager/MegaDrop";
constexpr const char* MegaDropDialog = "CameraCanvas/pnlMegaBundleView";
constexpr const char* WatchButton = "CameraCanvas/pnlMegaBundleView/Frame/WatchAdButton";

// The rules: a watched advert for the next platform opens exactly one more seat; a watched mega
// drop fills every free seat with bundles and, with at most 100 gems (the remote ceiling), counts
// one watch toward the gift.
constexpr int FreeGemBalanceCeiling = 100;

// The world scene on the local ad network, played through the pointer layer.
struct AdOffersPlay
{
    Testing::HeadlessGame game;

    // A world past the first-run tutorial at the level, with three hatched animals, the given
    // gems and watches counted, left just now (no welcome back, no offline bundles).
    void SaveWorld(int level, std::int64_t gems, int watches)
    {
        game.Start();
        ASSERT_TRUE(game.StepUntilScene("Main"));
        game.Step(10);
        game.Stop();
        auto data = game.ReadSave<PlayerData>("data.json");
        data.TutorialProgress = 6;
        data.TutorialActive = false;
        data.ExperienceLevel = level;
        data.ExperiencePoints = 0;
        data.MaxUnlockLevel = 4;
        data.Slots = {{0, TileData{0, Game::ContainerType::None}},
                      {1, TileData{1, Game::ContainerType::None}},
                      {2, TileData{2, Game::ContainerType::None}}};
        data.LastExitTime = Engine::DateTime::Now();
        game.WriteSave("data.json", data);
        auto settings = game.ReadSave<PlayerSettings>("settings.json");
        settings.GemBalance = gems;
        settings.MegaBundleDropAdWatchCount = watches;
        settings.ExperienceLevel[settings.CurrentWorld()] = level;
        settings.MaxUnlockLevel[settings.CurrentWorld()] = data.MaxUnlockLevel; // as the board keeps it
        // The world's badges were earned before, so no badge celebration covers the tabs.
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
        const bool ready = game.StepUntil([&] { return remote.IsReady(); }, 1200);
        game.Step(2); // the scene's objects start
        return ready;
    }

    Di::Container& World() { return *game.SceneContainer(); }
    Game::ISnapGrid& Board() { return World().Resolve<Game::ISnapGrid>(); }
    Kestrix::SaveData::ISaveManager& Saves() { return World().Resolve<Kestrix::SaveData::ISaveManager>(); }
    Engine::Scene& Scene() { return game.game->runtime().scenes().activeScene(); }
    Engine::GameObject* Active(const std::string& path)
    {
        Engine::GameObject* object = Scene().Find(path);
        return object != nullptr && object->activeInHierarchy() ? object : nullptr;
    }

    // So that the bundles the board holds are only the ones the advert drops.
    void PauseSpawner() { World().Resolve<Game::TileSpawnProgress>().IsPaused = true; }

    // Waits until the local ad network has a rewarded advert loaded, as a player's button would.
    bool RewardedAdvertLoaded()
    {
        auto& mediator =
            game.game->projectContext().container()->Resolve<Kestrix::Util::Ads::Mediation::IAdMediator>();
        return game.StepUntil([&] { return mediator.AdAvailable(Kestrix::Util::Ads::Mediation::AdType::Rewarded); },
                              1800);
    }

    // A finger on the object's middle, through the pointer layer.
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
        const auto* state = World().Resolve<Kestrix::Views::TabManager>().Find(Kestrix::Views::TabId::MegaDrop);
        return state != nullptr && state->IsVisible;
    }

    // Opens the dialog from the tab once it has slid in, and presses its watch button.
    void WatchFromTheTab()
    {
        ASSERT_TRUE(RewardedAdvertLoaded());
        game.StepSeconds(1.2);
        Tap(Active(MegaDropTab));
        ASSERT_TRUE(game.StepUntil([&] { return Active(WatchButton) != nullptr; }, 60));
        Tap(Active(WatchButton));
        EXPECT_EQ(Active(MegaDropDialog), nullptr) << "the dialog hides before the advert";
    }

    // The values of the analytics events of that name written so far.
    std::vector<std::string> EventValues(const std::string& name) const
    {
        std::vector<std::string> values;
        std::ifstream in(game.folder.path() / "services" / "analytics" / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
        {
            const auto json = nlohmann::json::parse(line);
            if (json.value("event", "") != name)
                continue;
            for (const auto& pair : json["parameters"])
                if (pair[0] == "Value")
                    values.push_back(pair[1].get<std::string>());
        }
        return values;
    }

    // Lets the throttled save requests reach the files, then quits.
    void SaveAndStop()
    {
        game.StepSeconds(16.0);
        game.Stop();
    }
};

TEST(AdOffersPlay, TheNextPlatformsAdvertButtonPlaysARewardedAdvertAndOpensThePlatformForGood)
{
    AdOffersPlay play;
    play.SaveWorld(3, 0, 0);
    play.game.remoteValues = {{"AdWatchForPlatform", "true"}};
    ASSERT_TRUE(play.Enter());
    Game::SnapPoint* offered = nullptr;
    for (Game::SnapPoint* point : play.Scene().FindComponents<Game::SnapPoint>(false))
        if (point->HasAdButton())
            offered = point;
    ASSERT_NE(offered, nullptr) << "the platform of level 4 offers its advert";
    EXPECT_EQ(offered->ActivateAtLevel, 4);
    EXPECT_FALSE(offered->ValidSeat());
    const int seats = play.Board().PositionsAvailable();

    ASSERT_TRUE(play.RewardedAdvertLoaded());
    const Engine::Transform* button = offered->transform().Find(Game::SnapPoint::AdWatchButtonName);
    ASSERT_NE(button, nullptr);
    play.Tap(&button->gameObject());
    ASSERT_TRUE(play.game.StepUntil([&] { return offered->ValidSeat(); }, 1800)) << "the advert was watched";
    EXPECT_FALSE(offered->HasAdButton());
    EXPECT_EQ(play.Board().PositionsAvailable(), seats + 1) << "one platform more";
    EXPECT_EQ(play.Saves().PlayerData().AdWatchExperienceLevel, 4);
    play.SaveAndStop();
    EXPECT_TRUE(play.game.errors.empty()) << play.game.errors.front();

    const auto data = play.game.ReadSave<PlayerData>("data.json");
    EXPECT_EQ(data.AdWatchExperienceLevel, 4);
    EXPECT_EQ(data.DailyAdWatchForPlatform, 1);
}

TEST(AdOffersPlay, WithTheMegaDropSwitchedOnTheTabShowsAndAWatchFillsEveryFreeSeatWithBundles)
{
    AdOffersPlay play;
    play.SaveWorld(15, FreeGemBalanceCeiling, 0);
    play.game.remoteValues = {{"MegaBundleDropEnabled", "true"}};
    ASSERT_TRUE(play.Enter());
    play.PauseSpawner();
    EXPECT_TRUE(play.TabShown()) << "past the tutorial at level 15";
    const int seats = play.Board().PositionsAvailable();
    ASSERT_LT(play.Board().TileCount(), seats);

    play.WatchFromTheTab();
    ASSERT_TRUE(play.game.StepUntil([&] { return play.Board().TileCount() == seats; }, 1800))
        << "every free seat holds a bundle";
    EXPECT_TRUE(play.Board().IsFull());
    int bundles = 0;
    for (const auto& [slot, tile] : play.Board().Slots())
        bundles += tile && !tile->IsHatched() ? 1 : 0;
    EXPECT_EQ(bundles, seats - 3) << "the three animals stay, the rest are bundles";
    EXPECT_EQ(play.Saves().Settings().MegaBundleDropAdWatchCount, 1) << "100 gems is not above the ceiling";
    play.SaveAndStop();
    EXPECT_TRUE(play.game.errors.empty()) << play.game.errors.front();

    const auto data = play.game.ReadSave<PlayerData>("data.json");
    EXPECT_EQ(static_cast<int>(data.Slots.size()), seats);
    EXPECT_EQ(play.game.ReadSave<PlayerSettings>("settings.json").MegaBundleDropAdWatchCount, 1);
}

TEST(AdOffersPlay, AMegaDropAdvertThatFailsToShowChangesNeitherTheBoardNorTheCount)
{
    AdOffersPlay play;
    play.SaveWorld(15, 0, 2);
    play.game.remoteValues = {{"MegaBundleDropEnabled", "true"}};
    play.game.adNetwork =
        Services::AdNetworkScript::Parse(R"({"rewarded": {"shows": [{"outcome": "fail", "code": -1}]}})");
    ASSERT_TRUE(play.Enter());
    play.PauseSpawner();
    std::map<int, int> before;
    for (const auto& [slot, tile] : play.Board().Slots())
        before[slot] = tile ? tile->Type() : -1;

    play.WatchFromTheTab();
    play.game.StepSeconds(10.0);
    std::map<int, int> after;
    for (const auto& [slot, tile] : play.Board().Slots())
        after[slot] = tile ? tile->Type() : -1;
    EXPECT_EQ(after, before);
    EXPECT_EQ(play.Saves().Settings().MegaBundleDropAdWatchCount, 2);
    play.SaveAndStop();
    EXPECT_EQ(play.game.ReadSave<PlayerSettings>("settings.json").MegaBundleDropAdWatchCount, 2);
    EXPECT_EQ(play.game.ReadSave<PlayerData>("data.json").Slots.size(), before.size());
}

// A layout text without its colon and a banner text whose count is no number: the layouts stay at
// their built-in order with one error logged and reported, the banner keeps its built-in ten
// watches with one warning, and the rest of the world plays on.
TEST(AdOffersPlay, BadLayoutAndBannerTextsAreLoggedAndReportedAndChangeNothingElse)
{
    AdOffersPlay play;
    play.SaveWorld(15, 0, 0);
    play.game.remoteValues = {{"MegaBundleDropEnabled", "true"},
                              {"RewardedButtonLayouts", "UpgradeGift"},
                              {"AdPassBannerOfferDetails", "rew=lots,duration=12"}};
    ASSERT_TRUE(play.Enter());
    const std::vector<std::string>& warnings = play.game.warnings;
    auto& remote = play.World().Resolve<Kestrix::Util::IServerSettings>();
    const auto* banner = remote.GetKVPData<Zoravel::Data::AdPassBannerOfferData>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->RewViewsToUnlock(), 10);
    EXPECT_EQ(banner->DurationHours(), 12.0f) << "the readable part of the text still counts";
    ASSERT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("\"lots\" of rew") != std::string::npos; }),
              1);
    const auto& layouts = play.World().Resolve<Kestrix::Util::Ads::RewardedButtonLayoutSettings>();
    for (UI::RewardedButtonType type : Engine::EnumValues<UI::RewardedButtonType>())
        EXPECT_EQ(layouts.GetLayout(type), UI::RewardedButtonLayout::Default) << Engine::EnumToString(type);
    // The exception handler keeps the fault in the crash log.
    std::ifstream crashLog(play.game.folder.path() / "services" / "crash.log");
    std::vector<std::string> crashes;
    for (std::string line; std::getline(crashLog, line);)
        if (line.find("Error parsing RewardedButtonLayoutSettings 'UpgradeGift'") != std::string::npos)
            crashes.push_back(line);
    EXPECT_EQ(crashes.size(), 1u);
    play.game.Step(10);
    EXPECT_EQ(play.EventValues("RewardedButtonLayoutSettingsError"),
              std::vector<std::string>{"settings:True RewardedButtonLayouts:UpgradeGift"});
    EXPECT_TRUE(play.TabShown()) << "the rest of the remote values hold";
}

} // namespace
} // namespace Zoravel::App
