/*
 * Runs the lifecycle services on the engine harness: application events, the shifted clock,
 * routines, the tween registry and the pause switches. Each test builds its own harness or gets a
 * fresh one from the fixture, drives it by steps, pauses and focus changes, and then reads the
 * results through the services. Scene objects are made in the callback given to RegisterScene, so
 * a scene must be registered before it is loaded.
 */
#include "core/util/lifecycle/AnimationManager.h"
#include "core/util/lifecycle/ApplicationLifecycle.h"
#include "core/util/lifecycle/AsyncProcessor.h"
#include "core/util/lifecycle/GameUtils.h"
#include "core/util/lifecycle/TimeProvider.h"
#include "platform/async/Yield.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/testing/Harness.h"
#include "platform/testing/ScopedWallClock.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kestrix::Util::Tests
{
namespace
{

using Engine::LogType;
using ::testing::ElementsAre;

// Records every event as a word in one list, so the order across the four events is checked as
// well as their arguments.
TEST(ApplicationLifecycle, RaisesStartPauseFocusAndQuitWithTheirLogs)
{
    std::vector<std::string> seen;
    Engine::Testing::Harness harness;
    harness.RegisterScene(
        "Lifecycle", 0,
        [&](Engine::Scene& scene)
        {
            auto& lifecycle = scene.CreateGameObject("Lifecycle").AddComponent<ApplicationLifecycle>();
            // Subscribes through the interface, as a service that is not a scene object would.
            IApplicationLifecycle& events = lifecycle;
            // Release lets the handler stay subscribed after the connection that Add returns, a
            // temporary here, is gone.
            events.OnApplicationDidStart().Add([&] { seen.push_back("start"); }).Release();
            events.OnApplicationPaused().Add([&](bool p) { seen.push_back(p ? "pause" : "resume"); }).Release();
            events.OnApplicationDidFocus().Add([&](bool f) { seen.push_back(f ? "focus" : "blur"); }).Release();
            events.OnApplicationDidQuit().Add([&] { seen.push_back("quit"); }).Release();
        });
    harness.LoadScene(0);
    // The first step runs Start, so "start" is recorded before any focus or pause change.
    harness.Step();
    harness.SetFocus(false);
    harness.Pause();
    harness.Resume();
    harness.SetFocus(true);
    harness.Quit();
    EXPECT_THAT(seen, ElementsAre("start", "blur", "pause", "resume", "focus", "quit"));
    // A superset check, because other log lines may appear and the order was checked above. Quit
    // has no entry here since its hook logs nothing.
    EXPECT_THAT(harness.Messages(LogType::Log),
                ::testing::IsSupersetOf({"OnApplicationDidStart", "OnApplicationPause: True",
                                         "OnApplicationPause: False", "OnApplicationFocus: False",
                                         "OnApplicationFocus: True"}));
}

TEST(TimeProvider, NowIsLocalTimeShiftedByTheModifier)
{
    Engine::Testing::Harness harness;
    // Holds the wall clock still, so that the read inside TimeProvider and the read in the
    // expectation give the same instant. Comparing with DateTime::Now() rather than a fixed hour
    // keeps the test independent of the machine's time zone.
    const Engine::Testing::ScopedWallClock clock(
        Engine::DateTime(2024, 5, 1, 12, 0, 0, Engine::DateTimeKind::Utc));
    TimeProvider time(harness.runtime().time());
    EXPECT_EQ(time.ModifierHours(), 0);
    EXPECT_EQ(time.Now(), Engine::DateTime::Now());
    time.SetModifierHours(5);
    EXPECT_EQ(time.Now(), Engine::DateTime::Now().AddHours(5));
}

TEST(TimeProvider, GameTimeIsTheFixedStepTimeAndStopsWhilePaused)
{
    Engine::Testing::Harness harness;
    const TimeProvider time(harness.runtime().time());
    harness.StepSeconds(1.0);
    const float before = time.GameTime();
    // The tolerance is there because game time advances in whole fixed steps and need not land
    // exactly on 1.0. The next check is exact, since GameTime returns the engine's value
    // unchanged.
    EXPECT_NEAR(before, 1.0f, 0.05f);
    EXPECT_EQ(before, harness.runtime().time().fixedTime());
    harness.Pause();
    // Steps the runtime by 5.0 in the middle of the pause. If paused time counted, GameTime would
    // move on from about 1.0; it must equal the earlier reading exactly.
    harness.runtime().Step(5.0);
    harness.Resume();
    EXPECT_EQ(time.GameTime(), before);
}

TEST(AsyncProcessor, RunsRoutinesAcrossFrames)
{
    Engine::Testing::Harness harness;
    int frames = 0;
    harness.RegisterScene("Host", 0,
                          [](Engine::Scene& scene)
                          { scene.CreateGameObject("Async").AddComponent<AsyncProcessor>(); });
    Engine::Scene& scene = harness.LoadScene(0);
    IAsyncProcessor& processor = *scene.FindComponent<AsyncProcessor>();
    // The counter is passed as a reference parameter instead of a capture: the lambda object is a
    // temporary that is gone after this statement, while the routine is resumed in later frames
    // and would read its captures from it.
    const auto handle = processor.StartCoroutine(
        [](int& count) -> Async::Routine
        {
            for (int i = 0; i < 3; ++i)
            {
                ++count;
                co_await Async::NextFrame{};
            }
        }(frames));
    // The routine runs up to its first co_await inside StartCoroutine, so one count is there
    // before any step.
    EXPECT_EQ(frames, 1);
    // The first two steps raise the count to 2 and 3. The third resumes the routine after its last
    // wait, the loop ends and the handle reports done.
    harness.Step(3);
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(handle.isDone());
}

} // namespace
} // namespace Kestrix::Util::Tests

namespace Kestrix::Util::Tests
{
namespace
{

class AnimationManagerTest : public ::testing::Test
{
protected:
    Tweens::Tween Run(float seconds)
    {
        // The tile is passed as the tween's target, even for tweens registered under the board.
        // Cancelling goes by the registered owner, so the target does not decide which tweens are
        // killed.
        return tweens.Float(tile, 0.0f, 1.0f, seconds, [](float) {});
    }

    Engine::Testing::Harness harness;
    Tweens::TweenSystem tweens{harness.runtime()};
    AnimationManager animations{tweens};
    // Owners are told apart by address, so two ints of equal value are still two owners.
    const int tile = 0;
    const int board = 0;
};

TEST_F(AnimationManagerTest, CancelKillsOnlyTheOwnersTweens)
{
    const Tweens::Tween a = Run(1.0f);
    const Tweens::Tween b = Run(1.0f);
    const Tweens::Tween other = Run(1.0f);
    animations.AddAnimation(&tile, a);
    animations.AddAnimation(&tile, b.id());
    animations.AddAnimation(&board, other);
    EXPECT_EQ(animations.NumActiveObject(), 2);

    animations.Cancel(&tile);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(animations.NumActiveObject(), 1);
    animations.Cancel(&tile); // a second cancel finds nothing
    EXPECT_EQ(animations.NumActiveObject(), 1);
}

TEST_F(AnimationManagerTest, EndedTweensKeepTheirOwnerCountedUntilCancelled)
{
    animations.AddAnimation(&tile, Run(0.1f));
    // Well past the tween's 0.1 seconds. The ended tween leaves its owner counted, because the
    // tile itself is still alive.
    harness.StepSeconds(0.5);
    EXPECT_EQ(animations.NumActiveObject(), 1);
    animations.Cancel(&tile);
    EXPECT_EQ(animations.NumActiveObject(), 0);
}

// Uses a real scene object as owner, whose lifetime ends when it is destroyed; nobody calls Cancel
// for it.
TEST_F(AnimationManagerTest, AnOwnerThatGoesIsForgottenAndItsTweensEndWithIt)
{
    Engine::GameObject& owner = harness.activeScene().CreateGameObject("tile");
    bool completed = false;
    const Tweens::Tween tween = Run(1.0f).OnComplete([&] { completed = true; });
    // Passing the Tween rather than its id also ties the tween to the owner's lifetime, which is
    // what ends it below.
    animations.AddAnimation(&owner, tween);
    animations.AddAnimation(&board, Run(1.0f));
    harness.Step();
    Engine::Destroy(owner);
    harness.Step(2);
    // Counting first frees entries whose owner's lifetime has ended, so the destroyed object drops
    // out and only the board is left.
    EXPECT_EQ(animations.NumActiveObject(), 1);
    EXPECT_FALSE(tween.IsActive());
    // Runs past the tween's full second, to show that it was cut off with its owner and did not
    // merely finish late: its completion callback must not fire.
    harness.StepSeconds(2.0);
    EXPECT_FALSE(completed);
}

TEST_F(AnimationManagerTest, ClearAndDisposeKillEverythingAndNullOwnersAreIgnored)
{
    const Tweens::Tween a = Run(1.0f);
    const Tweens::Tween b = Run(1.0f);
    animations.AddAnimation(&tile, a);
    animations.AddAnimation(&board, b);
    // Adds no entry, so the count below is 2 although three tweens were started.
    animations.AddAnimation(nullptr, Run(1.0f));
    animations.Cancel(nullptr);
    EXPECT_EQ(animations.NumActiveObject(), 2);
    // Dispose goes through Clear, so this one call covers both.
    animations.Dispose();
    EXPECT_EQ(animations.NumActiveObject(), 0);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
}

TEST(GameUtils, PausesSoundAndGameTime)
{
    Engine::Testing::Harness harness;
    harness.RegisterScene("Scenes/Main", 0, [](Engine::Scene&) {});
    harness.LoadScene(0);
    GameUtils::PauseGame();
    EXPECT_TRUE(harness.runtime().audio().paused());
    EXPECT_EQ(harness.runtime().time().timeScale(), 0.0f);
    GameUtils::ResumeGame();
    EXPECT_FALSE(harness.runtime().audio().paused());
    EXPECT_EQ(harness.runtime().time().timeScale(), 1.0f);
    EXPECT_EQ(GameUtils::GetActiveSceneName(), "Main");
}

} // namespace
} // namespace Kestrix::Util::Tests
