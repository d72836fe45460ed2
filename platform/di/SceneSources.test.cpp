/*
 * Tests where a container attached to a scene gets its objects: components already in the
 * hierarchy, new game objects, prefab templates, data assets, factories and pools. The fixture
 * registers the templates and binds one shared journal, into which the components write as they
 * are constructed, wake or despawn. A test usually prepares the scene, attaches the container,
 * adds bindings and then resolves. The order of the journal's entries shows that injection came
 * before waking, and their number shows that nothing was injected twice.
 */
#include "platform/di/Container.h"
#include "platform/di/Factory.h"
#include "platform/di/Injectable.h"
#include "platform/di/Pool.h"
#include "platform/engine/AssetLoaders.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/DeferAwake.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Di
{
namespace
{

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Shared log that the components write to; tests compare the whole list, so an extra or reordered
// entry fails them.
struct Journal
{
    std::vector<std::string> entries;
};

struct IWidget
{
    virtual ~IWidget() = default;
};

class Panel final : public Engine::Component, public IWidget
{
};

// Notes when it is injected and when it wakes, to show injection comes first.
class Label final : public Engine::Behaviour, public Injectable<Label>
{
public:
    using InjectConstruct = Deps<Journal&>;
    void Construct(Journal& journal)
    {
        journal_ = &journal;
        journal.entries.push_back("construct " + gameObject().name());
    }
    Journal* journal_ = nullptr;

protected:
    void Awake() override
    {
        // A label that wakes before it is injected has no journal yet, so it leaves no awake entry
        // instead of dereferencing null.
        if (journal_ != nullptr)
            journal_->entries.push_back("awake " + gameObject().name());
    }
};

// A factory product whose Construct takes the factory's arguments after its dependencies.
class Star final : public Engine::Behaviour
{
public:
    struct Factory final : Di::Factory<Star, int>
    {
    };
    using InjectConstruct = Deps<Journal&>;
    // The journal comes from the container and points from the call to Create, so Create(3)
    // records "construct star 3".
    void Construct(Journal& journal, int points)
    {
        journal.entries.push_back("construct star " + std::to_string(points));
        this->points = points;
    }
    int points = 0;
};

// A factory product that gathers its dependencies in one Services aggregate.
class Comet final : public Engine::Behaviour
{
public:
    struct Factory final : Di::Factory<Comet, int>
    {
    };
    // Members stand in the same order as the types in InjectConstruct, so each resolved dependency
    // lands in its own field.
    struct Services
    {
        Journal& journal;
        std::vector<IWidget*> widgets;
    };
    using InjectConstruct = Deps<Journal&, std::vector<IWidget*>>;
    void Construct(Services services, int points)
    {
        services.journal.entries.push_back("construct comet " + std::to_string(points) + " with " +
                                           std::to_string(services.widgets.size()) + " widgets");
        // The reference member rules out default construction and assignment of Services, so the
        // optional starts empty and the value is built in place here.
        services_.emplace(std::move(services));
    }
    std::optional<Services> services_;
};

// A pooled scene item, active exactly while spawned.
class Heart final : public Engine::Behaviour, public Injectable<Heart>
{
public:
    // The string is the argument of Spawn, which reaches the item through OnSpawned: Spawn("+5")
    // leaves text as "+5".
    struct Pool final : Di::Pool<Heart, std::string>
    {
    };
    using InjectConstruct = Deps<Journal&>;
    void Construct(Journal& journal) { journal_ = &journal; }
    void OnSpawned(std::string text) { this->text = std::move(text); }
    // Nothing clears text between uses, so the entry names the latest spawn. Construct must have
    // run first, because journal_ is used without a check.
    void OnDespawned() { journal_->entries.push_back("despawned " + text); }
    Journal* journal_ = nullptr;
    std::string text;
};

struct Settings
{
    std::string text;
};

class SceneSources : public ::testing::Test
{
protected:
    SceneSources()
    {
        Engine::Resources& resources = harness.runtime().resources();
        resources.RegisterTemplate("Prefabs/Label",
                                   [](Engine::GameObject& root)
                                   {
                                       root.AddComponent<Label>();
                                       root.CreateChild("Inner").AddComponent<Label>();
                                   });
        resources.RegisterTemplate("Prefabs/Star",
                                   [](Engine::GameObject& root) { root.AddComponent<Star>(); });
        resources.RegisterTemplate("Prefabs/Heart",
                                   [](Engine::GameObject& root) { root.AddComponent<Heart>(); });
        // Binds the fixture's own journal rather than a new one, so tests can compare addresses
        // and read the entries directly.
        container.Bind<Journal>().FromInstance(journal);
    }

    Engine::Scene& scene() { return harness.activeScene(); }
    Engine::Resources& resources() { return harness.runtime().resources(); }
    // Attaches the container to the scene as it is now, as a scene context does.
    void Attach() { container.AttachScene(harness.runtime(), &scene()); }

    Journal journal;
    Engine::Testing::Harness harness;
    // Declared last so that it is destroyed first, while the harness it is attached to and the
    // journal it hands out still exist.
    Container container;
};

TEST_F(SceneSources, HierarchyLookupsIncludeInactiveObjectsAndComeInHierarchyOrder)
{
    Engine::GameObject& hidden = scene().CreateGameObject("hidden");
    // The panel is added below an inactive parent, so a lookup that skipped inactive objects would
    // return the second panel instead.
    hidden.SetActive(false);
    Panel& first = hidden.CreateChild("child").AddComponent<Panel>();
    Panel& second = scene().CreateGameObject("shown").AddComponent<Panel>();
    Attach();
    container.Bind<Panel>().FromComponentInHierarchy().AsSingle();
    container.Bind<IWidget>().FromComponentsInHierarchy().AsTransient();
    container.Bind<Label>().FromComponentsInHierarchy().AsTransient();

    EXPECT_EQ(&container.Resolve<Panel>(), &first);
    EXPECT_THAT(container.ResolveAll<IWidget>(),
                ElementsAre(static_cast<IWidget*>(&first), static_cast<IWidget*>(&second)));
    // No label exists in this scene: a lookup for many components gives an empty list, where the
    // lookup for a single one throws.
    EXPECT_TRUE(container.ResolveAll<Label>().empty());
}

TEST_F(SceneSources, MissingHierarchyComponentFailsWhenFirstAskedFor)
{
    Attach();
    container.Bind<Panel>().FromComponentInHierarchy().AsSingle();
    // Start stands outside the try block, so the test also requires that an unmet hierarchy
    // binding does not fail until it is resolved.
    container.Start();
    try
    {
        container.Resolve<Panel>();
        FAIL() << "expected a missing component";
    }
    catch (const Error& e)
    {
        EXPECT_THAT(e.what(), HasSubstr("No Di::(anonymous namespace)::Panel component in scene"));
    }
}

TEST_F(SceneSources, SceneComponentsAreInjectedOnceEvenWhenAskedForFirst)
{
    Label& label = scene().CreateGameObject("label").AddComponent<Label>();
    Attach();
    container.Bind<Label>().FromComponentInHierarchy().AsSingle();

    // Resolving before Start must already give an injected label. Start then meets the same
    // component again and must not construct it a second time, hence the single entry below.
    EXPECT_EQ(container.Resolve<Label>().journal_, &journal);
    container.Start();
    EXPECT_THAT(journal.entries, ElementsAre("construct label"));
    EXPECT_EQ(label.journal_, &journal);
}

TEST_F(SceneSources, NewComponentOnNewObjectIsInjectedBeforeItWakesAndMaySurviveSceneLoads)
{
    Attach();
    // The ids keep two bindings of the same type apart. Without a name the new object takes the
    // component's type name, "Label".
    container.Bind<Label>().WithId("plain").FromNewComponentOnNewGameObject().AsSingle();
    // The arguments give the object's name and ask for it to outlive scene loads, which places it
    // in the scene checked below.
    container.Bind<Label>().WithId("kept").FromNewComponentOnNewGameObject("Runner", true).AsCached();

    Label& plain = container.Resolve<Label>("plain");
    Label& kept = container.Resolve<Label>("kept");
    EXPECT_EQ(&plain.gameObject().scene(), &scene());
    EXPECT_EQ(&kept.gameObject().scene(), &harness.runtime().scenes().dontDestroyOnLoadScene());
    EXPECT_THAT(journal.entries,
                ElementsAre("construct Label", "awake Label", "construct Runner", "awake Runner"));
}

TEST_F(SceneSources, ProjectContainerObjectsSurviveSceneLoads)
{
    // Attaching with a null scene is how a project container differs from a scene's: objects it
    // makes belong to no scene that can unload.
    container.AttachScene(harness.runtime(), nullptr);
    container.Bind<Panel>().FromNewComponentOnNewGameObject().AsSingle();
    harness.RegisterScene("Next", 0, [](Engine::Scene&) {});
    // Resolved before the load, so the panel already exists when the scene changes and has to live
    // through it.
    Engine::Ref<Panel> panel(container.Resolve<Panel>());
    harness.LoadScene("Next");
    EXPECT_NE(panel, nullptr);
}

TEST_F(SceneSources, DataAssetsLoadFromTheResourcesAndAMissingOneFails)
{
    // The loader stores the file's text unparsed, so the test can compare it with exactly what was
    // written.
    harness.runtime().loaders().Register<Settings>("json", [](const std::string& text)
                                                   { return std::make_shared<Settings>(Settings{text}); });
    // The file carries the extension the loader was registered for, while the binding names the
    // resource without it.
    const std::filesystem::path file = harness.runtime().resources().root() / "Data" / "Settings.json";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "{}";
    Attach();
    container.Bind<Settings>().FromResource("Data/Settings").AsSingle();
    // Binding a path with no file behind it is accepted; the error comes on Resolve.
    container.Bind<Settings>().WithId("missing").FromResource("Data/Missing").AsSingle();

    EXPECT_EQ(container.Resolve<Settings>().text, "{}");
    EXPECT_THROW(container.Resolve<Settings>("missing"), Error);
}

TEST_F(SceneSources, TemplatesAreInjectedBeforeTheyWakeAndGoUnderTheirGroup)
{
    // Made before resolving, so the group name finds this object. "Views" matches nothing in the
    // scene, so that group is created at the root, as the null grandparent below shows.
    Engine::GameObject& existing = scene().CreateGameObject("CameraCanvas");
    Attach();
    container.Bind<Label>()
        .FromComponentInNewPrefabResource("Prefabs/Label")
        .UnderTransformGroup("CameraCanvas")
        .AsSingle();
    container.Bind<Label>()
        .WithId("new group")
        .FromComponentInNewPrefabResource("Prefabs/Label")
        .UnderTransformGroup("Views")
        .AsCached();

    Label& label = container.Resolve<Label>();
    EXPECT_EQ(label.transform().parent(), &existing.transform());
    // The component being resolved is constructed after the others in its prefab, so Inner comes
    // first here. Waking still goes from parent to child.
    EXPECT_THAT(journal.entries, ElementsAre("construct Inner", "construct Label(Clone)",
                                             "awake Label(Clone)", "awake Inner"));
    Label& other = container.Resolve<Label>("new group");
    ASSERT_NE(other.transform().parent(), nullptr);
    EXPECT_EQ(other.transform().parent()->gameObject().name(), "Views");
    EXPECT_EQ(other.transform().parent()->parent(), nullptr);
}

TEST_F(SceneSources, InstantiatedTemplatesAreInjectedBeforeTheyWake)
{
    Engine::GameObject& parent = scene().CreateGameObject("Tabs");
    Attach();
    Engine::GameObject& made = container.InstantiatePrefabResource("Prefabs/Label", &parent.transform());
    EXPECT_EQ(made.transform().parent(), &parent.transform());
    // No single component is asked for here, so construction follows the hierarchy, root first,
    // unlike the component binding in the previous test.
    EXPECT_THAT(journal.entries, ElementsAre("construct Label(Clone)", "construct Inner",
                                             "awake Label(Clone)", "awake Inner"));
    // An unknown template path raises the standard exception, not the container's own Error.
    EXPECT_THROW(container.InstantiatePrefabResource("Prefabs/Unknown"), std::invalid_argument);
}

TEST_F(SceneSources, AnObjectBuiltByTheGameIsInjectedBeforeItWakes)
{
    Attach();
    Engine::GameObject& root = scene().CreateGameObject("Board");
    {
        // Holds back Awake until the scope closes. Without it the labels would wake as they are
        // added, before InjectGameObject could reach them.
        Engine::DeferAwake deferred(harness.runtime());
        root.AddComponent<Label>();
        root.CreateChild("Slot").AddComponent<Label>();
        container.InjectGameObject(root);
    }
    EXPECT_THAT(journal.entries,
                ElementsAre("construct Board", "construct Slot", "awake Board", "awake Slot"));
}

TEST_F(SceneSources, ComponentFactoryInstantiatesItsTemplateAndHandsTheArgumentsToConstruct)
{
    Attach();
    container.BindFactory<Star::Factory>()
        .FromComponentInNewPrefabResource("Prefabs/Star")
        .UnderTransformGroup("Particles");
    Star::Factory& factory = container.Resolve<Star::Factory>();

    // Each Create makes a fresh instance under the shared group, with its own argument: 3 here and
    // 5 for the next.
    Star& first = factory.Create(3);
    Star& second = factory.Create(5);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(second.points, 5);
    EXPECT_EQ(first.transform().parent()->gameObject().name(), "Particles");
    EXPECT_THAT(journal.entries, ElementsAre("construct star 3", "construct star 5"));
}

TEST_F(SceneSources, ComponentFactoryHandsTheDependenciesGatheredInServicesBeforeTheArguments)
{
    Attach();
    // Registered here rather than in the fixture, as no other test uses it.
    resources().RegisterTemplate("Prefabs/Comet",
                                 [](Engine::GameObject& root) { root.AddComponent<Comet>(); });
    container.BindFactory<Comet::Factory>().FromComponentInNewPrefabResource("Prefabs/Comet");

    Comet& comet = container.Resolve<Comet::Factory>().Create(7);
    ASSERT_TRUE(comet.services_.has_value());
    EXPECT_EQ(&comet.services_->journal, &journal);
    // Nothing binds IWidget, and a vector dependency with no bindings is filled with an empty list
    // instead of failing.
    EXPECT_THAT(journal.entries, ElementsAre("construct comet 7 with 0 widgets"));
}

TEST_F(SceneSources, ComponentPoolKeepsFreeItemsInactiveUnderItsGroupAndFixedOnesFailPastTheirSize)
{
    Attach();
    container.BindPool<Heart::Pool>()
        .WithFixedSize(2)
        .FromComponentInNewPrefabResource("Prefabs/Heart")
        .UnderTransformGroup("Particles");
    // Start fills the pool, so both items exist, inactive and under the group, before the first
    // Spawn.
    container.Start();
    Engine::GameObject* group = scene().Find("Particles");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->transform().childCount(), 2);
    EXPECT_FALSE(group->transform().GetChild(0).gameObject().activeSelf());

    Heart::Pool& pool = container.Resolve<Heart::Pool>();
    Heart& heart = pool.Spawn("+5");
    EXPECT_TRUE(heart.gameObject().activeSelf());
    EXPECT_EQ(heart.journal_, &journal);
    EXPECT_EQ(heart.text, "+5");
    pool.Spawn("+6");
    // Two items are out and the size is fixed at two, so a third Spawn throws instead of growing
    // the pool.
    EXPECT_THROW(pool.Spawn("+7"), Error);
    pool.Despawn(heart);
    EXPECT_FALSE(heart.gameObject().activeSelf());
    // One entry only: filling the pool at Start put the items away without calling OnDespawned.
    EXPECT_THAT(journal.entries, ElementsAre("despawned +5"));
    // The item just returned is the only free one, so the pool must hand back the same object.
    EXPECT_EQ(&pool.Spawn("+8"), &heart);
}

} // namespace
} // namespace Di
