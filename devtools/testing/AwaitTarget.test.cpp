/*
 * Runs real waits against a harness game and checks when they go on, what they press and how they
 * fail. Run puts a fresh script on the fixture's routine host; the script awaits the one wait it
 * was given and notes the time in wentOnAt only if that wait returns. The tests then move the
 * frames along, change the scene and look at wentOnAt, the clicks and the harness's list of
 * unhandled exceptions, where a timeout ends up.
 */
#include "devtools/testing/AwaitTarget.h"

#include "core/util/lifecycle/AsyncProcessor.h"
#include "devtools/testing/AsyncTest.h"
#include "platform/async/RoutineHost.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Toggle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace Kestrix::Testing
{
namespace
{

using Engine::Testing::Harness;

// The text can only be reached by throwing the stored exception again; error must not be null.
std::string MessageOf(const std::exception_ptr& error)
{
    try
    {
        std::rethrow_exception(error);
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
}

// A script that runs one wait, through a nested routine when asked, and notes when it went on.
class Script final : public AsyncTest
{
public:
    using AsyncTest::AsyncTest;
    using Start = std::function<Async::RoutineHandle(const AwaitBuilder&)>;

    Async::Routine Run(Start start, bool nested)
    {
        if (nested)
            co_await Inner(std::move(start));
        else
            co_await start(Await());
        wentOnAt = runtime().time().timeAsDouble();
    }

    // Stays empty while the wait runs and also when it throws, since the exception leaves Run
    // before the assignment.
    std::optional<double> wentOnAt;

private:
    // Adds one more routine between the script and the wait, to show that a timeout passes through
    // it.
    Async::Routine Inner(Start start) { co_await start(Await()); }
};

// A scene with one canvas; the frames are a tenth of a second, so two minutes are 1200 frames.
class AwaitTargetTest : public ::testing::Test
{
protected:
    AwaitTargetTest() : harness(Options()), events(harness.runtime()), host(harness.runtime().routines())
    {
        // Each load builds a new canvas, so the pointer is renewed here and an older one must not
        // be kept across a load.
        harness.RegisterScene("Main", 0, [this](Engine::Scene& scene) { canvas = &scene.CreateGameObject("Canvas"); });
        harness.LoadScene(0);
    }

    static Harness::Options Options()
    {
        Harness::Options options;
        options.frameDelta = 0.1;
        return options;
    }

    // Replacing the script ends what the earlier one was still waiting for, and the new one starts
    // with an empty wentOnAt.
    void Run(Script::Start start, bool nested = false)
    {
        script.emplace(harness.runtime(), events);
        host.StartCoroutine(script->Run(std::move(start), nested));
    }

    // All buttons share one click counter, so a test with several buttons learns the number of
    // presses but not which one was hit.
    Engine::UI::Button& AddButton(const std::string& name)
    {
        auto& button = canvas->CreateChild(name).AddComponent<Engine::UI::Button>();
        button.onClick().Add([this] { ++clicks; }).Release();
        return button;
    }

    double Now() const { return harness.runtime().time().timeAsDouble(); }

    Harness harness;
    Engine::EventSystem events;
    Async::RoutineHost host;
    Engine::GameObject* canvas = nullptr;
    std::optional<Script> script;
    int clicks = 0;
};

TEST_F(AwaitTargetTest, AnObjectThatAppearsLaterResolvesWhenItDoesAndOneThatNeverDoesTimesOut)
{
    auto& late = canvas->CreateChild("Late");
    late.SetActive(false);
    const double began = Now();
    Run([](const AwaitBuilder& await) { return await.Path("Canvas/Late").IsActive(); });
    harness.StepSeconds(3.0);
    EXPECT_FALSE(script->wentOnAt);
    late.SetActive(true);
    harness.Step();
    ASSERT_TRUE(script->wentOnAt);
    // The tolerance is one and a half frames of 0.1 seconds.
    EXPECT_NEAR(*script->wentOnAt - began, 3.0, 0.15);

    for (const bool nested : {false, true})
    {
        SCOPED_TRACE(nested ? "nested" : "direct");
        const double start = Now();
        // The harness keeps its exceptions, so the second round already starts with the first
        // round's timeout in the list.
        const std::size_t before = harness.unhandledExceptions().size();
        Run([](const AwaitBuilder& await) { return await.Path("Canvas/Missing").IsActive(); }, nested);
        // 119 seconds stay below the limit of 120, and the 2 that follow make 121 and cross it.
        harness.StepSeconds(119.0);
        EXPECT_EQ(harness.unhandledExceptions().size(), before);
        harness.StepSeconds(2.0);
        ASSERT_EQ(harness.unhandledExceptions().size(), before + 1) << "one timeout per script";
        EXPECT_EQ(MessageOf(harness.unhandledExceptions().back()), "PathResolver Timeout: Canvas/Missing");
        EXPECT_FALSE(script->wentOnAt) << "the timeout ends the script, also through its inner routine";
        EXPECT_GE(Now() - start, AwaitTarget::WaitTimeout);
    }
}

TEST_F(AwaitTargetTest, PressWaitsUntilTheButtonCanBePressedButIsActiveDoesNot)
{
    auto& button = AddButton("Buy");
    button.SetInteractable(false);
    Run([](const AwaitBuilder& await) { return await.Button("Canvas/Buy").IsActive(); });
    harness.Step();
    EXPECT_TRUE(script->wentOnAt) << "activity alone";
    EXPECT_EQ(clicks, 0);

    // The same blocked button, now with Press: the wait holds for 5 seconds without a click and
    // goes through on the first step after the button is freed.
    Run([](const AwaitBuilder& await) { return await.Button("Canvas/Buy").Press(); });
    harness.StepSeconds(5.0);
    EXPECT_FALSE(script->wentOnAt);
    EXPECT_EQ(clicks, 0);
    button.SetInteractable(true);
    harness.Step();
    EXPECT_TRUE(script->wentOnAt);
    EXPECT_EQ(clicks, 1);
    EXPECT_THAT(harness.Messages(Engine::LogType::Log), ::testing::Contains("Pressing Buy"));
}

// Covers the fallback from button to toggle in the readiness check, and the overload that takes an
// object instead of a path.
TEST_F(AwaitTargetTest, AToggleWithoutAButtonCanBePressed)
{
    auto& toggle = canvas->CreateChild("Agree").AddComponent<Engine::UI::Toggle>();
    Engine::GameObject& object = toggle.gameObject();
    Run([&object](const AwaitBuilder& await) { return await.Button(&object).Press(); });
    harness.Step();
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(script->wentOnAt);
}

TEST_F(AwaitTargetTest, ComponentsResolveByTypeAndPredicate)
{
    AddButton("First");
    auto& second = AddButton("Second");
    second.SetInteractable(false);
    Run([](const AwaitBuilder& await) { return await.Component<Engine::UI::Button>().Press(); });
    harness.Step();
    EXPECT_EQ(clicks, 1) << "the first button";

    // The component predicate picks Second by name although it is blocked, since resolving does
    // not ask for readiness; the object predicate then holds the wait until it is interactable.
    Run(
        [](const AwaitBuilder& await)
        {
            return await
                .ComponentWith<Engine::UI::Button>([](Engine::UI::Button& b) { return b.gameObject().name() == "Second"; })
                .IsActiveWithPredicate([](const Engine::GameObject& o) { return o.GetComponent<Engine::UI::Button>()->interactable(); });
        });
    harness.StepSeconds(1.0);
    EXPECT_FALSE(script->wentOnAt) << "the predicate holds it";
    second.SetInteractable(true);
    harness.Step();
    EXPECT_TRUE(script->wentOnAt);
    EXPECT_THAT(harness.Messages(Engine::LogType::Log), ::testing::Contains("Resolved: Button"));
}

TEST_F(AwaitTargetTest, ANullObjectIsRefusedAndAConditionThatNeverHoldsTimesOut)
{
    // No script is needed here, so the owner is empty: the call throws before any wait starts.
    const AwaitBuilder await(AwaitContext{harness.runtime(), events, {}});
    try
    {
        (void)await.Button(static_cast<Engine::GameObject*>(nullptr));
        ADD_FAILURE() << "a null object was taken";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ(e.what(), "Provided game object cannot be null");
    }

    AddButton("Buy").SetInteractable(false);
    Run([](const AwaitBuilder& await) { return await.Button("Canvas/Buy").Press(); });
    // The button resolves at once, so the 121 seconds are spent on the condition, and the error
    // log names first the condition and then the object.
    harness.StepSeconds(121.0);
    ASSERT_EQ(harness.unhandledExceptions().size(), 1u);
    EXPECT_EQ(MessageOf(harness.unhandledExceptions().front()), "Condition was not met within timeout");
    EXPECT_THAT(harness.Messages(Engine::LogType::Error), ::testing::ElementsAre("IsButtonReady", "Buy"));
    EXPECT_EQ(clicks, 0);
}

TEST_F(AwaitTargetTest, EveryTargetSharesOneHostThatSurvivesLoads)
{
    AddButton("Buy");
    // Each target looks up the host when it is built; the load in between shows that a later
    // target still finds the same one.
    for (int i = 0; i < 5; ++i)
        Run([](const AwaitBuilder& await) { return await.Button("Canvas/Buy").IsActive(); });
    harness.LoadScene(0);
    Run([](const AwaitBuilder& await) { return await.Path("Canvas").IsActive(); });
    int hosts = 0;
    for (Engine::GameObject* root : harness.runtime().scenes().dontDestroyOnLoadScene().GetRootGameObjects())
        hosts += root->name() == "AsyncProcessor" && root->GetComponent<Util::AsyncProcessor>() != nullptr;
    EXPECT_EQ(hosts, 1);
}

TEST_F(AwaitTargetTest, AWaitEndsQuietlyWithItsScript)
{
    Run([](const AwaitBuilder& await) { return await.Path("Canvas/Missing").IsActive(); });
    harness.Step();
    script.reset();
    // Well past the 120 second limit, so a wait still running would have left a timeout in the
    // list.
    harness.StepSeconds(130.0);
    EXPECT_TRUE(harness.unhandledExceptions().empty());
}

} // namespace
} // namespace Kestrix::Testing
