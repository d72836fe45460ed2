#include "core/util/lifecycle/ApplicationLifecycle.h"
#include "core/util/lifecycle/AsyncProcessor.h"
#include "core/util/lifecycle/TimeProvider.h"
#include "platform/async/Yield.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/testing/Harness.h"
#include "platform/testing/ScopedWallClock.h"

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

TEST(ApplicationLifecycle, RaisesStartPauseFocusAndQuitWithTheirLogs)
{
    std::vector<std::string> seen;
    Engine::Testing::Harness harness;
    harness.RegisterScene(
        "Lifecycle", 0,
        [&](Engine::Scene& scene)
        {
            auto& lifecycle = scene.CreateGameObject("Lifecycle").AddComponent<ApplicationLifecycle>();
            IApplicationLifecycle& events = lifecycle;
            events.OnApplicationDidStart().Add([&] { seen.push_back("start"); });
            events.OnApplicationPaused().Add([&](bool p) { seen.push_back(p ? "pause" : "resume"); });
            events.OnApplicationDidFocus().Add([&](bool f) { seen.push_back(f ? "focus" : "blur"); });
            events.OnApplicationDidQuit().Add([&] { seen.push_back("quit"); });
        });
    harness.LoadScene(0);
    harness.Step();
    harness.SetFocus(false);
    harness.Pause();
    harness.Resume();
    harness.SetFocus(true);
    harness.Quit();
    EXPECT_THAT(seen, ElementsAre("start", "blur", "pause", "resume", "focus", "quit"));
    EXPECT_THAT(harness.Messages(LogType::Log),
                ::testing::IsSupersetOf({"OnApplicationDidStart", "OnApplicationPause: True",
                                         "OnApplicationPause: False", "OnApplicationFocus: False",
                                         "OnApplicationFocus: True"}));
}

TEST(TimeProvider, NowIsLocalTimeShiftedByTheModifier)
{
    Engine::Testing::Harness harness;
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
    EXPECT_NEAR(before, 1.0f, 0.05f);
    EXPECT_EQ(before, harness.runtime().time().fixedTime());
    harness.Pause();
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
    const auto handle = processor.StartCoroutine(
        [](int& count) -> Async::Routine
        {
            for (int i = 0; i < 3; ++i)
            {
                ++count;
                co_await Async::NextFrame{};
            }
        }(frames));
    EXPECT_EQ(frames, 1);
    harness.Step(3);
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(handle.isDone());
}

} // namespace
} // namespace Kestrix::Util::Tests
