/*
 * Checks the exact order of lifecycle hooks: recorders attached to objects write their calls into
 * one shared journal, which the tests compare as a list. Take empties it between steps, so a check
 * covers what happened since the last one. The scene tests add scene events and builder marks to
 * the same journal, which puts hooks and events in one sequence. Destruction and scene switches
 * come at the end of a frame, so the tests call Step before they look for the effects.
 */
#include "platform/engine/Application.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/testing/Harness.h"
#include "platform/testing/HookRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Engine
{
namespace
{

using ::testing::ElementsAre;
using Testing::Harness;
using Testing::HookRecorder;
using Journal = std::vector<std::string>;

// One fixed step per frame keeps the journals short and exact.
Harness::Options OneStepPerFrame()
{
    Harness::Options options;
    options.frameDelta = 0.02;
    return options;
}

class LifecycleTest : public ::testing::Test
{
protected:
    LifecycleTest() : harness(OneStepPerFrame()) {}

    Scene& scene() { return harness.activeScene(); }
    // On an active object Awake and OnEnable are already in the journal when this returns.
    HookRecorder& Add(GameObject& object, const std::string& label)
    {
        return object.AddComponent<HookRecorder>(journal, label);
    }
    // Leaves the journal empty; a bare call is used to drop entries a test isn't about.
    Journal Take() { return std::exchange(journal, {}); }

    Journal journal; // outlives the harness, whose shutdown still records hooks
    Harness harness;
};

TEST_F(LifecycleTest, NewBehaviourOnActiveObjectAwakesAtOnceAndStartsBeforeItsFirstFrame)
{
    GameObject& object = scene().CreateGameObject("a");
    Add(object, "a");
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable"));
    harness.Step();
    // Start is held back to the next Step and goes ahead of that frame's first FixedUpdate.
    EXPECT_THAT(Take(), ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
    harness.Step();
    EXPECT_THAT(Take(), ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivationParentsFirst)
{
    GameObject& parent = scene().CreateGameObject("p");
    parent.SetActive(false);
    GameObject& child = parent.CreateChild("c");
    Add(parent, "p").recordFrames = false;
    Add(child, "c").recordFrames = false;
    harness.Step();
    // No Awake yet, although the child's own flag is on: its inactive parent holds it back.
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    // RefreshActive finishes the parent's behaviours before going into its children, so p.OnEnable
    // comes before c.Awake.
    EXPECT_THAT(Take(), ElementsAre("p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"));
    harness.Step();
    EXPECT_THAT(Take(), ElementsAre("p.Start", "c.Start"));
}

TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeAndReactivationDoesNotRepeatAwakeOrStart)
{
    GameObject& parent = scene().CreateGameObject("p");
    GameObject& child = parent.CreateChild("c");
    Add(parent, "p");
    Add(child, "c");
    harness.Step();
    Take();

    parent.SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("p.OnDisable", "c.OnDisable"));
    harness.Step();
    EXPECT_TRUE(Take().empty());

    parent.SetActive(true);
    harness.Step();
    // Awake and Start are missing because a deactivation doesn't reset the flags that record them.
    EXPECT_THAT(Take(), ElementsAre("p.OnEnable", "c.OnEnable", "p.FixedUpdate", "c.FixedUpdate", "p.Update",
                                    "c.Update", "p.LateUpdate", "c.LateUpdate"));
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwakeButWaitsForEnableToStart)
{
    GameObject& object = scene().CreateGameObject("a");
    auto& recorder = Add(object, "a");
    recorder.SetEnabled(false);
    // Add has already sent OnEnable, so disabling afterwards brings OnDisable. The Start queued in
    // between is dropped in the next Step, and the later OnEnable queues it anew.
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
    harness.Step();
    EXPECT_TRUE(Take().empty());
    recorder.SetEnabled(true);
    harness.Step();
    EXPECT_THAT(Take(), ElementsAre("a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndExpiresRefs)
{
    GameObject& parent = scene().CreateGameObject("p");
    GameObject& child = parent.CreateChild("c");
    Add(parent, "p");
    auto& childRecorder = Add(child, "c");
    harness.Step();
    Take();

    Ref<GameObject> parentRef = parent;
    Ref<HookRecorder> childRef = childRecorder;
    // Destroyed from inside Update: the object still gets LateUpdate of that frame.
    childRecorder.onUpdate = [&]
    {
        // The second call finds the mark set and adds nothing, so the destroy hooks are expected
        // once. Both objects stay valid until the end of the frame.
        Destroy(parent);
        Destroy(parent);
        EXPECT_TRUE(parentRef);
        EXPECT_TRUE(parent.IsMarkedForDestroy());
    };
    harness.Step();
    // The frame finishes first. OnDisable then runs through the whole subtree before the first
    // OnDestroy, since deactivation is one pass and OnDestroy another.
    EXPECT_THAT(Take(),
                ElementsAre("p.FixedUpdate", "c.FixedUpdate", "p.Update", "c.Update", "p.LateUpdate",
                            "c.LateUpdate", "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"));
    EXPECT_EQ(parentRef, nullptr);
    EXPECT_FALSE(childRef);
    EXPECT_THROW(childRef->label(), MissingReferenceError);
    EXPECT_EQ(scene().rootCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject)
{
    GameObject& object = scene().CreateGameObject("a");
    auto& first = Add(object, "first");
    Add(object, "second");
    Take();
    Destroy(first);
    harness.Step();
    // Marked before its first frame, the component still gets Start and a full frame, then goes
    // alone; second stays enabled.
    EXPECT_THAT(Take(), ElementsAre("first.Start", "second.Start", "first.FixedUpdate", "second.FixedUpdate",
                                    "first.Update", "second.Update", "first.LateUpdate", "second.LateUpdate",
                                    "first.OnDisable", "first.OnDestroy"));
    EXPECT_EQ(object.GetComponents<HookRecorder>().size(), 1u);
    Destroy(object.transform());
    harness.Step();
    // The two left are the Transform, whose destruction was refused, and the second recorder.
    EXPECT_EQ(object.componentCount(), 2u);
    EXPECT_THAT(harness.Messages(LogType::Error),
                ElementsAre(::testing::HasSubstr("Can't destroy the Transform")));
}

TEST_F(LifecycleTest, ObjectThatWasNeverActiveGetsNoDestroyHooks)
{
    GameObject& object = scene().CreateGameObject("a");
    object.SetActive(false);
    Add(object, "a");
    Destroy(object);
    harness.Step();
    // OnDestroy is sent just to behaviours that had their Awake, and this one had none.
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, BehaviourAddedDuringUpdateStartsNextFrame)
{
    GameObject& object = scene().CreateGameObject("a");
    auto& spawner = Add(object, "a");
    spawner.recordFrames = false;
    harness.Step();
    Take();
    spawner.onUpdate = [&]
    {
        spawner.onUpdate = nullptr;
        Add(scene().CreateGameObject("b"), "b");
    };
    harness.Step();
    // The new object is made in the update phase, after this frame's Starts were flushed. It is
    // awake at once, but its Start and first Update wait for the next Step.
    EXPECT_THAT(Take(), ElementsAre("b.Awake", "b.OnEnable"));
    harness.Step();
    EXPECT_THAT(Take(), ElementsAre("b.Start", "b.FixedUpdate", "b.Update", "b.LateUpdate"));
}

TEST_F(LifecycleTest, HookThatDeactivatesItsOwnObjectIsHandled)
{
    GameObject& object = scene().CreateGameObject("a");
    object.SetActive(false);
    auto& recorder = Add(object, "a");
    recorder.recordFrames = false;
    // Runs inside the activation. enableNotified_ is set before OnEnable is called, so the nested
    // deactivation sees it and sends one OnDisable.
    recorder.onEnable = [&] { object.SetActive(false); };
    object.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
    EXPECT_FALSE(object.activeInHierarchy());
    harness.Step();
    // Start wasn't queued, as the behaviour was disabled again by the time OnEnable returned.
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, ThrowingHookIsReportedAndOthersStillRun)
{
    GameObject& object = scene().CreateGameObject("a");
    auto& failing = Add(object, "bad");
    Add(object, "good");
    failing.onUpdate = [] { throw std::runtime_error("boom"); };
    Take();
    harness.Step();
    // The failing recorder still gets LateUpdate in the same frame: an exception ends one call,
    // not the behaviour's part in the frame.
    EXPECT_THAT(Take(), ElementsAre("bad.Start", "good.Start", "bad.FixedUpdate", "good.FixedUpdate",
                                    "bad.Update", "good.Update", "bad.LateUpdate", "good.LateUpdate"));
    ASSERT_EQ(harness.unhandledExceptions().size(), 1u);
    EXPECT_THAT(harness.Messages(LogType::Exception), ElementsAre("std::runtime_error: boom"));
}

TEST_F(LifecycleTest, ApplicationHooksReachActiveAndEnabledBehavioursOnly)
{
    GameObject& active = scene().CreateGameObject("a");
    Add(active, "a").recordFrames = false;
    GameObject& inactive = scene().CreateGameObject("i");
    Add(inactive, "i");
    inactive.SetActive(false);
    // Drops the hooks of the setup, so an application hook sent to the inactive object would stand
    // out.
    Take();
    bool pausedEvent = false;
    ScopedConnection connection =
        harness.runtime().application().pauseChanged().Add([&](bool p) { pausedEvent = p; });

    harness.Pause();
    // A repeated Pause changes nothing, so the journal shows one Pause(true).
    harness.Pause();
    harness.Resume();
    harness.SetFocus(false);
    harness.Quit();
    EXPECT_THAT(Take(), ElementsAre("a.Pause(true)", "a.Pause(false)", "a.Focus(false)", "a.Quit"));
    EXPECT_FALSE(pausedEvent);
}

// Scene loads: the builder's hierarchy wakes only after the builder and the container's
// sceneBuilt step; the old scene's objects go with their hooks; survivors stay untouched.
class SceneLoadTest : public LifecycleTest
{
protected:
    SceneLoadTest()
    {
        harness.RegisterScene("Scenes/First", 0,
                              [this](Scene& s)
                              {
                                  GameObject& root = s.CreateGameObject("root");
                                  Add(root, "root");
                                  Add(root.CreateChild("child"), "child");
                                  // Marks the end of the builder. The hooks of root and child must
                                  // come after it, which shows that Awake was deferred.
                                  journal.push_back("built First");
                              });
        harness.RegisterScene("Scenes/Second", 1,
                              [this](Scene& s)
                              {
                                  Add(s.CreateGameObject("other"), "other");
                                  journal.push_back("built Second");
                              });
        auto& scenes = harness.runtime().scenes();
        connections.emplace_back(
            scenes.sceneBuilt().Add([this](Scene& s) { journal.push_back("sceneBuilt " + s.name()); }));
        connections.emplace_back(
            scenes.sceneLoaded().Add([this](Scene& s) { journal.push_back("sceneLoaded " + s.name()); }));
        // The root count tells whether the scene's objects still exist: present at sceneUnloading,
        // gone at sceneUnloaded.
        connections.emplace_back(scenes.sceneUnloading().Add(
            [this](Scene& s)
            { journal.push_back("sceneUnloading " + s.name() + " " + std::to_string(s.rootCount())); }));
        connections.emplace_back(scenes.sceneUnloaded().Add(
            [this](Scene& s)
            { journal.push_back("sceneUnloaded " + s.name() + " " + std::to_string(s.rootCount())); }));
    }

    // Members of this fixture are destroyed before the harness in its base, so the connections go
    // while the scene manager they belong to still exists.
    std::vector<ScopedConnection> connections;
};

TEST_F(SceneLoadTest, LoadWakesTheBuiltHierarchyInOrder)
{
    harness.runtime().scenes().LoadScene("First");
    // LoadScene just files the request; the switch happens during the next Step.
    EXPECT_EQ(scene().name(), "Untitled");
    harness.Step();
    // The empty start scene goes first, with 0 roots. The new objects wake after sceneBuilt, so
    // its handlers run before the first Awake, and sceneLoaded comes once the hierarchy is awake.
    EXPECT_THAT(Take(), ElementsAre("sceneUnloading Untitled 0", "sceneUnloaded Untitled 0", "built First",
                                    "sceneBuilt First", "root.Awake", "root.OnEnable", "child.Awake",
                                    "child.OnEnable", "sceneLoaded First"));
    EXPECT_EQ(scene().buildIndex(), 0);
    EXPECT_EQ(scene().path(), "Scenes/First");
    harness.Step();
    // Starts fall in the Step after the load, because the switch came after that frame's flush.
    EXPECT_THAT(Take(), ElementsAre("root.Start", "child.Start", "root.FixedUpdate", "child.FixedUpdate",
                                    "root.Update", "child.Update", "root.LateUpdate", "child.LateUpdate"));
}

TEST_F(SceneLoadTest, LoadByIndexReplacesTheSceneAndKeepsSurvivors)
{
    harness.LoadScene("Scenes/First");
    GameObject& survivor = scene().CreateGameObject("survivor");
    auto& kept = Add(survivor, "kept");
    kept.recordFrames = false;
    harness.runtime().scenes().DontDestroyOnLoad(survivor);
    // Gets the Starts out of the way, so the log below holds one plain frame and the switch.
    harness.Step();
    Take();

    harness.runtime().scenes().LoadScene(1);
    harness.Step();
    const Journal log = Take();
    // The old scene runs its whole frame before it unloads. It counts 1 root, not 2, because
    // survivor has moved out, and kept appears with no hook, so the switch neither disabled nor
    // woke it again.
    EXPECT_THAT(log, ElementsAre("root.FixedUpdate", "child.FixedUpdate", "root.Update", "child.Update",
                                 "root.LateUpdate", "child.LateUpdate", "sceneUnloading First 1",
                                 "root.OnDisable", "child.OnDisable", "root.OnDestroy", "child.OnDestroy",
                                 "sceneUnloaded First 0", "built Second", "sceneBuilt Second", "other.Awake",
                                 "other.OnEnable", "sceneLoaded Second"));
    EXPECT_EQ(scene().name(), "Second");
    EXPECT_EQ(harness.runtime().scenes().Find("survivor"), &survivor);
    EXPECT_EQ(&survivor.scene(), &harness.runtime().scenes().dontDestroyOnLoadScene());
    EXPECT_TRUE(kept.isActiveAndEnabled());
}

TEST_F(SceneLoadTest, AsyncLoadReportsProgressThenSwitches)
{
    auto operation = harness.runtime().scenes().LoadSceneAsync("Second");
    bool completed = false;
    ScopedConnection connection = operation->completed().Add([&](AsyncOperation&) { completed = true; });
    EXPECT_FALSE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 0.0f);
    harness.Step();
    EXPECT_FALSE(operation->isDone());
    // The first Step stops at 0.9 with the old scene still active; the second makes the switch and
    // completes the operation.
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_EQ(scene().name(), "Untitled");
    harness.Step();
    EXPECT_TRUE(operation->isDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(scene().name(), "Second");
}

TEST_F(SceneLoadTest, UnknownOrClashingScenesAreErrors)
{
    auto& scenes = harness.runtime().scenes();
    EXPECT_THROW(scenes.LoadScene("Missing"), std::invalid_argument);
    EXPECT_THROW(scenes.LoadScene(7), std::invalid_argument);
    // Clashes with Scenes/First, because the last part of the path serves as the scene's name. The
    // next line clashes by index, as 1 belongs to Second, and neither failure adds to the count.
    EXPECT_THROW(scenes.Register("Other/First", 5, [](Scene&) {}), std::invalid_argument);
    EXPECT_THROW(scenes.Register("Third", 1, [](Scene&) {}), std::invalid_argument);
    EXPECT_EQ(scenes.sceneCountInBuildSettings(), 2);
}

} // namespace
} // namespace Engine
