#include "app/HeadlessGame.test.h"
#include "board/achievements/AchievementSignals.h"
#include "board/economy/BoostViewSignals.h"
#include "board/worlds/WorldSelectorView.h"
#include "core/save/ISaveManager.h"
#include "core/save/PlayerData.h"
#include "core/settings/IServerSettings.h"
#include "platform/di/SignalBus.h"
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
    game.Start();
    ASSERT_TRUE(game.StepUntilScene("Main"));
    game.Step(10);
    game.Stop();
    auto data = game.ReadSave<Kestrix::SaveData::PlayerData>("data.json");
    data.MaxUnlockLevel = 4;
    data.TutorialProgress = 6;
    data.TutorialActive = false;
    data.Slots.clear();
    game.WriteSave("data.json", data);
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
        game.keepLog = true;
        game.Start();
        ASSERT_TRUE(game.StepUntilScene("Main"));
        Di::Container& world = *game.SceneContainer();
        auto& remote = world.Resolve<Kestrix::Util::IServerSettings>();
        ASSERT_TRUE(game.StepUntil([&] { return remote.IsReady(); }, 1200));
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

} // namespace
} // namespace Zoravel::App
