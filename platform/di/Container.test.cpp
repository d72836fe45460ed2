/*
 * Exercises the dependency-injection container by binding small local types, resolving them and
 * comparing addresses, log entries or error text. A fixture states its dependencies in an `Inject`
 * list whose order matches its constructor parameters, and may list the contracts it offers in
 * `Interfaces`. Bindings come first; objects are then made by `Resolve` or `Start`, after which
 * `Tick` and `Dispose` drive the hooks. Static counters and logs outlive a test, so the creation
 * tests reset theirs before binding. Objects lent to a container are declared before it, because
 * the container and its objects may still refer to them.
 */
#include "platform/di/Container.h"

#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"
#include "platform/engine/LogType.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Di
{
namespace
{

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The contract with visible behaviour: `Name` tells a test which implementation, or which way of
// making one, served a request.
struct IAlpha
{
    virtual ~IAlpha() = default;
    virtual std::string Name() const = 0;
};
// Carries no behaviour beyond its virtual destructor, so tests use it for identity, presence and
// counting.
struct IBeta
{
    virtual ~IBeta() = default;
};

// Having two polymorphic bases puts the IBeta part at a different address from the IAlpha part. A
// container that passed a pointer on without converting it to the requested contract would be
// caught here.
struct Both final : IAlpha, IBeta
{
    using Interfaces = Implements<IAlpha, IBeta>;
    std::string Name() const override { return "both"; }
};

// The default argument lets the container make this class with no `Inject` list. The name "named"
// then marks an object the container made itself, while methods and factories pass other names.
struct Labelled final : IAlpha
{
    explicit Labelled(std::string n = "named") : name(std::move(n)) {}
    std::string Name() const override { return name; }
    std::string name;
};

// Has no dependencies and no state; tests tell instances apart by address alone.
struct Leaf
{
};

// Keeps the references it was given, so a test can compare them with what the container resolves
// directly.
struct Branch
{
    using Inject = Deps<Leaf&, IAlpha&>;
    Branch(Leaf& l, IAlpha& a) : leaf(l), alpha(a) {}
    Leaf& leaf;
    IAlpha& alpha;
};

// Records construction so tests can tell eager from when-asked objects.
struct Counted
{
    // One counter shared by all types derived from Counted, not one for each, so a test reads the
    // total over its fixtures.
    inline static int made = 0;
    Counted() { ++made; }
};

// One row of the lifetime table: how to set the lifetime on two bindings of the same class, and
// whether the resolved objects should then be the same.
struct LifetimeCase
{
    const char* name;
    // The table's generic lambdas capture nothing, so they convert to this plain function pointer.
    // The builders are passed by reference, so the lifetime lands on the bindings the test holds.
    void (*lifetime)(BindingBuilder<Both, IAlpha>&, BindingBuilder<Both, IBeta>&);
    bool sameOnRepeat;
    bool sameAcrossBindings;
};

// Both contracts map to one class, which separates the lifetimes: single gives one object for the
// two bindings, cached gives one for each binding, and transient gives a new one for each request.
// Each row uses a fresh container so no object carries over.
TEST(ContainerLifetime, SingleSharesPerImplementationCachedPerBindingTransientPerRequest)
{
    const LifetimeCase cases[] = {
        {"single", [](auto& a, auto& b) { a.AsSingle(), b.AsSingle(); }, true, true},
        {"cached", [](auto& a, auto& b) { a.AsCached(), b.AsCached(); }, true, false},
        {"transient", [](auto& a, auto& b) { a.AsTransient(), b.AsTransient(); }, false, false},
    };
    for (const LifetimeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Container container;
        auto alpha = container.Bind<IAlpha>().To<Both>();
        auto beta = container.Bind<IBeta>().To<Both>();
        c.lifetime(alpha, beta);
        // Casting back to Both makes the comparison one of whole objects; the raw IAlpha and IBeta
        // addresses differ even inside a single object. The transient row also relies on the first
        // object still being alive, since a freed address could be reused by the second.
        auto* first = static_cast<Both*>(&container.Resolve<IAlpha>());
        auto* again = static_cast<Both*>(&container.Resolve<IAlpha>());
        auto* viaBeta = static_cast<Both*>(&container.Resolve<IBeta>());
        EXPECT_EQ(first == again, c.sameOnRepeat);
        EXPECT_EQ(first == viaBeta, c.sameAcrossBindings);
    }
}

// A transient Branch still receives the shared Leaf, because the lifetime belongs to each
// dependency's own binding and not to the requester.
TEST(ContainerSource, NewInjectsConstructorDependencies)
{
    Container container;
    container.Bind<Leaf>().AsSingle();
    container.Bind<IAlpha>().To<Labelled>().AsSingle();
    container.Bind<Branch>().AsTransient();

    Branch& branch = container.Resolve<Branch>();
    EXPECT_EQ(&branch.leaf, &container.Resolve<Leaf>());
    EXPECT_EQ(branch.alpha.Name(), "named");
}

// Asks for IBeta ahead of IAlpha, so the first request that makes a Both comes through its second
// base.
struct NeedsBoth
{
    using Inject = Deps<IBeta&, IAlpha&, Leaf&>;
    NeedsBoth(IBeta& b, IAlpha& a, Leaf& l) : beta(b), alpha(a), leaf(l) {}
    IBeta& beta;
    IAlpha& alpha;
    Leaf& leaf;
};

// A dependency made on the way to its requester reaches it as the contract asked for, wherever
// it is bound: the second contract of a class lies apart from its first.
TEST(ContainerSource, DependenciesMadeOnTheWayReachTheRequesterAsTheContractItAskedFor)
{
    {
        Container container;
        // The requester is bound before anything it needs; dependencies are looked up when the
        // object is made, so binding order does not matter here.
        container.Bind<NeedsBoth>().AsSingle();
        container.BindInterfacesTo<Both>().AsSingle();
        container.Bind<Leaf>().AsTransient();

        NeedsBoth& needs = container.Resolve<NeedsBoth>();
        EXPECT_EQ(&needs.beta, &container.Resolve<IBeta>());
        EXPECT_EQ(&needs.alpha, &container.Resolve<IAlpha>());
        EXPECT_EQ(needs.alpha.Name(), "both");
        EXPECT_NE(&needs.leaf, &container.Resolve<Leaf>()); // transient: one of its own
    }
    Container project;
    project.BindInterfacesTo<Both>().AsSingle();
    project.Bind<Leaf>().AsSingle();
    Container scene(project);
    // NonLazy makes `Start` on the child build NeedsBoth, which in turn has the parent make its
    // singles. The parent itself is not started.
    scene.Bind<NeedsBoth>().AsSingle().NonLazy();
    scene.Start(); // made before anything of the project was asked for
    NeedsBoth& needs = scene.Resolve<NeedsBoth>();
    EXPECT_EQ(&needs.beta, &project.Resolve<IBeta>());
    EXPECT_EQ(&needs.alpha, &project.Resolve<IAlpha>());
    EXPECT_EQ(&needs.leaf, &project.Resolve<Leaf>());
}

// Shows how a `Deps` entry maps to a parameter: a reference stays a reference, `Optional<T&>`
// arrives as a pointer that may be null, and a list arrives as a vector of pointers.
struct ReadsConst
{
    using Inject = Deps<const Leaf&, Optional<const IAlpha&>, std::vector<const IAlpha*>>;
    ReadsConst(const Leaf& l, const IAlpha* a, std::vector<const IAlpha*> all) : leaf(l), alpha(a), alphas(all) {}
    const Leaf& leaf;
    const IAlpha* alpha;
    std::vector<const IAlpha*> alphas;
};

// The bindings name the plain types, so const must be ignored in the lookup: a request for `const
// Leaf&` finds `Bind<Leaf>`. The checks prove it is the same object and not a copy, in the
// reference, optional and list forms alike.
TEST(ContainerSource, ConstDependenciesAreServedByTheBindingOfTheirType)
{
    Container container;
    container.Bind<Leaf>().AsSingle();
    container.Bind<IAlpha>().To<Labelled>().AsSingle();
    container.Bind<ReadsConst>().AsSingle();

    const ReadsConst& reads = container.Resolve<ReadsConst>();
    EXPECT_EQ(&reads.leaf, &container.Resolve<Leaf>());
    EXPECT_EQ(reads.alpha, &container.Resolve<IAlpha>());
    ASSERT_EQ(reads.alphas.size(), 1u);
    EXPECT_EQ(reads.alphas[0], reads.alpha);
}

// Writes to the log on destruction, which shows whether the container destroyed it. The log is
// held by reference and must outlive the object.
struct Borrowable
{
    explicit Borrowable(std::vector<std::string>& l, std::string n) : log(l), name(std::move(n)) {}
    ~Borrowable() { log.push_back("~" + name); }
    std::vector<std::string>& log;
    std::string name;
};

// Ownership follows what the method returns: a `unique_ptr` hands the object over, while a
// reference, a raw pointer or `FromInstance` only lends it. Ids keep the four bindings of one type
// apart.
TEST(ContainerSource, InstanceIsBorrowedAndMethodResultsOwnedOnlyWhenHandedOver)
{
    std::vector<std::string> log;
    // Declared after the log and outside the container's scope, so both objects outlive the
    // container and can still write to the log when they are destroyed.
    Borrowable outside(log, "instance");
    Borrowable borrowed(log, "borrowed");
    {
        Container container;
        container.Bind<Borrowable>().WithId("instance").FromInstance(outside);
        container.Bind<Borrowable>().WithId("owned").FromMethod(
            [&] { return std::make_unique<Borrowable>(log, "owned"); });
        // The explicit return type is needed: without it the lambda would return a Borrowable by
        // value, and the address check below could not hold.
        container.Bind<Borrowable>().WithId("borrowed").FromMethod([&]() -> Borrowable& { return borrowed; });
        container.Bind<Borrowable>().WithId("pointer").FromMethod([&] { return &borrowed; });
        EXPECT_EQ(&container.Resolve<Borrowable>("instance"), &outside);
        EXPECT_EQ(container.Resolve<Borrowable>("owned").name, "owned");
        EXPECT_EQ(&container.Resolve<Borrowable>("borrowed"), &borrowed);
        EXPECT_EQ(&container.Resolve<Borrowable>("pointer"), &borrowed);
    }
    // Read after the container is gone but before the two local objects are destroyed, so an entry
    // here can come only from the container. Just the `unique_ptr` result was its to destroy.
    EXPECT_THAT(log, ElementsAre("~owned"));
}

// Two counters tell two things apart: `made` counts factories, while `calls` counts products of
// one factory. A second factory would start again at "from factory 1".
struct AlphaFactory
{
    using Inject = Deps<Leaf&>;
    explicit AlphaFactory(Leaf&) { ++made; }
    std::unique_ptr<Labelled> Create()
    {
        return std::make_unique<Labelled>("from factory " + std::to_string(++calls));
    }
    inline static int made = 0;
    int calls = 0;
};

// `AsTransient` applies to what the factory creates, not to the factory: two requests give
// products 1 and 2 from the same AlphaFactory.
TEST(ContainerSource, FactoryClassIsMadeOnceAndInjected)
{
    Container container;
    container.Bind<Leaf>().AsSingle();
    container.Bind<IAlpha>().FromFactory<AlphaFactory>().AsTransient();

    EXPECT_EQ(container.Resolve<IAlpha>().Name(), "from factory 1");
    EXPECT_EQ(container.Resolve<IAlpha>().Name(), "from factory 2");
    EXPECT_EQ(AlphaFactory::made, 1);
}

// BindInterfacesTo leaves the class itself unbound, so asking for Both finds nothing and
// `TryResolve` reports that with null instead of an error. BindInterfacesAndSelfTo adds the class
// as a contract for the same single object.
TEST(ContainerSource, AllInterfacesBindsEachListedInterfaceWithOrWithoutItsOwnType)
{
    Container container;
    container.BindInterfacesTo<Both>().AsSingle();
    EXPECT_EQ(static_cast<Both*>(&container.Resolve<IAlpha>()),
              static_cast<Both*>(&container.Resolve<IBeta>()));
    EXPECT_EQ(container.TryResolve<Both>(), nullptr);

    Container withSelf;
    withSelf.BindInterfacesAndSelfTo<Both>().AsSingle();
    EXPECT_EQ(&withSelf.Resolve<Both>(), static_cast<Both*>(&withSelf.Resolve<IBeta>()));
}

struct Lazy : Counted
{
};

struct Eager : Counted
{
};

// Bound under a hook contract without NonLazy, to show that the hook alone is enough to have it
// made at `Start`.
struct Hooked : Counted, IDisposable
{
    void Dispose() override {}
};

// The count goes 0 after binding, 2 after `Start` (Eager and Hooked), then 3 once Lazy is asked
// for. The second request for Lazy adds nothing because it is single.
TEST(ContainerCreation, EagerAndHookedObjectsAreMadeAtStartOthersWhenAsked)
{
    Counted::made = 0;
    Container container;
    container.Bind<Lazy>().AsSingle();
    container.Bind<Eager>().AsSingle().NonLazy();
    container.Bind<IDisposable>().To<Hooked>().AsSingle();

    EXPECT_EQ(Counted::made, 0);
    container.Start();
    EXPECT_EQ(Counted::made, 2);
    container.Resolve<Lazy>();
    container.Resolve<Lazy>();
    EXPECT_EQ(Counted::made, 3);
}

// Each object made here adds its name to the log, so a test can read the order of making.
struct MakingLog
{
    inline static std::vector<std::string> names;
};
// The letter is a template argument, so each one gives a distinct type and therefore a contract of
// its own.
template <char Name>
struct Logged
{
    // The arguments select the string constructor taking a count and a character, giving a string
    // of one letter.
    Logged() { MakingLog::names.emplace_back(1, Name); }
};
// LoggedB1 and LoggedB2 implement the same contract, so a list of IBeta has two elements whose
// order can be seen.
struct LoggedB1 final : IBeta
{
    LoggedB1() { MakingLog::names.emplace_back("B1"); }
};
struct LoggedB2 final : IBeta
{
    LoggedB2() { MakingLog::names.emplace_back("B2"); }
};
// Its own dependency on F must be complete first, so F appears in the log before A.
struct LoggedA
{
    using Inject = Deps<Logged<'F'>&>;
    explicit LoggedA(Logged<'F'>&) { MakingLog::names.emplace_back("A"); }
};
// Mixes plain, list, optional and named dependencies in one constructor, with a plain one last to
// show that the order carries on after the special kinds.
struct LoggedTop
{
    using Inject = Deps<LoggedA&, Logged<'T'>&, Logged<'E'>&, std::vector<IBeta*>, Optional<Logged<'C'>&>,
                        Named<"n", Logged<'D'>&>, Logged<'G'>&>;
    LoggedTop(LoggedA&, Logged<'T'>&, Logged<'E'>&, std::vector<IBeta*>, Logged<'C'>*, Logged<'D'>&,
              Logged<'G'>&)
    {
        MakingLog::names.emplace_back("Top");
    }
};

TEST(ContainerCreation, DependenciesAreMadeFirstInTheOrderTheConstructorListsThemWhateverTheirKind)
{
    // Each dependency, with its own dependencies before it, in the constructor's order: what a
    // request nested in the making of each object gives.
    MakingLog::names.clear();
    Container container;
    // The bindings are registered in a different order from the constructor's list: Top comes
    // first and F last, and E is bound before T. An order taken from registration would fail the
    // check below.
    container.Bind<LoggedTop>().AsSingle().NonLazy();
    container.Bind<Logged<'G'>>().AsSingle();
    container.Bind<Logged<'E'>>().AsSingle();
    container.Bind<Logged<'T'>>().AsTransient();
    container.Bind<Logged<'D'>>().WithId("n").AsSingle();
    container.Bind<Logged<'C'>>().AsCached();
    container.Bind<IBeta>().To<LoggedB1>().AsSingle();
    container.Bind<IBeta>().To<LoggedB2>().AsTransient();
    container.Bind<LoggedA>().AsSingle();
    container.Bind<Logged<'F'>>().AsSingle();

    container.Start();
    // F comes ahead of A as A's dependency; T, E, the list, C, D and G follow the constructor. B1
    // precedes B2 because a list keeps binding order, and Top is last since its body runs once all
    // its arguments exist.
    EXPECT_THAT(MakingLog::names, ElementsAre("F", "A", "T", "E", "B1", "B2", "C", "D", "G", "Top"));
}

// Fails the first time it is made, as a service whose start-up can fail would.
struct FailsOnce
{
    inline static int attempts = 0;
    // The attempt is counted before the throw, so the failed try is included and the second one
    // succeeds.
    FailsOnce()
    {
        if (++attempts == 1)
            throw std::runtime_error("not yet");
    }
};
// The counter rises only when the constructor body runs, which requires a FailsOnce that was made
// successfully.
struct OnFailsOnce
{
    using Inject = Deps<FailsOnce&>;
    explicit OnFailsOnce(FailsOnce&) { ++made; }
    inline static int made = 0;
};
// The top of a chain of three, so the failure has to pass through two objects still waiting for
// their dependencies.
struct OnOnFailsOnce
{
    using Inject = Deps<OnFailsOnce&>;
    explicit OnOnFailsOnce(OnFailsOnce&) { ++made; }
    inline static int made = 0;
};

// The first request reaches FailsOnce, whose exception arrives with its own type and leaves both
// counters at 0. The second request makes the whole chain, bringing attempts to 2 and each `made`
// to 1.
TEST(ContainerCreation, AMakingThatFailsDeepInAChainLeavesNothingHalfMade)
{
    // These are static members, so values from an earlier run in the same process would otherwise
    // upset the counts, and FailsOnce would no longer fail.
    FailsOnce::attempts = OnFailsOnce::made = OnOnFailsOnce::made = 0;
    Container container;
    container.Bind<OnOnFailsOnce>().AsSingle();
    container.Bind<OnFailsOnce>().AsSingle();
    container.Bind<FailsOnce>().AsSingle();

    EXPECT_THROW(container.Resolve<OnOnFailsOnce>(), std::runtime_error);
    EXPECT_EQ(OnFailsOnce::made + OnOnFailsOnce::made, 0);
    // Nothing is left marked as being made, so asking again is no cycle and makes the chain once.
    OnOnFailsOnce& top = container.Resolve<OnOnFailsOnce>();
    // A further request returns the same object, which is why the counts below stay at one.
    EXPECT_EQ(&container.Resolve<OnOnFailsOnce>(), &top);
    EXPECT_EQ(FailsOnce::attempts, 2);
    EXPECT_EQ(OnFailsOnce::made, 1);
    EXPECT_EQ(OnOnFailsOnce::made, 1);
}

// Combines a dependency chosen by id with an optional one that the test leaves unbound.
struct UsesStart
{
    using Inject = Deps<Di::Named<"Start", IAlpha&>, Optional<IBeta&>>;
    UsesStart(IAlpha& a, IBeta* b) : alpha(a), beta(b) {}
    IAlpha& alpha;
    IBeta* beta;
};

// An id is part of the request: "Boost" and "Start" each reach their own binding, and a request
// without an id does not fall back to either. The error lists the available ids in binding order.
TEST(ContainerId, IdsSelectTheirBindingAndAnIdlessRequestFails)
{
    Container container;
    container.Bind<IAlpha>()
        .WithId("Start")
        .FromMethod([] { return std::make_unique<Labelled>("start"); })
        .AsCached();
    container.Bind<IAlpha>()
        .WithId("Boost")
        .FromMethod([] { return std::make_unique<Labelled>("boost"); })
        .AsCached();
    container.Bind<UsesStart>().AsSingle();

    EXPECT_EQ(container.Resolve<IAlpha>("Boost").Name(), "boost");
    EXPECT_EQ(container.Resolve<UsesStart>().alpha.Name(), "start");
    // No IBeta is bound, so the optional dependency arrives as null and making UsesStart still
    // succeeds.
    EXPECT_EQ(container.Resolve<UsesStart>().beta, nullptr);
    try
    {
        container.Resolve<IAlpha>();
        FAIL() << "an id-less request of an id-bound contract must fail";
    }
    catch (const Error& e)
    {
        EXPECT_THAT(e.what(), HasSubstr("IAlpha is bound only with ids (\"Start\", \"Boost\")"));
    }
}

// Takes two lists, one with bindings and one without, to cover the empty case alongside the filled
// one.
struct UsesList
{
    using Inject = Deps<std::vector<IAlpha*>, std::vector<IBeta*>>;
    UsesList(std::vector<IAlpha*> a, std::vector<IBeta*> b) : alphas(std::move(a)), betas(std::move(b)) {}
    std::vector<IAlpha*> alphas;
    std::vector<IBeta*> betas;
};

// Lists are not merged across containers: the child's three bindings hide the parent's one, and
// the parent still sees its own. A contract with no binding gives an empty list, not an error.
TEST(ContainerList, ListsComeInBindingOrderFromTheNearestContainerAndMayBeEmpty)
{
    auto names = [](const std::vector<IAlpha*>& list)
    {
        std::vector<std::string> result;
        for (IAlpha* alpha : list)
            result.push_back(alpha->Name());
        return result;
    };
    Container parent;
    parent.Bind<IAlpha>().FromMethod([] { return std::make_unique<Labelled>("parent"); }).AsSingle();
    Container child(parent);
    child.Bind<IAlpha>().FromMethod([] { return std::make_unique<Labelled>("second"); }).AsCached();
    child.Bind<IAlpha>().To<Both>().AsSingle();
    child.Bind<IAlpha>().FromMethod([] { return std::make_unique<Labelled>("fourth"); }).AsCached();
    child.Bind<UsesList>().AsSingle();

    EXPECT_THAT(names(child.Resolve<UsesList>().alphas), ElementsAre("second", "both", "fourth"));
    EXPECT_TRUE(child.Resolve<UsesList>().betas.empty());
    EXPECT_THAT(names(parent.ResolveAll<IAlpha>()), ElementsAre("parent"));
}

// Bound in both parent and child, so its two pointers show which container supplied each
// dependency.
struct SceneService
{
    using Inject = Deps<Leaf&, IAlpha&>;
    SceneService(Leaf& l, IAlpha& a) : leaf(&l), alpha(&a) {}
    Leaf* leaf;
    IAlpha* alpha;
};

// The scene's SceneService takes IAlpha from the scene, which rebinds it, and Leaf from the
// project, the only place it is bound. The project's own SceneService keeps the project's IAlpha;
// a child's bindings do not reach the parent.
TEST(ContainerParent, ChildFallsBackToParentAndRebindingGivesTheChildItsOwn)
{
    Container project;
    project.Bind<Leaf>().AsSingle();
    project.Bind<IAlpha>().To<Labelled>().AsSingle();
    project.Bind<SceneService>().AsSingle();
    Container scene(project);
    scene.Bind<IAlpha>().To<Labelled>().AsSingle();
    scene.Bind<SceneService>().AsSingle();

    SceneService& inScene = scene.Resolve<SceneService>();
    SceneService& inProject = project.Resolve<SceneService>();
    EXPECT_EQ(inScene.leaf, &project.Resolve<Leaf>());
    EXPECT_EQ(inScene.alpha, &scene.Resolve<IAlpha>());
    EXPECT_NE(inScene.alpha, inProject.alpha);
    EXPECT_EQ(inProject.alpha, &project.Resolve<IAlpha>());
}

// Tests own the log and bind it with `FromInstance`, so it can still be read after the container
// has been disposed or destroyed.
struct HookLog
{
    std::vector<std::string> entries;
};

// Writes one entry per hook under its name. It has no `Inject` list and needs a name, so a
// container gets it through a derived class, an instance or a method.
struct Service : IInitializable, ITickable, IDisposable
{
    using Interfaces = Implements<IInitializable, ITickable, IDisposable>;
    Service(HookLog& l, std::string n) : log(l), name(std::move(n)) {}
    void Initialize() override { log.entries.push_back("init " + name); }
    void Tick() override { log.entries.push_back("tick " + name); }
    void Dispose() override { log.entries.push_back("dispose " + name); }
    HookLog& log;
    std::string name;
};
// Each number gives a separate class, so `AsSingle` yields a separate object for each.
// `Interfaces` is inherited from Service, which lets BindInterfacesTo work on it.
template <int N>
struct NumberedService final : Service
{
    using Inject = Deps<HookLog&>;
    explicit NumberedService(HookLog& l) : Service(l, std::to_string(N)) {}
};

// A hook runs only if the object is bound under that hook's contract. Number 2 is bound as
// ITickable alone, so it ticks but has no init or dispose entry; number 3 is bound without
// ITickable and so does not tick.
TEST(ContainerHooks, InitialiseTickAndDisposeRunInBindingOrderOncePerObject)
{
    HookLog log;
    Container container;
    container.Bind<HookLog>().FromInstance(log);
    container.BindInterfacesTo<NumberedService<1>>().AsSingle();
    container.Bind<ITickable>().To<NumberedService<2>>().AsSingle();
    // Binding the class by itself exposes no hooks; the next line adds them for the same single.
    // Its place ahead of number 4 shows in the expected order.
    container.Bind<NumberedService<3>>().AsSingle().NonLazy();
    container.Bind<IInitializable, IDisposable>().To<NumberedService<3>>().AsSingle();
    container.BindInterfacesAndSelfTo<NumberedService<4>>().AsSingle();
    // The same single bound under its hooks a second time still runs each hook once.
    container.Bind<IInitializable, ITickable>().To<NumberedService<1>>().AsSingle();

    container.Start();
    EXPECT_THAT(log.entries, ElementsAre("init 1", "init 3", "init 4"));
    log.entries.clear();
    container.Tick();
    EXPECT_THAT(log.entries, ElementsAre("tick 1", "tick 2", "tick 4"));
    log.entries.clear();
    container.Dispose();
    EXPECT_THAT(log.entries, ElementsAre("dispose 1", "dispose 3", "dispose 4"));
}

// Classes that name their hooks in every way a class may: the container runs each object's own
// override, whether it made the object itself or was handed one whose class derives further.
struct PrivateOverride final : IInitializable
{
    using Inject = Deps<HookLog&>;
    explicit PrivateOverride(HookLog& l) : log(l) {}
    HookLog& log;

private:
    // Private in this class, yet still reachable by a virtual call through IInitializable, where
    // the function is public.
    void Initialize() override { log.entries.push_back("init private"); }
};

// Also bound under its own type in the test, so a later binding's method can resolve the existing
// object and hand it out again.
struct HiddenOverride : Service
{
    using Inject = Deps<HookLog&>;
    explicit HiddenOverride(HookLog& l) : Service(l, "hidden") {}
    // Hides the inherited hooks from a look-up by name; the overrides still stand.
    void Initialize(int) {}
    void Dispose(int) {}
};

// Always bound as Service, so the container knows just the base type. It overrides `Initialize`
// alone: a correct virtual call logs "init derived override", while disposal uses the inherited
// "dispose derived".
struct DerivedService final : Service
{
    explicit DerivedService(HookLog& l) : Service(l, "derived") {}
    void Initialize() override { log.entries.push_back("init derived override"); }
};

// Two DerivedService objects take part, one lent and one made by a method, which explains the
// repeated entries. HiddenOverride is reached through two bindings but appears once, because hooks
// are counted by object. PrivateOverride is not bound as IDisposable, so it is absent from the
// disposal list.
TEST(ContainerHooks, EachObjectRunsItsOwnOverrideHoweverItsClassNamesItAndWhereverTheObjectCameFrom)
{
    HookLog log;
    DerivedService instance(log);
    Container container;
    container.Bind<HookLog>().FromInstance(log);
    container.Bind<IInitializable>().To<PrivateOverride>().AsSingle();
    container.Bind<IInitializable, IDisposable, HiddenOverride>().To<HiddenOverride>().AsSingle();
    container.Bind<IInitializable, IDisposable>().To<Service>().FromInstance(instance);
    container.Bind<IInitializable, IDisposable>()
        .To<Service>()
        .FromMethod([&log] { return std::unique_ptr<Service>(std::make_unique<DerivedService>(log)); })
        .AsSingle();
    container.BindInterfacesTo<NumberedService<1>>().AsSingle();
    // What a binding made, handed out again by a method, still runs its hooks once.
    container.Bind<IInitializable, IDisposable>()
        .To<HiddenOverride>()
        .FromMethod([&container] { return &container.Resolve<HiddenOverride>(); })
        .AsCached();

    container.Start();
    EXPECT_THAT(log.entries, ElementsAre("init private", "init hidden", "init derived override",
                                         "init derived override", "init 1"));
    log.entries.clear();
    container.Dispose();
    EXPECT_THAT(log.entries,
                ElementsAre("dispose hidden", "dispose derived", "dispose derived", "dispose 1"));
}

struct Throwing : IDisposable
{
    void Dispose() override { throw std::runtime_error("dispose failed"); }
};

// Its destructor writes through the borrowed log, which must therefore outlive the container that
// owns this object.
struct Tracked
{
    using Inject = Deps<HookLog&>;
    explicit Tracked(HookLog& l) : log(l) {}
    ~Tracked() { log.entries.push_back("~tracked"); }
    HookLog& log;
};

// Its destructor reads through `tracked`, so Tracked has to be destroyed after it. Making
// dependencies first and destroying newest first gives that order.
struct DependsOnTracked
{
    using Inject = Deps<Tracked&>;
    explicit DependsOnTracked(Tracked& t) : tracked(t) {}
    ~DependsOnTracked() { tracked.log.entries.push_back("~dependent"); }
    Tracked& tracked;
};

// Disposal and destruction are separate steps: `Dispose` runs the hooks and closes the container
// to requests, while the objects live on until the container itself is destroyed.
TEST(ContainerHooks, DisposeRunsEveryHookAndTheContainerDestroysItsObjectsNewestFirst)
{
    HookLog log;
    // Held by pointer so the test can destroy the container at a chosen moment and then read what
    // the destructors logged.
    auto container = std::make_unique<Container>();
    container->Bind<HookLog>().FromInstance(log);
    container->Bind<IDisposable>().To<Throwing>().AsSingle();
    container->BindInterfacesTo<NumberedService<1>>().AsSingle();
    // Bound before Tracked but made after it, as its dependent. The expected "~dependent",
    // "~tracked" is therefore the reverse of the making order, not of the binding order.
    container->Bind<DependsOnTracked>().AsSingle().NonLazy();
    container->Bind<Tracked>().AsSingle();
    container->Start();
    log.entries.clear();

    // A failing hook does not stop the others; the first failure reaches the caller.
    EXPECT_THROW(container->Dispose(), std::runtime_error);
    EXPECT_THAT(log.entries, ElementsAre("dispose 1"));
    // Tracked still exists at this point, but a disposed container refuses to hand out even
    // objects it has already made.
    EXPECT_THROW(container->Resolve<Tracked>(), Error);
    container.reset();
    EXPECT_THAT(log.entries, ElementsAre("dispose 1", "~dependent", "~tracked"));
}

struct ThrowingTick final : ITickable
{
    void Tick() override { throw std::runtime_error("tick failed"); }
};

// The failing object is bound first, so number 1 ticks only if the loop survives the exception.
// Unlike `Dispose`, `Tick` does not pass the failure to its caller; it appears as an exception
// message in the harness.
TEST(ContainerHooks, ATickThatThrowsIsLoggedAndTheLaterOnesStillTick)
{
    Engine::Testing::Harness harness;
    HookLog log;
    Container container;
    container.Bind<HookLog>().FromInstance(log);
    container.Bind<ITickable>().To<ThrowingTick>().AsSingle();
    container.Bind<ITickable>().To<NumberedService<1>>().AsSingle();
    container.Start();

    container.Tick();
    EXPECT_THAT(log.entries, ElementsAre("tick 1"));
    EXPECT_THAT(harness.Messages(Engine::LogType::Exception), ElementsAre(HasSubstr("tick failed")));
}

struct NeedsBeta
{
    using Inject = Deps<IBeta&>;
    explicit NeedsBeta(IBeta&) {}
};

// CycleA needs this name before the class is complete; a reference in a dependency list and a
// constructor declaration allow that.
struct CycleB;

// Starts the loop CycleA, CycleB, IAlpha, CycleA. It closes because IAlpha is bound to
// AlphaOnCycle, which asks for CycleA again.
struct CycleA
{
    using Inject = Deps<CycleB&>;
    explicit CycleA(CycleB&) {}
};

struct CycleB
{
    using Inject = Deps<IAlpha&>;
    explicit CycleB(IAlpha&) {}
};

struct AlphaOnCycle final : IAlpha
{
    using Inject = Deps<CycleA&>;
    explicit AlphaOnCycle(CycleA&) {}
    std::string Name() const override { return "cycle"; }
};

// Not abstract and default constructible, so the container could make it if it were not
// retargeted. The error must therefore come from the target class.
struct Concrete
{
    virtual ~Concrete() = default;
};
// Needs an int and has no `Inject` list, which leaves the container no way to supply the argument.
struct NeedsArgument final : Concrete
{
    explicit NeedsArgument(int) {}
};

// Splits each case in two because binding must succeed and the error must come from the second
// step. `bind` runs outside the `try`, so an error raised there is not mistaken for the expected
// one.
struct ErrorCase
{
    const char* name;
    void (*bind)(Container&);
    void (*resolve)(Container&);
    const char* message;
};

TEST(ContainerErrors, MessagesNameTheContractsInvolved)
{
    const ErrorCase cases[] = {
        {"missing, with requester",
         [](Container& c)
         {
             c.Bind<NeedsBeta>().AsSingle();
             c.Bind<IAlpha>().FromMethod([] { return std::make_unique<Labelled>(); });
         },
         [](Container& c) { c.Resolve<NeedsBeta>(); },
         "No binding for Di::(anonymous namespace)::IBeta required by"},
        {"missing id", [](Container& c) { c.Bind<IAlpha>().To<Labelled>(); },
         [](Container& c) { c.Resolve<IAlpha>("Old"); },
         "No binding for Di::(anonymous namespace)::IAlpha with id \"Old\""},
        {"cycle",
         [](Container& c)
         {
             c.Bind<CycleA>().AsSingle();
             c.Bind<CycleB>().AsSingle();
             c.Bind<IAlpha>().To<AlphaOnCycle>().AsSingle();
         },
         [](Container& c) { c.Resolve<IAlpha>(); }, "Dependency cycle: "},
        {"ambiguous",
         [](Container& c)
         {
             // Two bindings of one contract are allowed, since a list may want both; the error
             // arises when a single object is requested.
             c.Bind<IAlpha>().To<Labelled>();
             c.Bind<IAlpha>().To<Both>();
         },
         [](Container& c) { c.Resolve<IAlpha>(); }, "IAlpha has 2 bindings where one was asked for"},
        {"single from two sources",
         [](Container& c)
         {
             // Both bindings ask for the one shared Labelled, but the first would make it directly
             // and the second through a method, so a single object cannot satisfy both.
             c.Bind<IAlpha>().To<Labelled>().AsSingle();
             c.Bind<Labelled>().FromMethod([] { return std::make_unique<Labelled>(); }).AsSingle();
         },
         [](Container& c)
         {
             c.Resolve<IAlpha>();
             c.Resolve<Labelled>();
         },
         "bound as single from two different sources"},
        {"abstract without a source", [](Container& c) { c.Bind<IAlpha>(); },
         [](Container& c) { c.Resolve<IAlpha>(); }, "which the container cannot make"},
        {"retargeted to a type it cannot make", [](Container& c) { c.Bind<Concrete>().To<NeedsArgument>(); },
         [](Container& c) { c.Resolve<Concrete>(); }, "NeedsArgument, which the container cannot make"},
        {"several contracts without an implementation",
         [](Container& c) { c.Bind<IAlpha, IBeta>().AsSingle(); }, [](Container& c) { c.Resolve<IBeta>(); },
         "is bound to no implementation"},
        {"binding after start", [](Container& c) { c.Start(); }, [](Container& c) { c.Bind<Leaf>(); },
         "closed once the container has started"},
    };
    for (const ErrorCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Container container;
        c.bind(container);
        try
        {
            c.resolve(container);
            // Records the failure without leaving the test, so the remaining rows still run; FAIL
            // would return at once.
            ADD_FAILURE() << "expected an error";
        }
        catch (const Error& e)
        {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

struct Second;

// Starts a second loop that passes through an id: First needs Second, Second needs IAlpha with id
// "x", and that is bound to Third, which needs First.
struct First
{
    using Inject = Deps<Second&>;
    explicit First(Second&) {}
};

struct Second
{
    using Inject = Deps<Di::Named<"x", IAlpha&>>;
    explicit Second(IAlpha&) {}
};

struct Third final : IAlpha
{
    using Inject = Deps<First&>;
    explicit Third(First&) {}
    std::string Name() const override { return "third"; }
};

// Compares the whole message, so extra or missing steps are caught. The path names contracts, not
// implementations: AlphaOnCycle appears as IAlpha, and the starting contract is repeated at the
// end to close the loop.
TEST(ContainerErrors, CycleMessageListsEveryContractOnTheCycle)
{
    {
        // Through single bindings made new alone.
        Container container;
        container.Bind<CycleA>().AsSingle();
        container.Bind<CycleB>().AsSingle();
        container.Bind<IAlpha>().To<AlphaOnCycle>().AsSingle();
        const std::string prefix = "Di::(anonymous namespace)::";
        try
        {
            container.Resolve<CycleA>();
            FAIL() << "expected a cycle";
        }
        catch (const Error& e)
        {
            EXPECT_EQ(std::string(e.what()), "Dependency cycle: " + prefix + "CycleA -> " + prefix +
                                                 "CycleB -> " + prefix + "IAlpha -> " + prefix + "CycleA");
        }
    }

    Container container;
    container.Bind<First>().AsSingle();
    // This loop mixes single, transient and cached bindings, so detection cannot depend on one
    // lifetime. The id shows up in the message next to its contract.
    container.Bind<Second>().AsTransient();
    container.Bind<IAlpha>().WithId("x").To<Third>().AsCached();
    try
    {
        container.Resolve<First>();
        FAIL() << "expected a cycle";
    }
    catch (const Error& e)
    {
        const std::string prefix = "Di::(anonymous namespace)::";
        EXPECT_EQ(std::string(e.what()), "Dependency cycle: " + prefix + "First -> " + prefix + "Second -> " +
                                             prefix + "IAlpha (id \"x\") -> " + prefix + "First");
    }
}

// Adds a level above Branch, so the missing contract is two steps away from the request.
struct Outer
{
    using Inject = Deps<Branch&>;
    explicit Outer(Branch&) {}
};

// Leaf is bound, so Branch fails at its second dependency, IAlpha. The message names the direct
// requester and then the path of objects being made, outermost first.
TEST(ContainerErrors, MissingDependencyDeepInTheGraphShowsThePath)
{
    Container container;
    container.Bind<Leaf>();
    container.Bind<Branch>();
    container.Bind<Outer>();
    try
    {
        container.Resolve<Outer>();
        FAIL() << "expected a missing binding";
    }
    catch (const Error& e)
    {
        EXPECT_THAT(e.what(), HasSubstr("No binding for Di::(anonymous namespace)::IAlpha required by "
                                        "Di::(anonymous namespace)::Branch (while making "));
        EXPECT_THAT(e.what(), HasSubstr("Outer -> Di::(anonymous namespace)::Branch)"));
    }
}

// Receives its dependency through `Construct`, whose parameters come from `InjectConstruct`. Until
// that call `leaf` is null, and `calls` shows whether it was repeated.
struct View
{
    using InjectConstruct = Deps<Leaf&>;
    void Construct(Leaf& l)
    {
        leaf = &l;
        ++calls;
    }
    Leaf* leaf = nullptr;
    int calls = 0;
};

// Copies the pointer inside its constructor, capturing whether `Construct` had already run on the
// View at the moment it was handed over.
struct UsesView
{
    using Inject = Deps<View&>;
    explicit UsesView(View& v) : leafSeen(v.leaf) {}
    Leaf* leafSeen;
};

// A lent instance is injected before its first use, and `Start` afterwards does not inject it
// again, so `calls` stays at 1.
TEST(ContainerInject, ConstructOfAnInstanceRunsOnceBeforeItIsHandedOut)
{
    View view;
    Container container;
    container.Bind<Leaf>().AsSingle();
    container.Bind<View>().FromInstance(view);
    container.Bind<UsesView>().AsSingle();

    EXPECT_NE(container.Resolve<UsesView>().leafSeen, nullptr);
    container.Start();
    EXPECT_EQ(view.calls, 1);

    View other;
    // `Inject` also works on an object with no binding at all; it receives the same Leaf the
    // container gives to others.
    container.Inject(other);
    EXPECT_EQ(other.leaf, &container.Resolve<Leaf>());
}

} // namespace
} // namespace Di
