/*
 * Steps a test board in time and checks the idle animations by the scale and angle they leave on
 * their objects. Bounces and container wiggles are watched on loaded tiles; the plain shake and
 * the pop-in run on bare objects that are set up by hand. As the board works in frames, values are
 * sampled between the expected moments or compared with a tolerance.
 */
#include "board/grid/AnimalTileShaker.h"
#include "board/grid/AnimateAppearance.h"
#include "board/grid/AnimateShake.h"
#include "board/grid/BoardFixture.test.h"
#include "board/grid/SpriteAnimationBounce.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenSystem.h"

#include <cmath>

#include <gtest/gtest.h>

namespace Zoravel::Game::Tests
{
namespace
{

// The result is used unchecked, so the tile must have a bounce below it.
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
    // The same call is accepted again once the first bounce is over, with the same length.
    EXPECT_NEAR(bounce.Animate(1.0f), 0.51f, 1e-5f);
    bounce.Cancel();
    EXPECT_FALSE(bounce.IsBouncing());
    // Cancelling in mid-bounce puts the scale back at once, without another frame.
    EXPECT_EQ(bounce.transform().localScale(), Engine::Vector3::one());
}

TEST(SnapGrid, TheFirstMatchingPairBouncesEveryTwoSecondsUnlessTheBoardIsSaved)
{
    BoardSetup setup;
    setup.remoteValues = {{"AnimalBounceEnabled", "true"}};
    BoardWorld world(setup);
    // Levels 1, 3, 2 and 3: the only pair is in slots 1 and 3, so slots 0 and 2 must stay still.
    world.Load({{0, {1, ContainerType::None}}, {1, {3, ContainerType::None}}, {2, {2, ContainerType::None}},
                {3, {3, ContainerType::None}}});
    std::vector<int> bounces(4, 0);
    // Kept outside the lambda, so a bounce that runs from one watch into the next is not counted
    // twice.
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
                // Counts the change from still to bouncing, as a bounce lasts many frames.
                if (now && !was[i])
                    ++bounces[i];
                was[i] = now;
            }
        }
    };
    // Long enough for the bounces at about 2 s and 4 s.
    watch(4.5);
    EXPECT_EQ(bounces, (std::vector<int>{0, 2, 0, 2}));
    // Saving at 4.5 s moves the next bounce from about 6 s to about 6.5 s. The watch to 6.4 s must
    // therefore see none, and the one to 6.8 s must see it.
    world.board->SaveSlots();
    watch(1.9);
    EXPECT_EQ(bounces[1], 2) << "the save pushed the next bounce";
    watch(0.4);
    EXPECT_EQ(bounces[1], 3);
}

TEST(SnapGrid, NoIdleBounceWhileSwitchedOff)
{
    // The pair matches, but the default setup does not switch the bounce on.
    BoardWorld world;
    world.Load({{0, {3, ContainerType::None}}, {1, {3, ContainerType::None}}});
    world.harness->StepSeconds(3.0);
    EXPECT_FALSE(BounceOf(world.TileAt(0)).IsBouncing());
    world.harness->Step();
    EXPECT_FALSE(BounceOf(world.TileAt(1)).IsBouncing());
}


AnimalTileShaker& ShakerOf(const AnimalTile& tile)
{
    return *tile.gameObject().GetComponentInChildren<AnimalTileShaker>(true);
}

// Steps the world and counts each wiggle once, from the first frame it turns the containers.
struct WiggleWatch
{
    BoardWorld& world;
    // Has to stay ahead of the two vectors below, whose initialisers read its size.
    std::vector<int> slots;
    std::vector<int> wiggles = std::vector<int>(slots.size(), 0);
    std::vector<bool> turning = std::vector<bool>(slots.size(), false);
    float largest = 0.0f;

    void Watch(double seconds)
    {
        const int frames = static_cast<int>(seconds / world.harness->frameDelta());
        for (int f = 0; f < frames; ++f)
        {
            world.harness->Step();
            for (std::size_t i = 0; i < slots.size(); ++i)
            {
                const float angle = ShakerOf(world.TileAt(slots[i])).transform().localEulerZ();
                largest = std::max(largest, std::abs(angle));
                // Exactly zero means at rest, since a wiggle's last turn ends at 0.
                const bool now = angle != 0.0f;
                if (now && !turning[i])
                    ++wiggles[i];
                turning[i] = now;
            }
        }
    }
};

TEST(AnimalTileShaker, UnopenedContainersWiggleAtRandomButSpecialDeliveriesNever)
{
    BoardWorld world;
    world.Load({{0, {1, ContainerType::Egg}}, {1, {1, ContainerType::Gift}}, {2, {2, ContainerType::SpecialDelivery}},
                {3, {3, ContainerType::None}}});
    WiggleWatch watch{world, {0, 1, 2, 3}};
    constexpr double Seconds = 140.0;
    watch.Watch(Seconds);
    // One draw every 0.7 s (and a frame), each a wiggle with chance 0.3: about 60 in 140 s.
    const double expected = Seconds / (AnimalTileShaker::Cooldown + world.harness->frameDelta()) * 0.3;
    for (const int slot : {0, 1})
    {
        // With about 60 wiggles expected the count may lie between about 36 and 84, which leaves
        // room for chance.
        EXPECT_GT(watch.wiggles[slot], expected * 0.6) << "slot " << slot;
        EXPECT_LT(watch.wiggles[slot], expected * 1.4) << "slot " << slot;
    }
    EXPECT_EQ(watch.wiggles[2], 0) << "a special delivery keeps still";
    EXPECT_EQ(watch.wiggles[3], 0) << "so does a hatched animal";
    // Frames seldom fall exactly on the turning point, hence the half degree.
    EXPECT_NEAR(watch.largest, 15.0f, 0.5f) << "a wiggle turns 15 degrees each way";
}

TEST(AnimalTileShaker, DrawsNoWiggleWhileAnAnimalIsDraggedAndStopsWhenItsTileHatches)
{
    BoardWorld world;
    world.Load({{0, {1, ContainerType::Egg}}, {1, {3, ContainerType::None}}});
    WiggleWatch watch{world, {0}};
    // A drawn wiggle waits 2 s: let those drawn before the drag run out.
    world.board->SetDraggedTile(&world.TileAt(1));
    // The 2 s delay and the 0.48 s wiggle come to 2.48 s, so a wiggle drawn just before the drag
    // is over by now.
    watch.Watch(2.6);
    const int before = watch.wiggles[0];
    // Enough time for more than 25 draws if the drag did not hold them back.
    watch.Watch(20.0);
    EXPECT_EQ(watch.wiggles[0], before) << "nothing drawn while dragging";
    world.board->SetDraggedTile(nullptr);

    AnimalTileShaker& shaker = ShakerOf(world.TileAt(0));
    // Waits for a wiggle in progress, so that the hatch interrupts a turn; 1800 limits the wait if
    // none comes.
    ASSERT_TRUE(world.harness->StepUntil([&] { return shaker.transform().localEulerZ() != 0.0f; }, 1800));
    world.TileAt(0).ActivateAnimal(1, true);
    // The shaker sees the hatched tile only in its next Update.
    world.harness->Step();
    EXPECT_FALSE(shaker.IsShaking());
    EXPECT_EQ(shaker.transform().localEulerZ(), 0.0f);
    watch.Watch(10.0);
    EXPECT_EQ(shaker.transform().localEulerZ(), 0.0f) << "a hatched tile keeps still";
}

TEST(AnimateShake, WigglesEveryDelayWhileItShouldAndStopsWhenTold)
{
    BoardWorld world;
    Engine::GameObject& object = world.harness->activeScene().CreateGameObject("Sign");
    // Kept inactive while the component is added, so it does not run before it has its delay and
    // services.
    object.SetActive(false);
    AnimateShake& shake = object.AddComponent<AnimateShake>();
    shake.shakeDelay = 1.0f;
    shake.Construct({world.container.Resolve<Kestrix::Util::AnimationManager>(),
                     world.container.Resolve<Tweens::TweenSystem>()});
    object.SetActive(true);
    std::vector<float> angles;
    const auto sample = [&](double seconds)
    {
        world.harness->StepSeconds(seconds);
        angles.push_back(object.transform().localEulerZ());
    };
    // The samples add up to 0.95, 1.15, 1.24, 1.94 and 2.24 s, with wiggles starting at about 1 s
    // and 2 s.
    sample(0.95);
    EXPECT_EQ(angles.back(), 0.0f) << "still during the delay";
    sample(0.2);  // 0.15 s into the wiggle: at 15 degrees
    EXPECT_NEAR(angles.back(), 15.0f, 2.0f);
    sample(0.09); // at -15
    EXPECT_NEAR(angles.back(), -15.0f, 3.5f);
    sample(0.7);  // the wiggle ended (0.48 s) and the next waits
    EXPECT_EQ(angles.back(), 0.0f);
    sample(0.3);  // the next one runs at 2 s
    EXPECT_NE(angles.back(), 0.0f);
    EXPECT_TRUE(shake.IsShaking());

    shake.shouldShake = false;
    world.harness->Step();
    EXPECT_FALSE(shake.IsShaking());
    // Taken as it is, not expected to be 0, because stopping does not straighten the object.
    const float stopped = object.transform().localEulerZ();
    world.harness->StepSeconds(3.0);
    EXPECT_EQ(object.transform().localEulerZ(), stopped) << "its tweens were cancelled";
}

TEST(AnimateAppearance, PopsInEachTimeItIsShownAndStopsWhenHidden)
{
    BoardWorld world;
    Engine::GameObject& object = world.harness->activeScene().CreateGameObject("Badge");
    // Enabling without services would skip the pop-in, so the object is first shown after
    // Construct.
    object.SetActive(false);
    object.AddComponent<AnimateAppearance>().Construct(
        {world.container.Resolve<Kestrix::Util::AnimationManager>(), world.container.Resolve<Tweens::TweenSystem>()});
    const auto scale = [&] { return object.transform().localScale().x; };
    // The second round begins at full size and shows that each pop-in starts from zero again.
    for (int shown = 0; shown < 2; ++shown)
    {
        object.SetActive(true);
        // Checked before any step: enabling alone already sets the scale to zero.
        EXPECT_EQ(scale(), 0.0f);
        world.harness->StepSeconds(0.14);
        EXPECT_EQ(scale(), 0.0f) << "waits 0.15 s";
        world.harness->StepSeconds(0.12);
        EXPECT_NEAR(scale(), 1.1f, 0.02f) << "past full size at 0.25 s";
        // Now at 0.46 s, past the end of the pop-in at 0.15 + 0.1 + 0.1 = 0.35 s.
        world.harness->StepSeconds(0.2);
        EXPECT_FLOAT_EQ(scale(), 1.0f);
        object.SetActive(false);
    }
    object.SetActive(true);
    // 0.05 s into the first growth, so the scale is between nothing and its peak when the object
    // is hidden.
    world.harness->StepSeconds(0.2);
    const float midway = scale();
    EXPECT_GT(midway, 0.0f);
    object.SetActive(false);
    world.harness->StepSeconds(0.5);
    EXPECT_EQ(scale(), midway) << "hiding cancelled the pop-in";
}

} // namespace
} // namespace Zoravel::Game::Tests
