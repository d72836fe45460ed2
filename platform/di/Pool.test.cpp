/*
 * Checks pools bound in a container: reuse of despawned items, growth or refusal past the starting
 * size, and rejection of an item that is not spawned. Hearts write to a shared Log when made and
 * when despawned, so the tests can count constructions and see which text an item held. The log is
 * declared before the container in each test, so it outlives the pooled items that refer to it.
 */
#include "platform/di/Pool.h"

#include "platform/di/Container.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Di
{
namespace
{

using ::testing::HasSubstr;

struct Log
{
    std::vector<std::string> entries;
};

struct Heart
{
    struct Pool final : Di::Pool<Heart, std::string>
    {
    };

    using Inject = Deps<Log&>;
    explicit Heart(Log& l) : log(l) { log.entries.push_back("made"); }
    void OnSpawned(std::string t) { text = std::move(t); }
    void OnDespawned() { log.entries.push_back("despawned " + text); }
    Log& log;
    std::string text;
};

TEST(Pool, InitialItemsAreMadeAtStartAndSpawnReusesAndReinitialisesThem)
{
    Log log;
    Container container;
    container.Bind<Log>().FromInstance(log);
    container.BindPool<Heart::Pool>().WithInitialSize(2);
    container.Start();
    // Nothing has been spawned yet, so both entries are "made" and come from Start alone.
    EXPECT_EQ(log.entries.size(), 2u);

    Heart::Pool& pool = container.Resolve<Heart::Pool>();
    Heart& first = pool.Spawn("+5");
    EXPECT_EQ(first.text, "+5");
    pool.Despawn(first);
    Heart& again = pool.Spawn("+7");
    // Free slots are taken last in, first out, so the slot just given back is the next one used
    // and the other initial item stays free.
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.text, "+7");
    // OnDespawned ran before the second spawn replaced the text, hence +5. That it is still the
    // last entry shows the second spawn made no new Heart.
    EXPECT_EQ(log.entries.back(), "despawned +5");
    EXPECT_EQ(pool.ActiveCount(), 1u);
    EXPECT_EQ(pool.InactiveCount(), 1u);
}

TEST(Pool, ExpandableGrowsPastItsInitialSizeAndFixedFailsPastItsSize)
{
    struct Case
    {
        const char* name;
        bool fixed;
        bool thirdSpawnFails;
    };
    for (const Case& c : {Case{"expandable", false, false}, Case{"fixed", true, true}})
    {
        SCOPED_TRACE(c.name);
        Log log;
        Container container;
        container.Bind<Log>().FromInstance(log);
        auto pool = container.BindPool<Heart::Pool>();
        c.fixed ? pool.WithFixedSize(2) : pool.WithInitialSize(2);
        container.Start();

        Heart::Pool& hearts = container.Resolve<Heart::Pool>();
        hearts.Spawn("a");
        Heart& second = hearts.Spawn("b");
        if (c.thirdSpawnFails)
        {
            try
            {
                hearts.Spawn("c");
                FAIL() << "a fixed pool must not grow";
            }
            catch (const Error& e)
            {
                // Only the end of the type name is matched, which leaves the enclosing namespaces
                // out of the check.
                EXPECT_THAT(e.what(), HasSubstr("Heart::Pool is full: all 2 items are spawned"));
            }
            // The refused spawn threw before it made or recorded anything, so giving back one item
            // is enough for the next spawn, and the total stays at 2.
            hearts.Despawn(second);
            EXPECT_EQ(hearts.Spawn("c").text, "c");
            EXPECT_EQ(hearts.TotalCount(), 2u);
        }
        else
        {
            EXPECT_EQ(hearts.Spawn("c").text, "c");
            EXPECT_EQ(hearts.TotalCount(), 3u);
        }
    }
}

TEST(Pool, DespawningAnItemThePoolHasNotSpawnedFails)
{
    Log log;
    Container container;
    container.Bind<Log>().FromInstance(log);
    // With no size given the pool starts at zero items and may grow, so the first Spawn makes its
    // item on demand.
    container.BindPool<Heart::Pool>();
    container.Start();
    Heart::Pool& pool = container.Resolve<Heart::Pool>();
    Heart& item = pool.Spawn("x");
    pool.Despawn(item);
    // Despawn looks the item up by address among the spawned ones: the first call removed it from
    // that list, and the stranger below was never on it.
    EXPECT_THROW(pool.Despawn(item), Error);
    Heart stranger(log);
    EXPECT_THROW(pool.Despawn(stranger), Error);
}

} // namespace
} // namespace Di
