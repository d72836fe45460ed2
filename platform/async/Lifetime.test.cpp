#include "platform/async/Lifetime.h"

#include "platform/async/Routine.h"
#include "platform/async/RoutineHost.h"
#include "platform/async/Scheduler.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/di/Container.h"
#include "platform/di/Installer.h"
#include "platform/di/ProjectContext.h"
#include "platform/di/SceneContext.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Async
{
namespace
{

using Engine::Testing::Harness;
using ::testing::ElementsAre;

// Sets a flag when destroyed, to see when a dropped frame is cleaned up.
struct Guard
{
    bool& destroyed;
    ~Guard() { destroyed = true; }
};

// A service the container makes: its member routine and task write into it, so a resume after
// the container ended would write into freed memory (the sanitizer build reports it).
class Service
{
public:
    std::vector<std::string> log;
    bool frameGone = false;

    Routine Poll(std::vector<std::string>& seen)
    {
        Guard guard{frameGone};
        for (int i = 0;; ++i)
        {
            log.push_back("tick " + std::to_string(i));
            seen.push_back("tick " + std::to_string(i));
            co_await NextFrame();
        }
    }

    // Its frame is dropped when the answer comes, after the service has gone, so none of its
    // locals may touch the service as they go.
    Task<int> Fetch(Task<int> answer, std::vector<std::string>& seen)
    {
        const int value = co_await answer;
        log.push_back("answered");
        seen.push_back("answered");
        co_return value;
    }
};

// A component whose member routines and tasks run on someone else's host.
class Widget final : public Engine::Behaviour
{
public:
    int ticks = 0;

    Routine Spin()
    {
        for (;;)
        {
            ++ticks;
            co_await NextFrame();
        }
    }

    Task<void> Wait(std::vector<std::string>& seen)
    {
        co_await NextFrame();
        co_await NextFrame();
        ++ticks;
        seen.push_back("resumed");
    }
};

Task<std::string> Await(Task<int> inner)
{
    try
    {
        co_return std::to_string(co_await inner);
    }
    catch (const TaskCanceledError&)
    {
        co_return "canceled";
    }
}

class LifetimeTest : public ::testing::Test
{
protected:
    LifetimeTest() : host(harness.runtime().routines()) {}

    Harness harness;
    // Outlives every owner below, as the run-wide routine host outlives the scenes.
    RoutineHost host;
};

TEST_F(LifetimeTest, AServiceRoutineStopsWhenItsContainerEndsWhoeverHostsIt)
{
    std::vector<std::string> seen;
    auto container = std::make_unique<Di::Container>();
    container->AttachScene(harness.runtime(), nullptr);
    container->Bind<Service>().AsSingle();
    Service& service = container->Resolve<Service>();
    const RoutineHandle routine = host.StartCoroutine(service.Poll(seen));
    harness.Step(2);
    ASSERT_THAT(seen, ElementsAre("tick 0", "tick 1", "tick 2"));

    // The frame goes as the container ends, while the service still stands.
    container->Dispose();
    EXPECT_TRUE(service.frameGone);
    EXPECT_TRUE(routine.isDone());
    container.reset();
    harness.Step(3);
    EXPECT_THAT(seen, ElementsAre("tick 0", "tick 1", "tick 2"));
}

TEST_F(LifetimeTest, AServiceTaskIsNotResumedAfterItsContainerEndsAndItsAwaitersHearOfIt)
{
    std::vector<std::string> seen;
    auto container = std::make_unique<Di::Container>();
    container->AttachScene(harness.runtime(), nullptr);
    container->Bind<Service>().AsSingle();
    TaskCompletionSource<int> answer;
    Task<int> fetch = container->Resolve<Service>().Fetch(answer.task(), seen);
    Task<std::string> caller = Await(fetch);
    Task<int> forgotten = container->Resolve<Service>().Fetch(answer.task(), seen);
    forgotten.Forget();

    container.reset();
    answer.SetResult(7);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(fetch.IsCanceled());
    ASSERT_TRUE(caller.IsCompleted());
    EXPECT_EQ(caller.Result(), "canceled");
    // A canceled task left to run on its own ends quietly.
    EXPECT_TRUE(forgotten.IsCanceled());
    EXPECT_TRUE(harness.unhandledExceptions().empty());
}

TEST_F(LifetimeTest, AComponentsRoutinesAndTasksEndWithTheComponentAndOthersGoOn)
{
    std::vector<std::string> seen;
    Engine::GameObject& doomed = harness.activeScene().CreateGameObject("Doomed");
    Widget& widget = doomed.AddComponent<Widget>();
    Widget& survivor = harness.activeScene().CreateGameObject("Survivor").AddComponent<Widget>();
    const RoutineHandle spin = host.StartCoroutine(widget.Spin());
    Task<void> wait = widget.Wait(seen);
    Task<void> other = survivor.Wait(seen);
    // Gone at the end of the next frame, after its first wait is over.
    Engine::Destroy(doomed);
    harness.Step(4);
    EXPECT_TRUE(spin.isDone());
    EXPECT_TRUE(wait.IsCanceled());
    EXPECT_TRUE(other.IsCompleted() && !other.IsFaulted());
    EXPECT_THAT(seen, ElementsAre("resumed"));
    EXPECT_EQ(survivor.ticks, 1);
}

TEST_F(LifetimeTest, FreeRoutinesAndTasksBelongToNothing)
{
    const Lifetime unbound;
    EXPECT_FALSE(unbound.bound());
    EXPECT_FALSE(unbound.ended());
    int value = 0;
    EXPECT_FALSE(LifetimeOf(value).bound());
    std::string text;
    EXPECT_FALSE(LifetimeOf(text).bound());
}

// A scene whose container makes a service that polls on the run-wide host.
class Poller final
{
public:
    using Inject = Di::Deps<>;
    Routine Run(int& ticks)
    {
        for (;;)
        {
            ++ticks;
            co_await NextFrame();
        }
    }
};

class PollerInstaller final : public Engine::Component, public Di::Installer
{
public:
    void InstallBindings(Di::Container& container) override { container.Bind<Poller>().AsSingle(); }
};

TEST_F(LifetimeTest, ASceneServicesRoutineEndsWhenItsSceneUnloads)
{
    int ticks = 0;
    harness.RegisterScene("Polling", 1,
                          [](Engine::Scene& scene)
                          {
                              Engine::GameObject& context = scene.CreateGameObject("SceneContext");
                              auto& installer = context.AddComponent<PollerInstaller>();
                              context.AddComponent<Di::SceneContext>().AddInstaller(installer);
                          });
    harness.RegisterScene("Next", 2, [](Engine::Scene&) {});
    Di::ProjectContext project(harness.runtime(), {});
    harness.LoadScene("Polling");
    Di::SceneContext* context = harness.activeScene().FindComponent<Di::SceneContext>();
    ASSERT_NE(context, nullptr);
    const RoutineHandle routine = host.StartCoroutine(context->container()->Resolve<Poller>().Run(ticks));
    harness.Step(2);
    EXPECT_EQ(ticks, 3);
    // The switch comes at the end of the frame, after that frame's tick.
    harness.LoadScene("Next");
    EXPECT_TRUE(routine.isDone());
    harness.Step(3);
    EXPECT_EQ(ticks, 4);
}

} // namespace
} // namespace Async
