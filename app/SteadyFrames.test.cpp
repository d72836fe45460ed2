#include "app/SteadyWorld.test.h"
#include "board/butterflies/Butterfly.h"
#include "board/grid/AnimalTile.h"
#include "board/grid/ISnapGrid.h"
#include "board/store/StoreItemView.h"
#include "board/store/StoreView.h"
#include "core/save/IPlayerData.h"
#include "core/save/ISaveManager.h"
#include "platform/async/Task.h"
#include "platform/di/SceneContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/testing/AllocationCounter.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace Zoravel::App::Testing
{
namespace
{

// The game time of the latest heart pulse over any animal of the board.
float LatestPulse(const Game::ISnapGrid& board)
{
    float latest = 0.0f;
    for (const auto& [slot, tile] : board.Slots())
        if (const Game::AnimalTile* animal = tile.Get())
            latest = std::max(latest, animal->LastCurrencyPulse);
    return latest;
}

// A player's idle minute in the world: the income paid every second with its labels, the spawner
// counting down over a full board, the camera anchors, the heart pulses starting and ending and
// the throttled saves. None of it may allocate.
TEST(SteadyWorldFrames, AThousandFramesOfTheWorldWithTwentyFiveHatchedAnimalsAllocateNothing)
{
    SteadyWorld world;
    ASSERT_EQ(world.HatchedAnimals(), SteadyWorld::Animals);
    const Game::ISnapGrid& board = world.scene().Resolve<Game::ISnapGrid>();

    constexpr int Frames = 1000;
    // The first frames that allocated, for the failure message.
    std::array<std::pair<int, std::int64_t>, 8> allocating{};
    std::size_t allocatingFrames = 0;
    std::int64_t allocations = 0;
    int pulseFrames = 0;
    Engine::Testing::AllocationCounter counter;
    for (int frame = 0; frame < Frames; ++frame)
    {
        const float before = LatestPulse(board);
        counter.Restart();
        world.Frame();
        const std::int64_t made = counter.count();
        if (LatestPulse(board) != before)
            ++pulseFrames;
        allocations += made;
        if (made > 0 && allocatingFrames < allocating.size())
            allocating[allocatingFrames++] = {frame, made};
    }

    std::string frames;
    for (std::size_t i = 0; i < allocatingFrames; ++i)
        frames += " frame " + std::to_string(allocating[i].first) + ": " + std::to_string(allocating[i].second) + ";";
    EXPECT_EQ(allocations, 0) << "first allocating frames:" << frames;
    // The pulses go on over the board as a player sees them, and most frames carry none.
    EXPECT_GT(pulseFrames, 0);
    EXPECT_LT(pulseFrames, Frames / 4);
}

// The open animal store over the same world: each frame checks the board's space, the special
// delivery's countdown and every row's buy button against the hearts, which the income raises
// every second. None of it may allocate either.
TEST(SteadyWorldFrames, FramesOfTheOpenStoreAllocateNothing)
{
    SteadyWorld world;
    auto* store = world.game().runtime().scenes().activeScene().FindComponent<Kestrix::Views::StoreView>(true);
    ASSERT_NE(store, nullptr);
    Engine::GameObject* object = &store->gameObject();
    store->Show();
    for (int frame = 0; frame < 120; ++frame)
        world.Frame();
    ASSERT_TRUE(object->activeInHierarchy());
    int rows = 0;
    for (auto* row : world.game().runtime().scenes().activeScene().FindComponents<Kestrix::Views::StoreItemView>())
        rows += row->gameObject().activeInHierarchy() ? 1 : 0;
    EXPECT_GT(rows, 30) << "a row for every animal above the bundles' own";

    constexpr int Frames = 600;
    std::int64_t allocations = 0;
    int firstAllocating = -1;
    Engine::Testing::AllocationCounter counter;
    for (int frame = 0; frame < Frames; ++frame)
    {
        counter.Restart();
        world.Frame();
        const std::int64_t made = counter.count();
        allocations += made;
        if (made > 0 && firstAllocating < 0)
            firstAllocating = frame;
    }
    EXPECT_EQ(allocations, 0) << "first allocating frame: " << firstAllocating;
}

// The same world with a wave of butterflies crossing it, once they are under way: each flies and
// sparkles every frame, and none of it may allocate.
TEST(SteadyWorldFrames, FramesWithButterfliesFlyingAllocateNothing)
{
    SteadyWorld world;
    auto& butterflies = world.scene().Resolve<Animation::Butterfly::Factory>();
    std::vector<Engine::Ref<Animation::Butterfly>> flying;
    for (int i = 0; i < 8; ++i)
    {
        auto& butterfly = butterflies.Create(Animation::Butterfly::Type::Butterfly);
        butterfly.Velocity = {-60.0f, 0.0f, 0.0f};
        butterfly.transform().SetPosition({500.0f - 60.0f * static_cast<float>(i), 200.0f + 30.0f * i, -1.0f});
        flying.emplace_back(butterfly);
    }
    // Their first second: they start and their sparkles fill up to a steady number of particles.
    for (int frame = 0; frame < 60; ++frame)
        world.Frame();
    std::int64_t allocations = 0;
    int firstAllocating = -1;
    Engine::Testing::AllocationCounter counter;
    for (int frame = 0; frame < 300; ++frame)
    {
        counter.Restart();
        world.Frame();
        const std::int64_t made = counter.count();
        allocations += made;
        if (made > 0 && firstAllocating < 0)
            firstAllocating = frame;
    }
    EXPECT_EQ(allocations, 0) << "first allocating frame: " << firstAllocating;
    for (const auto& butterfly : flying)
        EXPECT_TRUE(butterfly) << "still on the screen";
}

// A first run past its first merge, waiting for the player's first tap on the spawner: the
// tutorial's hand points at it and the board's animals wiggle every few seconds, each wiggle a
// new sequence of tweens. Those frames may not allocate either.
TEST(SteadyWorldFrames, FramesOfAFirstRunWaitingOnTheTutorialAllocateNothing)
{
    Engine::Testing::TempFolder folder;
    LaunchOptions options;
    options.dataDir = folder.path();
    // The autoplay enters the world and plays the tutorial's opening steps, up to the spawner.
    options.agreePrivacy = true;
    GameHost game(options, KX_ASSETS_DIR);
    const auto inWorld = [&game]
    {
        Engine::Scene& scene = game.runtime().scenes().activeScene();
        const auto* context = scene.FindComponent<Di::SceneContext>(true);
        return scene.name() == "Main" && context != nullptr && context->container() != nullptr;
    };
    for (int frame = 0; frame < 2000 && !inWorld(); ++frame)
        game.runtime().Step(SteadyWorld::FrameStep);
    ASSERT_TRUE(inWorld());
    // Past the start-up and the first minute's connectivity check, as for the board above.
    for (int frame = 0; frame < SteadyWorld::SettleFrames; ++frame)
        game.runtime().Step(SteadyWorld::FrameStep);
    Di::Container& world = *game.runtime().scenes().activeScene().FindComponent<Di::SceneContext>(true)->container();
    ASSERT_EQ(world.Resolve<Kestrix::SaveData::ISaveManager>().PlayerData().TutorialProgress, 3);

    std::int64_t allocations = 0;
    int firstAllocating = -1;
    Engine::Testing::AllocationCounter counter;
    for (int frame = 0; frame < 600; ++frame)
    {
        counter.Restart();
        game.runtime().Step(SteadyWorld::FrameStep);
        const std::int64_t made = counter.count();
        allocations += made;
        if (made > 0 && firstAllocating < 0)
            firstAllocating = frame;
    }
    EXPECT_EQ(allocations, 0) << "first allocating frame: " << firstAllocating;
}

// A task that waits a frame at a time for something to become ready, as the remote settings wait
// for the analytics service.
Async::Task<void> PollUntil(const bool& ready, int& waits)
{
    while (!ready)
    {
        co_await Async::NextFrame();
        ++waits;
    }
}

TEST(SteadyFrames, ATaskWaitingAFrameAtATimeAllocatesNothingOnceItsFirstWaitsAreOver)
{
    Engine::Testing::Harness harness;
    bool ready = false;
    int waits = 0;
    Async::Task<void> poll = PollUntil(ready, waits);
    harness.Step(10);

    Engine::Testing::AllocationCounter counter;
    harness.Step(300);
    EXPECT_EQ(counter.count(), 0);
    EXPECT_EQ(waits, 310);
    ready = true;
    harness.Step(2);
    EXPECT_TRUE(poll.IsCompleted());
}

} // namespace
} // namespace Zoravel::App::Testing
