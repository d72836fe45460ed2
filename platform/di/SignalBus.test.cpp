/*
 * Tests the signal bus alone and through containers. Handlers append to a local log, and the
 * expected list fixes both who heard a signal and in what order. The cases cover changes made
 * while a signal is being fired, undeclared and unheard signals, and the ways a subscription ends:
 * by hand, with its scoped connection, or with the container that owns the bus.
 */
#include "platform/di/SignalBus.h"

#include "platform/di/Container.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/LogType.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Di
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Levelled
{
    int level = 0;
};
struct Unlocked
{
};

TEST(SignalBus, HandlersRunInSubscriptionOrderWithTheSignal)
{
    SignalBus bus;
    bus.Declare<Levelled>();
    std::vector<std::string> log;
    // Release turns the scoped connection into a plain one. Without it the temporary would
    // disconnect the handler at the end of this statement.
    bus.Subscribe<Levelled>([&](const Levelled& s) { log.push_back("a" + std::to_string(s.level)); }).Release();
    bus.Subscribe<Levelled>([&] { log.push_back("b"); }).Release();
    Engine::Connection third =
        bus.Subscribe<Levelled>([&](const Levelled& s) { log.push_back("c" + std::to_string(s.level)); }).Release();
    bus.Fire(Levelled{4});
    bus.Unsubscribe(third);
    bus.Fire(Levelled{5});
    // The third handler is gone before the second fire, so level 5 is logged by the first two
    // alone.
    EXPECT_THAT(log, ElementsAre("a4", "b", "c4", "a5", "b"));
}

TEST(SignalBus, SubscribingUnsubscribingAndFiringInsideAHandlerAreSafe)
{
    SignalBus bus;
    bus.Declare<Levelled>();
    bus.Declare<Unlocked>();
    std::vector<std::string> log;
    Engine::Connection later;
    Engine::Connection self;
    bus.Subscribe<Unlocked>([&] { log.push_back("unlocked"); }).Release();
    self = bus.Subscribe<Levelled>(
        [&](const Levelled& s)
        {
            log.push_back("first " + std::to_string(s.level));
            // The handler goes on using its captures after dropping itself, so the event has to
            // keep a running handler alive.
            bus.Unsubscribe(self);
            bus.Subscribe<Levelled>([&](const Levelled& n)
                                    { log.push_back("new " + std::to_string(n.level)); }).Release();
            bus.Fire<Unlocked>();
            // Fires again from inside the first fire; the level check lets this happen for level 1
            // only.
            if (s.level == 1)
                bus.Fire(Levelled{2});
        }).Release();
    bus.Subscribe<Levelled>(
        [&](const Levelled& s)
        {
            log.push_back("second " + std::to_string(s.level));
            later.Disconnect();
        }).Release();
    later = bus.Subscribe<Levelled>([&] { log.push_back("never"); }).Release();

    bus.Fire(Levelled{1});
    // The inner fire finishes first, so "second 2" precedes "second 1". The first handler has
    // already left, the new one does not hear even the inner fire, and "never" is disconnected
    // before its turn in either.
    EXPECT_THAT(log, ElementsAre("first 1", "unlocked", "second 2", "second 1"));
    log.clear();
    bus.Fire(Levelled{3});
    EXPECT_THAT(log, ElementsAre("second 3", "new 3"));
}

TEST(SignalBus, UndeclaredSignalsFailAndUnheardOnesWarnUnlessOptional)
{
    SignalBus bus;
    EXPECT_THROW(bus.Fire<Levelled>(), Error);
    EXPECT_THROW(bus.Subscribe<Levelled>([] {}), Error);

    bus.Declare<Levelled>();
    bus.Declare<Unlocked>().OptionalSubscriber();
    // The failed second declaration leaves the first in place, as the later fire shows.
    EXPECT_THROW(bus.Declare<Levelled>(), Error);

    // Collects log messages, so it must exist before the fires whose warnings are checked.
    Engine::Testing::Harness harness;
    bus.Fire<Unlocked>();
    EXPECT_THAT(harness.Messages(Engine::LogType::Warning), IsEmpty());
    bus.Fire<Levelled>();
    EXPECT_THAT(harness.Messages(Engine::LogType::Warning),
                ElementsAre("Signal Di::(anonymous namespace)::Levelled fired with no subscriber"));
}

// A scene service that listens to a project-wide signal until its container disposes it.
struct Listener final : IDisposable
{
    using Interfaces = Implements<IDisposable>;
    using Inject = Deps<SignalBus&, std::vector<std::string>&>;
    Listener(SignalBus& b, std::vector<std::string>& l) : bus(b), log(l)
    {
        // The plain connections do not end with this object, so ending them is left to Dispose and
        // to the bus.
        subscription = bus.Subscribe<Levelled>([this](const Levelled& s)
                                               { log.push_back("scene " + std::to_string(s.level)); }).Release();
        kept = bus.Subscribe<Unlocked>([this] { log.push_back("scene unlocked"); }).Release();
    }
    // Unsubscribes one signal only: the bus ends the other subscription with the container.
    void Dispose() override { bus.Unsubscribe(subscription); }
    SignalBus& bus;
    std::vector<std::string>& log;
    Engine::Connection subscription;
    Engine::Connection kept;
};

TEST(SignalBus, ProjectSignalsReachBothContainersAndADisposedSceneHearsNoMore)
{
    std::vector<std::string> log;
    Container project;
    project.InstallSignalBus();
    project.DeclareSignal<Levelled>();
    project.DeclareSignal<Unlocked>();
    SignalBus& projectBus = project.Resolve<SignalBus>();
    projectBus.Subscribe<Levelled>([&](const Levelled& s)
                                   { log.push_back("project " + std::to_string(s.level)); }).Release();
    projectBus.Subscribe<Unlocked>([&] { log.push_back("project unlocked"); }).Release();

    auto scene = std::make_unique<Container>(project);
    struct SceneOnly
    {
    };
    scene->DeclareSignal<SceneOnly>();
    scene->Bind<std::vector<std::string>>().FromInstance(log);
    scene->BindInterfacesAndSelfTo<Listener>().AsSingle();
    // Nothing has resolved Listener by the time the first signal is fired, so Start must create it
    // for the scene entries to appear.
    scene->Start();
    SignalBus& sceneBus = scene->Resolve<SignalBus>();
    EXPECT_NE(&sceneBus, &projectBus);
    EXPECT_TRUE(sceneBus.IsDeclared<SceneOnly>());
    EXPECT_FALSE(projectBus.IsDeclared<SceneOnly>());

    // The scene's bus does not declare this signal, so the fire goes to the project's declaration
    // and reaches the handlers of both containers.
    sceneBus.Fire(Levelled{1});
    projectBus.Fire(Levelled{2});
    EXPECT_THAT(log, ElementsAre("project 1", "scene 1", "project 2", "scene 2"));

    // Copied out because the listener is destroyed with the scene container; the copy can still
    // report whether the subscription ended.
    Engine::Connection kept = scene->Resolve<Listener>().kept;
    scene.reset();
    log.clear();
    projectBus.Fire(Levelled{3});
    // Dispose leaves this subscription alone, so the silence of the scene's handler proves that
    // the bus ended it.
    projectBus.Fire<Unlocked>();
    EXPECT_THAT(log, ElementsAre("project 3", "project unlocked"));
    EXPECT_FALSE(kept.Connected());
}

TEST(SignalBus, ASubscriberThatGoesHearsNoMoreWithoutUnsubscribing)
{
    SignalBus bus;
    // Optional because the second fire has no listener left and would otherwise log a warning.
    bus.Declare<Levelled>().OptionalSubscriber();
    std::vector<std::string> log;
    struct View
    {
        Engine::ScopedConnection levelled;
    };
    auto view = std::make_unique<View>();
    view->levelled = bus.Subscribe<Levelled>([&](const Levelled& s) { log.push_back(std::to_string(s.level)); });
    bus.Fire(Levelled{1});
    // Destroying the view destroys its scoped connection, which disconnects the handler before the
    // next fire.
    view.reset();
    bus.Fire(Levelled{2});
    EXPECT_THAT(log, ElementsAre("1"));
}

TEST(SignalBus, DeclaringWithoutABusFails)
{
    Container container;
    // InstallSignalBus was not called, so the container has no bus to declare the signal on.
    EXPECT_THROW(container.DeclareSignal<Levelled>(), Error);
}

} // namespace
} // namespace Di
