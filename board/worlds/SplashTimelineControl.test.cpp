/*
 * Checks the splash's two phases on a stepped clock: holding near the first frame until played,
 * then playing one time and completing after MaxDuration. The fixture builds the component by hand
 * in a registered scene and passes its services directly to Construct, so no container takes part.
 */
#include "board/worlds/SplashTimelineControl.h"

#include "core/data/worlds/WorldSet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/render/PlayableDirector.h"
#include "platform/render/Sprite.h"
#include "platform/render/TimelineAsset.h"
#include "platform/testing/Harness.h"
#include "platform/timer/TimerManager.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <memory>

namespace Zoravel::UI
{
namespace
{

using Game::WorldId;

// A splash as the template builds it: a two-second timeline that plays on awake, three layers.
class SplashTest : public ::testing::Test
{
protected:
    SplashTest()
    {
        // Top and bottom sprites stay unset, which lets one world cover both a filled layer and
        // empty ones.
        Data::WorldData night;
        night.WorldId = WorldId::World2;
        night.SplashBackground = "splash_bg_night";
        night.SplashTimelineStart = 0.5f;
        worlds.Worlds.push_back(night);
        // The callback uses worlds and timers by reference; both are members and thus exist before
        // the constructor body loads the scene.
        harness.RegisterScene("WorldChooser", 0,
                              [this](Engine::Scene& scene)
                              {
                                  Engine::GameObject& object = scene.CreateGameObject("AnimatedSplash");
                                  auto& director = object.AddComponent<Engine::PlayableDirector>();
                                  auto asset = std::make_shared<Engine::TimelineAsset>();
                                  // Longer than the default MaxDuration of 1 second, so a timeline
                                  // found stopped after 1.1 seconds was stopped by the timer and
                                  // not by reaching its end.
                                  asset->duration = 2.0f;
                                  director.SetPlayableAsset(asset);
                                  splash = &object.AddComponent<SplashTimelineControl>();
                                  splash->timeline = director;
                                  splash->SwapBg = object.CreateChild("Bg").AddComponent<Engine::UI::Image>();
                                  splash->SwapTop =
                                      object.CreateChild("Top").AddComponent<Engine::UI::Image>();
                                  splash->SwapBottom =
                                      object.CreateChild("Bottom").AddComponent<Engine::UI::Image>();
                                  splash->Construct({worlds, timers});
                              });
        harness.LoadScene(0);
    }

    Data::WorldSet worlds;
    Engine::Testing::Harness harness;
    // Needs the harness's runtime, so it must stay declared after harness.
    Timers::TimerManager timers{harness.runtime()};
    SplashTimelineControl* splash = nullptr;
};

TEST_F(SplashTest, HoldsNearItsFirstFrameUntilPlayed)
{
    harness.Step(30);
    EXPECT_FALSE(splash->timeline->isPlaying());
    // The pause comes on the first update past 0.05, so the time overshoots a little; 0.1 leaves
    // room for that.
    EXPECT_LT(splash->timeline->time(), 0.1);
}

TEST_F(SplashTest, PlaysTheWorldsLayersOnceAndCompletesAfterMaxDurationOfGameTime)
{
    int completions = 0;
    splash->Play(WorldId::World2, [&] { ++completions; });
    EXPECT_TRUE(splash->timeline->isPlaying());
    EXPECT_DOUBLE_EQ(splash->timeline->initialTime(), 0.5);
    EXPECT_EQ(splash->SwapBg->sprite()->id(), "splash_bg_night");
    EXPECT_EQ(splash->SwapBg->color(), Engine::Color::white());
    EXPECT_EQ(splash->SwapTop->sprite(), nullptr);
    EXPECT_EQ(splash->SwapTop->color().a, 0.0f) << "a layer the world lacks is fully transparent";

    int secondCompletions = 0;
    // Made while the first play is still running; its completion is discarded, not queued.
    splash->Play(WorldId::World2, [&] { ++secondCompletions; });
    // 0.9 s is just short of MaxDuration, and the next 0.2 s brings the total to 1.1 s, just past
    // it.
    harness.StepSeconds(0.9);
    EXPECT_EQ(completions, 0);
    harness.StepSeconds(0.2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(splash->timeline->isPlaying());
    // Long enough for a repeated or late completion to show up, if there were one.
    harness.StepSeconds(2.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(secondCompletions, 0) << "a played splash ignores further plays";
}

} // namespace
} // namespace Zoravel::UI
