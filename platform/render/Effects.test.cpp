/*
 * Checks particle effects, the animator and the timeline director by stepping a harness in fixed
 * frames and comparing their state after a known span of game time. Durations and frame counts
 * belong together: changing the frame length or an asset's times shifts what each later
 * expectation should see. The timeline tests also record notices and markers in a shared log,
 * which lets them check order as well as number.
 */
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PlayableDirector.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
namespace
{

using ::testing::ElementsAre;

// Frames of 0.1 s.
class EffectsTest : public ::testing::Test
{
protected:
    // The harness must be declared before the object, since members are built in declaration order
    // and the object comes from the harness's scene.
    EffectsTest() : harness(Options()), object(harness.activeScene().CreateGameObject("effect")) {}

    // Static, because it is called while the fixture's members are still being built.
    static Testing::Harness::Options Options()
    {
        Testing::Harness::Options options;
        options.frameDelta = 0.1;
        return options;
    }

    std::vector<std::string> log;
    Testing::Harness harness;
    GameObject& object;
};

TEST_F(EffectsTest, ParticlesEmitAtTheirRateAndDieAfterTheirLifetime)
{
    // Set up while inactive, as a template would be: play-on-awake fires on activation.
    object.SetActive(false);
    auto& stars = object.AddComponent<ParticleSystem>();
    stars.SetPlayOnAwake(false);
    object.SetActive(true);
    stars.SetLoop(false);
    stars.SetDuration(1.0f);
    stars.SetStartLifetime(0.5f);
    stars.SetEmissionRateOverTime(2.0f * 3.0f + 1.0f);
    EXPECT_FALSE(stars.IsAlive());

    stars.Play();
    harness.Step(5);
    EXPECT_TRUE(stars.isPlaying());
    EXPECT_GT(stars.particleCount(), 0);
    // Now at 1.1 s, past the 1 s run. Particles born near its end live on for up to 0.5 s, so all
    // are gone by 1.6 s, after the next five frames.
    harness.Step(6);
    // The run is over and its last particles linger, then the effect is dead.
    EXPECT_FALSE(stars.isEmitting());
    EXPECT_TRUE(stars.IsAlive());
    harness.Step(5);
    EXPECT_FALSE(stars.IsAlive());
    EXPECT_TRUE(stars.isStopped());
}

TEST_F(EffectsTest, ParticleControlsReachChildrenAndSimulateRunsAtOnce)
{
    auto& parent = object.AddComponent<ParticleSystem>();
    auto& child = object.CreateChild("sparks").AddComponent<ParticleSystem>();
    harness.Step(3);
    EXPECT_TRUE(parent.isPlaying());
    EXPECT_TRUE(child.isPlaying());

    parent.Stop();
    EXPECT_FALSE(child.isEmitting());
    // Stopping ends the emission only; particles already in flight remain until they age out or
    // Clear removes them.
    EXPECT_TRUE(child.IsAlive(false));
    parent.Clear();
    EXPECT_FALSE(parent.IsAlive());

    parent.SetLoop(false);
    parent.SetDuration(2.5f);
    parent.Simulate(parent.duration(), false);
    EXPECT_FLOAT_EQ(parent.time(), 2.5f);
    EXPECT_TRUE(parent.isPaused());
    // Clear on the parent emptied the child too, and simulating the parent has not given it new
    // particles.
    EXPECT_EQ(child.particleCount(), 0);

    // Coming back on restarts a play-on-awake effect.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_TRUE(parent.isEmitting());
    EXPECT_FLOAT_EQ(parent.time(), 0.0f);
}

TEST_F(EffectsTest, AnimatorPlaysStatesTakesTriggersAndMovesOn)
{
    auto controller = std::make_shared<AnimatorController>();
    // Idle loops, Bounce moves on to Idle by itself, and Pop has no successor and holds its end.
    controller->states = {
        {"Idle", 1.0f, true, ""}, {"Bounce", 0.3f, false, "Idle"}, {"Pop", 0.2f, false, ""}};
    controller->transitions = {{"Idle", "bounce", "Bounce"}, {"", "pop", "Pop"}};
    auto& animator = object.AddComponent<Animator>();
    animator.SetController(controller);
    EXPECT_TRUE(animator.IsInState("Idle"));

    animator.SetTrigger("bounce");
    // No frame has run yet: SetTrigger takes a fitting transition at once.
    EXPECT_TRUE(animator.IsInState("Bounce"));
    // Four frames make 0.4 s, longer than the 0.3 s of Bounce, so the animator has moved on to
    // Idle.
    harness.Step(4);
    EXPECT_TRUE(animator.IsInState("Idle"));
    animator.SetTrigger("pop");
    // Pop is over after 0.2 s; the other frames show that its time stays at the end and does not
    // grow past it.
    harness.Step(5);
    EXPECT_TRUE(animator.IsInState("Pop"));
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 1.0f);

    animator.Play("Bounce", 0.5f);
    EXPECT_NEAR(animator.normalizedTime(), 0.5f, 1e-5f);
    animator.Play("Missing");
    // An unknown name leaves the current state alone and logs a single warning.
    EXPECT_TRUE(animator.IsInState("Bounce"));
    EXPECT_EQ(harness.Messages(LogType::Warning).size(), 1u);
}

class TimelineTest : public EffectsTest
{
protected:
    TimelineTest()
    {
        asset->duration = 1.0f;
        GameObject& title = object.CreateChild("title");
        // The title is shown from 0.2 s to 0.6 s, and the marker at 0.5 s falls inside that
        // window.
        asset->activations.push_back({Ref<GameObject>(title), 0.2f, 0.6f});
        asset->markers.push_back({0.5f, [this] { log.push_back("marker"); }});
        // Added while inactive, so that play-on-awake is off and the asset is set before
        // activation.
        object.SetActive(false);
        director = &object.AddComponent<PlayableDirector>();
        director->SetPlayOnAwake(false);
        director->SetPlayableAsset(asset);
        object.SetActive(true);
        played = director->played().Add([this](PlayableDirector&) { log.push_back("played"); });
        paused = director->paused().Add([this](PlayableDirector&) { log.push_back("paused"); });
        stopped = director->stopped().Add([this](PlayableDirector&) { log.push_back("stopped"); });
        titleObject = &title;
    }

    std::shared_ptr<TimelineAsset> asset = std::make_shared<TimelineAsset>();
    PlayableDirector* director = nullptr;
    GameObject* titleObject = nullptr;
    // Destroyed before the harness and the log, which belong to the base class, so the connections
    // end while both still exist.
    ScopedConnection played;
    ScopedConnection paused;
    ScopedConnection stopped;
};

TEST_F(TimelineTest, NoticesFollowPlayPauseAndStop)
{
    director->Play();
    harness.Step(3);
    EXPECT_NEAR(director->time(), 0.3, 1e-6);
    EXPECT_TRUE(titleObject->activeSelf());
    director->Pause();
    harness.Step(3);
    EXPECT_NEAR(director->time(), 0.3, 1e-6);
    EXPECT_EQ(director->state(), PlayableDirector::State::Paused);
    director->Resume();
    // Three more frames bring the head to 0.6 s, the end of the title's window, and past the
    // marker on the way.
    harness.Step(3);
    EXPECT_FALSE(titleObject->activeSelf());
    director->Stop();
    // The second stop finds the director already stopped and must add no further notice. Resume,
    // however, reports as another "played".
    director->Stop();
    EXPECT_THAT(log, ElementsAre("played", "paused", "played", "marker", "stopped"));
}

TEST_F(TimelineTest, EndsByItsWrapMode)
{
    // Hold: the last frame stays and the director keeps playing.
    director->Play();
    // 1.5 s of frames on a timeline of 1 s, so the head must have been held at the end.
    harness.Step(15);
    EXPECT_DOUBLE_EQ(director->time(), 1.0);
    EXPECT_TRUE(director->isPlaying());

    // None: it stops at the end, with the play head on the end.
    director->Stop();
    director->SetExtrapolationMode(PlayableDirector::WrapMode::None);
    log.clear();
    director->Play();
    harness.Step(11);
    EXPECT_FALSE(director->isPlaying());
    EXPECT_DOUBLE_EQ(director->time(), 1.0);
    EXPECT_THAT(log, ElementsAre("played", "marker", "stopped"));

    // Loop: round again, markers each time.
    director->SetExtrapolationMode(PlayableDirector::WrapMode::Loop);
    director->SetInitialTime(0.45);
    log.clear();
    director->Play();
    harness.Step(11);
    // From 0.45, 1.1 s of play leads to 1.55, which wraps to 0.55. The marker at 0.5 is passed
    // once in each round, hence two entries.
    EXPECT_NEAR(director->time(), 0.55, 1e-6);
    EXPECT_THAT(log, ElementsAre("played", "marker", "marker"));
}

TEST_F(TimelineTest, EvaluateShowsAFrameWithoutPlayingAndGameTimeDrivesPlay)
{
    director->SetTime(0.4);
    director->Evaluate();
    EXPECT_TRUE(titleObject->activeSelf());
    EXPECT_FALSE(director->isPlaying());
    director->SetTime(0.9);
    director->Evaluate();
    EXPECT_FALSE(titleObject->activeSelf());

    director->Play();
    harness.runtime().time().SetTimeScale(0.0f);
    harness.Step(5);
    // Play moved the head from 0.9 back to the start, and with game time stopped five frames leave
    // it there.
    EXPECT_DOUBLE_EQ(director->time(), 0.0);
}

} // namespace
} // namespace Engine
