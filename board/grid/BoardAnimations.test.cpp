#include "board/grid/BoardFixture.test.h"
#include "board/grid/SpriteAnimationBounce.h"
#include "platform/engine/Transform.h"

#include <gtest/gtest.h>

namespace Zoravel::Game::Tests
{
namespace
{

SpriteAnimationBounce& BounceOf(const AnimalTile& tile)
{
    return *tile.gameObject().GetComponentInChildren<SpriteAnimationBounce>(true);
}

TEST(SpriteAnimationBounce, EchoesThenSettlesAndRefusesASecondBounceMeanwhile)
{
    BoardWorld world;
    world.Load({{0, {2, ContainerType::None}}});
    world.harness->Step();
    SpriteAnimationBounce& bounce = BounceOf(world.TileAt(0));
    // Echoes at 0 s and 0.30 s, the settle at 0.51 s for 0.0735 s.
    EXPECT_NEAR(bounce.Animate(1.0f), 0.51f, 1e-5f);
    EXPECT_EQ(bounce.Animate(1.0f), 0.0f) << "refused while one runs";
    world.harness->StepSeconds(0.075);
    EXPECT_GT(bounce.transform().localScale().x, 1.0f) << "squashed wide first";
    world.harness->StepSeconds(0.6);
    EXPECT_FALSE(bounce.IsBouncing());
    EXPECT_NEAR(bounce.transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(bounce.transform().localScale().y, 1.0f, 1e-4f);
    EXPECT_NEAR(bounce.Animate(1.0f), 0.51f, 1e-5f);
    bounce.Cancel();
    EXPECT_FALSE(bounce.IsBouncing());
    EXPECT_EQ(bounce.transform().localScale(), Engine::Vector3::one());
}

TEST(SnapGrid, TheFirstMatchingPairBouncesEveryTwoSecondsUnlessTheBoardIsSaved)
{
    BoardSetup setup;
    setup.remoteValues = {{"AnimalBounceEnabled", "true"}};
    BoardWorld world(setup);
    world.Load({{0, {1, ContainerType::None}}, {1, {3, ContainerType::None}}, {2, {2, ContainerType::None}},
                {3, {3, ContainerType::None}}});
    std::vector<int> bounces(4, 0);
    std::vector<bool> was(4, false);
    const auto watch = [&](double seconds)
    {
        const int frames = static_cast<int>(seconds / world.harness->frameDelta());
        for (int f = 0; f < frames; ++f)
        {
            world.harness->Step();
            for (int i = 0; i < 4; ++i)
            {
                const bool now = BounceOf(world.TileAt(i)).IsBouncing();
                if (now && !was[i])
                    ++bounces[i];
                was[i] = now;
            }
        }
    };
    watch(4.5);
    EXPECT_EQ(bounces, (std::vector<int>{0, 2, 0, 2}));
    world.board->SaveSlots();
    watch(1.9);
    EXPECT_EQ(bounces[1], 2) << "the save pushed the next bounce";
    watch(0.4);
    EXPECT_EQ(bounces[1], 3);
}

TEST(SnapGrid, NoIdleBounceWhileSwitchedOff)
{
    BoardWorld world;
    world.Load({{0, {3, ContainerType::None}}, {1, {3, ContainerType::None}}});
    world.harness->StepSeconds(3.0);
    EXPECT_FALSE(BounceOf(world.TileAt(0)).IsBouncing());
    world.harness->Step();
    EXPECT_FALSE(BounceOf(world.TileAt(1)).IsBouncing());
}

} // namespace
} // namespace Zoravel::Game::Tests
