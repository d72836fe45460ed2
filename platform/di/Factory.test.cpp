/*
 * Checks that a factory bound in a container hands out injected products, that a creator class can
 * take over making them, and that an unbound dependency is reported. Each test fills its own
 * container, resolves the factory from it and calls Create. Particle takes one injected reference
 * followed by two runtime arguments, so what came from the container can be told from what came
 * from the caller.
 */
#include "platform/di/Factory.h"

#include "platform/di/Container.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Di
{
namespace
{

struct Palette
{
    std::string colour = "red";
};

// A product with an injected dependency followed by the factory's runtime arguments.
struct Particle
{
    struct Factory final : Di::Factory<Particle, int, const std::string&>
    {
    };

    using Inject = Deps<Palette&>;
    Particle(Palette& p, int n, const std::string& l) : palette(p), count(n), label(l) {}
    Palette& palette;
    int count;
    std::string label;
};

TEST(Factory, EachCreateMakesAnInjectedObjectWithTheArgumentsThatTheCallerOwns)
{
    Container container;
    container.Bind<Palette>().AsSingle();
    container.BindFactory<Particle::Factory>();

    Particle::Factory& factory = container.Resolve<Particle::Factory>();
    std::unique_ptr<Particle> first = factory.Create(3, "star");
    std::unique_ptr<Particle> second = factory.Create(5, "heart");
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(&first->palette, &container.Resolve<Palette>());
    EXPECT_EQ(first->count, 3);
    EXPECT_EQ(second->label, "heart");
    // The factory is bound as single, so resolving it again gives the same object although its
    // products differ.
    EXPECT_EQ(&factory, &container.Resolve<Particle::Factory>());
}

// Changes both arguments on the way, so a product made here differs from one the container makes
// itself: Create(2, "x") gives count 20 and label "made by creator x".
struct Creator
{
    using Inject = Deps<Palette&>;
    explicit Creator(Palette& p) : palette(p) {}
    std::unique_ptr<Particle> Create(int n, const std::string& l)
    {
        return std::make_unique<Particle>(palette, n * 10, "made by creator " + l);
    }
    Palette& palette;
};

TEST(Factory, CreatorClassMakesTheProductsWhenBoundFromFactory)
{
    Container container;
    container.Bind<Palette>().AsSingle();
    container.BindFactory<Particle::Factory>().FromFactory<Creator>();

    std::unique_ptr<Particle> particle = container.Resolve<Particle::Factory>().Create(2, "x");
    EXPECT_EQ(particle->count, 20);
    EXPECT_EQ(particle->label, "made by creator x");
}

TEST(Factory, MissingDependencyOfAProductFailsOnCreateNamingIt)
{
    Container container;
    container.BindFactory<Particle::Factory>();
    try
    {
        // The palette is looked up when a product is made, so the message names Particle, not the
        // factory, as the type that requires it.
        container.Resolve<Particle::Factory>().Create(1, "x");
        FAIL() << "expected a missing binding";
    }
    catch (const Error& e)
    {
        EXPECT_STREQ(e.what(), "No binding for Di::(anonymous namespace)::Palette required by "
                               "Di::(anonymous namespace)::Particle");
    }
}

} // namespace
} // namespace Di
