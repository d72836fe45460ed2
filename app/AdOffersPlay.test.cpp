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
        game.SaveWorldPastTutorial(
            [&](PlayerData& data, PlayerSettings& settings)
            {
                data.ExperienceLevel = level;
                data.ExperiencePoints = 0;
                data.MaxUnlockLevel = 4;
                data.Slots = {{0, TileData{0, Game::ContainerType::None}},
                              {1, TileData{1, Game::ContainerType::None}},
                              {2, TileData{2, Game::ContainerType::None}}};
                data.LastExitTime = Engine::DateTime::Now();
                settings.GemBalance = gems;
                settings.MegaBundleDropAdWatchCount = watches;
                settings.ExperienceLevel[settings.CurrentWorld()] = level;
                settings.MaxUnlockLevel[settings.CurrentWorld()] = data.MaxUnlockLevel; // as the board keeps it
                Testing::HeadlessGame::EarnWorldBadges(settings, settings.CurrentWorld());
            });
    }

    bool Enter()
    {
        const bool ready = game.EnterWorld();
        game.Step(2); // the scene's objects start
        return ready;
    }

    Game::ISnapGrid& Board() { return game.World().Resolve<Game::ISnapGrid>(); }

    // So that the bundles the board holds are only the ones the advert drops.
    void PauseSpawner() { game.World().Resolve<Game::TileSpawnProgress>().IsPaused = true; }

    // Waits until the local ad network has a rewarded advert loaded, as a player's button would.
    bool RewardedAdvertLoaded()
    {
        auto& mediator =
            game.game->projectContext().container()->Resolve<Kestrix::Util::Ads::Mediation::IAdMediator>();
        return game.StepUntil([&] { return mediator.AdAvailable(Kestrix::Util::Ads::Mediation::AdType::Rewarded); },
                              1800);
    }

    bool TabShown()
    {
        const auto* state = game.World().Resolve<Kestrix::Views::TabManager>().Find(Kestrix::Views::TabId::MegaDrop);
        return state != nullptr && state->IsVisible;
    }

    // Opens the dialog from the tab once it has slid in, and presses its watch button.
    void WatchFromTheTab()
    {
        ASSERT_TRUE(RewardedAdvertLoaded());
        game.StepSeconds(1.2);
        game.Tap(game.Active(MegaDropTab));
        ASSERT_TRUE(game.StepUntil([&] { return game.Active(WatchButton) != nullptr; }, 60));
        game.Tap(game.Active(WatchButton));
        EXPECT_EQ(game.Active(MegaDropDialog), nullptr) << "the dialog hides before the advert";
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
    for (Game::SnapPoint* point : play.game.Scene().FindComponents<Game::SnapPoint>(false))
        if (point->HasAdButton())
            offered = point;
    ASSERT_NE(offered, nullptr) << "the platform of level 4 offers its advert";
    EXPECT_EQ(offered->ActivateAtLevel, 4);
    EXPECT_FALSE(offered->ValidSeat());
    const int seats = play.Board().PositionsAvailable();

    ASSERT_TRUE(play.RewardedAdvertLoaded());
    const Engine::Transform* button = offered->transform().Find(Game::SnapPoint::AdWatchButtonName);
    ASSERT_NE(button, nullptr);
    play.game.Tap(&button->gameObject());
    ASSERT_TRUE(play.game.StepUntil([&] { return offered->ValidSeat(); }, 1800)) << "the advert was watched";
    EXPECT_FALSE(offered->HasAdButton());
    EXPECT_EQ(play.Board().PositionsAvailable(), seats + 1) << "one platform more";
    EXPECT_EQ(play.game.Saves().PlayerData().AdWatchExperienceLevel, 4);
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
    EXPECT_EQ(play.game.Saves().Settings().MegaBundleDropAdWatchCount, 1) << "100 gems is not above the ceiling";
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
    EXPECT_EQ(play.game.Saves().Settings().MegaBundleDropAdWatchCount, 2);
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
    auto& remote = play.game.World().Resolve<Kestrix::Util::IServerSettings>();
    const auto* banner = remote.GetKVPData<Zoravel::Data::AdPassBannerOfferData>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->RewViewsToUnlock(), 10);
    EXPECT_EQ(banner->DurationHours(), 12.0f) << "the readable part of the text still counts";
    ASSERT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("\"lots\" of rew") != std::string::npos; }),
              1);
    const auto& layouts = play.game.World().Resolve<Kestrix::Util::Ads::RewardedButtonLayoutSettings>();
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
