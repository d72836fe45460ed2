/*
 * Checks what happens when a scene cannot be built, either because its builder throws or because
 * the container fails while it is set up for the scene. The fixture registers one scene of each
 * kind next to a working one and records component hooks, raised failures and loaded scenes in
 * lists that the tests compare. The handle flag decides whether the failure handler takes the
 * failure, which separates carrying on from quitting.
 */
#include "platform/di/Container.h"
#include "platform/di/Installer.h"
#include "platform/di/ProjectContext.h"
#include "platform/di/SceneContext.h"
#include "platform/engine/Application.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Engine
{
namespace
{

using Testing::Harness;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Notes each hook it gets, so a scene that never starts shows none.
class Noting final : public Behaviour
{
public:
    explicit Noting(std::vector<std::string>& hooks) : hooks_(hooks) {}

protected:
    void Awake() override { hooks_.push_back("Awake"); }
    void OnEnable() override { hooks_.push_back("OnEnable"); }
    void Start() override { hooks_.push_back("Start"); }
    void OnDestroy() override { hooks_.push_back("OnDestroy"); }

private:
    std::vector<std::string>& hooks_;
};

// The constructor throws, which makes the container fail at the moment it creates the object.
struct Broken
{
    using Inject = Di::Deps<>;
    Broken() { throw std::runtime_error("no disk left"); }
};

class BrokenInstaller final : public Component, public Di::Installer
{
public:
    // Nothing asks for a Broken, so NonLazy is what gets it created while the container is set up.
    void InstallBindings(Di::Container& container) override { container.Bind<Broken>().AsSingle().NonLazy(); }
};

class SceneStartTest : public ::testing::Test
{
protected:
    SceneStartTest()
    {
        harness.RegisterScene("Fine", 1, [this](Scene& scene)
                              { scene.CreateGameObject("View").AddComponent<Noting>(fineHooks); });
        harness.RegisterScene("BuilderThrows", 2,
                              [this](Scene& scene)
                              {
                                  // Added before the throw, so there is a component that would
                                  // note its hooks if the half-built scene woke.
                                  scene.CreateGameObject("View").AddComponent<Noting>(hooks);
                                  throw std::runtime_error("half built");
                              });
        harness.RegisterScene("ContainerThrows", 3,
                              [this](Scene& scene)
                              {
                                  // This builder itself succeeds; the failure comes afterwards,
                                  // from the installer given to the SceneContext, when the
                                  // hierarchy is complete.
                                  GameObject& context = scene.CreateGameObject("SceneContext");
                                  auto& installer = context.AddComponent<BrokenInstaller>();
                                  context.AddComponent<Di::SceneContext>().AddInstaller(installer);
                                  scene.CreateGameObject("View").AddComponent<Noting>(hooks);
                              });
        failed_ = harness.runtime().scenes().sceneStartFailed().Add(
            [this](SceneStartFailure& failure)
            {
                failures.push_back(failure.scene.name());
                failure.handled = handle;
            });
        loaded_ = harness.runtime().scenes().sceneLoaded().Add([this](Scene& scene)
                                                               { loaded.push_back(scene.name()); });
    }

    // The lists are declared before the harness and the connections after it. Members are
    // destroyed in reverse order, so the connections go first and the lists outlive the components
    // and builders that refer to them.
    std::vector<std::string> hooks;
    std::vector<std::string> fineHooks;
    std::vector<std::string> failures;
    std::vector<std::string> loaded;
    bool handle = true;
    Harness harness;
    Di::ProjectContext project{harness.runtime(), {}};
    ScopedConnection failed_;
    ScopedConnection loaded_;
};

TEST_F(SceneStartTest, AScenesThatCannotBeBuiltNeverStartsAndItsFailureIsRaised)
{
    for (const char* scene : {"BuilderThrows", "ContainerThrows"})
    {
        hooks.clear();
        failures.clear();
        loaded.clear();
        harness.ClearLogs();
        harness.LoadScene(scene);
        // Start comes a frame after the load, so the extra frames give a late hook the chance to
        // show.
        harness.Step(3);
        EXPECT_THAT(hooks, IsEmpty()) << scene;
        EXPECT_THAT(failures, ElementsAre(scene));
        EXPECT_THAT(loaded, IsEmpty()) << scene;
        EXPECT_EQ(harness.activeScene().rootCount(), 0u) << scene;
        EXPECT_FALSE(harness.unhandledExceptions().empty()) << scene << ": reported";
        EXPECT_FALSE(harness.runtime().application().isQuitRequested()) << scene;
    }
    // What takes its place starts as usual.
    harness.LoadScene("Fine");
    harness.Step();
    EXPECT_THAT(fineHooks, ElementsAre("Awake", "OnEnable", "Start"));
}

TEST_F(SceneStartTest, AFailureNoOneTakesEndsTheRunWithStatusOne)
{
    handle = false;
    harness.LoadScene("ContainerThrows");
    // No Step is needed: the switch, and with it the failure, has run by the time
    // harness.LoadScene returns.
    EXPECT_TRUE(harness.runtime().application().isQuitRequested());
    EXPECT_EQ(harness.runtime().application().exitCode(), 1);
    // ElementsAre allows exactly this one message at Error level.
    EXPECT_THAT(harness.Messages(LogType::Error),
                ElementsAre("Scene 'ContainerThrows' could not be started and nothing can take its place"));
}

} // namespace
} // namespace Engine
