/*
 * Checks when project and scene containers are made, injected, initialised, ticked and disposed,
 * by loading scenes in a harness. One Journal, bound in the project container, collects entries
 * from the services, the view and the signal handler, so the order of events can be compared as a
 * list. The plain scene has no context, while the other two share one build function, so going
 * from one to the other shows a scene container ending and an equal one starting.
 */
#include "platform/di/ProjectContext.h"

#include "platform/di/Container.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"
#include "platform/di/Injectable.h"
#include "platform/di/Installer.h"
#include "platform/di/SceneContext.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Di
{
namespace
{

using ::testing::ElementsAre;

struct Journal
{
    std::vector<std::string> entries;
    long Count(const std::string& entry) const { return std::count(entries.begin(), entries.end(), entry); }
};

// Fired on the project's bus to see which scene services still listen: Levelled{1} is written to
// the journal as "heard 1".
struct Levelled
{
    int level = 0;
};

struct ProjectService
{
    using Inject = Deps<Journal&>;
    // Writes one entry per construction, so a count of 1 after several loads shows the service was
    // made once.
    explicit ProjectService(Journal& journal) { journal.entries.push_back("project service"); }
};

// Has no behaviour of its own; the test only checks that it is still there after a change of
// scene.
class Keeper final : public Engine::Component
{
};

class ProjectInstaller final : public Installer
{
public:
    explicit ProjectInstaller(Journal& journal) : journal_(journal) {}
    void InstallBindings(Container& container) override
    {
        container.InstallSignalBus();
        container.DeclareSignal<Levelled>();
        container.Bind<Journal>().FromInstance(journal_);
        container.Bind<ProjectService>().AsSingle().NonLazy();
        container.Bind<Keeper>().FromNewComponentOnNewGameObject().AsSingle().NonLazy();
    }

private:
    Journal& journal_;
};

class View final : public Engine::Behaviour, public Injectable<View>
{
public:
    using InjectConstruct = Deps<Journal&>;
    void Construct(Journal& journal)
    {
        journal_ = &journal;
        journal.entries.push_back("construct view");
    }

protected:
    // Uses the pointer without a check, so it relies on Construct having run before Awake; with
    // the order reversed it would dereference null.
    void Awake() override { journal_->entries.push_back("awake view"); }

private:
    Journal* journal_ = nullptr;
};

class SceneService final : public IInitializable, public ITickable, public IDisposable
{
public:
    using Interfaces = Implements<IInitializable, ITickable, IDisposable>;
    using Inject = Deps<Journal&, SignalBus&, ProjectService&, View&>;
    // The last two parameters are unnamed because it is enough that they resolve: ProjectService
    // is bound in the parent container, View in the scene's own.
    SceneService(Journal& journal, SignalBus& signals, ProjectService&, View&) : journal_(journal)
    {
        // Left to the container to end: the scene's bus drops it when the scene goes.
        signals.Subscribe<Levelled>([this](const Levelled& s)
                                    { journal_.entries.push_back("heard " + std::to_string(s.level)); }).Release();
    }
    void Initialize() override { journal_.entries.push_back("init"); }
    void Tick() override { journal_.entries.push_back("tick"); }
    void Dispose() override { journal_.entries.push_back("dispose"); }

private:
    Journal& journal_;
};

// Both a component and an installer, so it can sit on the context's object and be handed to
// AddInstaller.
class SceneInstaller final : public Engine::Component, public Installer
{
public:
    void InstallBindings(Container& container) override
    {
        container.Bind<View>().FromComponentInHierarchy().AsSingle();
        // The interfaces are bound along with the class so that the container finds the service
        // when it initialises, ticks and disposes.
        container.BindInterfacesAndSelfTo<SceneService>().AsSingle();
    }
};

void BuildSceneWithContext(Engine::Scene& scene)
{
    Engine::GameObject& root = scene.CreateGameObject("Context");
    // The context must hold its installer by the time the scene-built event arrives, as that
    // handler runs the installers it finds there.
    root.AddComponent<SceneContext>().AddInstaller(root.AddComponent<SceneInstaller>());
    scene.CreateGameObject("View").AddComponent<View>();
}

// Members end in reverse order: the project context first, then the harness with its runtime, and
// the journal last, since services still write to it while they are disposed.
class ProjectContextTest : public ::testing::Test
{
protected:
    ProjectContextTest()
    {
        std::vector<std::unique_ptr<Installer>> installers;
        installers.push_back(std::make_unique<ProjectInstaller>(journal));
        // Made before any scene is loaded, so its handlers are connected in time for the first
        // one.
        project = std::make_unique<ProjectContext>(harness.runtime(), std::move(installers));
        harness.RegisterScene("Plain", 0, [](Engine::Scene&) {});
        harness.RegisterScene("Scenes/World", 1, BuildSceneWithContext);
        harness.RegisterScene("Scenes/Chooser", 2, BuildSceneWithContext);
    }

    // Valid only after a scene with a context has been loaded; until then container() is null.
    SignalBus& ProjectSignals() { return project->container()->Resolve<SignalBus>(); }

    Journal journal;
    Engine::Testing::Harness harness;
    std::unique_ptr<ProjectContext> project;
};

TEST_F(ProjectContextTest, ProjectContainerIsBuiltOnceAtTheFirstSceneWithAContextAndSurvivesLoads)
{
    harness.LoadScene("Plain");
    // The plain scene has no context, so the build handler returns before it reaches Build.
    EXPECT_EQ(project->container(), nullptr);

    harness.LoadScene("Scenes/World");
    ASSERT_NE(project->container(), nullptr);
    Container* projectContainer = project->container();
    // A Ref instead of a plain pointer, so that it can be compared with null after the next load,
    // even if the component had been destroyed.
    Engine::Ref<Keeper> keeper(projectContainer->Resolve<Keeper>());
    Container* world = harness.activeScene().FindComponent<SceneContext>()->container();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->parent(), projectContainer);
    // The scene container has no binding of its own for the service and gets the parent's object.
    EXPECT_EQ(&world->Resolve<ProjectService>(), &projectContainer->Resolve<ProjectService>());

    harness.LoadScene("Scenes/Chooser");
    EXPECT_EQ(project->container(), projectContainer);
    EXPECT_EQ(journal.Count("project service"), 1);
    EXPECT_NE(keeper, nullptr);
}

TEST_F(ProjectContextTest, SceneContainerInjectsBeforeAwakeInitialisesAfterTicksAndDisposesWithItsScene)
{
    harness.LoadScene("Scenes/World");
    // The project container starts before the scene's is made, hence the first entry. The view is
    // constructed before it wakes, and the service is initialised only after that.
    EXPECT_THAT(journal.entries, ElementsAre("project service", "construct view", "awake view", "init"));
    journal.entries.clear();
    harness.Step(2);
    ProjectSignals().Fire(Levelled{1});
    // Two steps give two ticks; the signal is fired by hand after them and is heard at once.
    EXPECT_THAT(journal.entries, ElementsAre("tick", "tick", "heard 1"));
    journal.entries.clear();

    harness.LoadScene("Scenes/Chooser");
    // The old scene is ticked once more during the load and then disposed before the new view is
    // constructed. There is no second "project service" entry, because the project container is
    // kept.
    EXPECT_THAT(journal.entries, ElementsAre("tick", "dispose", "construct view", "awake view", "init"));
    journal.entries.clear();
    // The disposed scene hears the project-wide signal no more; the new one does.
    ProjectSignals().Fire(Levelled{2});
    // A single entry: had the first scene's subscription survived its disposal, "heard 2" would
    // appear twice.
    EXPECT_THAT(journal.entries, ElementsAre("heard 2"));
    harness.LoadScene("Plain");
    // The journal was cleared after the first scene's disposal, so the one entry counted here
    // belongs to the second scene.
    EXPECT_EQ(journal.Count("dispose"), 1);
}

} // namespace
} // namespace Di
