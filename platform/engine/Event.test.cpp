/*
 * Exercises Event, its two connection handles and Sink, mainly what happens when handlers add,
 * remove, throw or destroy the event during Invoke. Most tests call Release on the result of Add,
 * because the temporary ScopedConnection would otherwise disconnect its handler at the end of the
 * statement.
 */
#include "platform/engine/Event.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace Engine
{
namespace
{

TEST(Event, InvokesHandlersInOrderWithArguments)
{
    Event<int, const std::string&> event;
    std::string log;
    event.Add([&](int n, const std::string& s) { log += "a" + std::to_string(n) + s; }).Release();
    event.Add([&](int n, const std::string& s) { log += "b" + std::to_string(n) + s; }).Release();
    event.Invoke(7, "x");
    EXPECT_EQ(log, "a7xb7x");
}

TEST(Event, DisconnectedHandlerIsNotCalled)
{
    Event<> event;
    int calls = 0;
    Connection connection = event.Add([&] { ++calls; }).Release();
    EXPECT_TRUE(connection.Connected());
    event.Remove(connection);
    event.Invoke();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(connection.Connected());
    EXPECT_TRUE(event.Empty());
}

TEST(Event, HandlerAddedDuringInvocationRunsFromTheNextOne)
{
    Event<> event;
    std::string log;
    event.Add(
        [&]
        {
            log += "a";
            // The size is 1 only in the first Invoke, so just one handler is added. It waits in
            // pending until that Invoke ends; the second Invoke then appends "a" and "n", giving
            // "aan".
            if (log.size() == 1)
                event.Add([&] { log += "n"; }).Release();
        }).Release();
    event.Invoke();
    EXPECT_EQ(log, "a");
    event.Invoke();
    EXPECT_EQ(log, "aan");
}

TEST(Event, HandlerRemovedDuringInvocationIsSkipped)
{
    Event<> event;
    std::string log;
    // Declared before the first handler, which captures it by reference, and filled in before
    // Invoke runs.
    Connection second;
    event.Add(
        [&]
        {
            log += "a";
            second.Disconnect();
        }).Release();
    second = event.Add([&] { log += "b"; }).Release();
    event.Invoke();
    EXPECT_EQ(log, "a");
}

// The first handler counts 1 and disconnects itself; its slot is only marked dead, so the running
// closure survives. The second destroys the event, yet the third still runs and counts 2, because
// Invoke holds its own reference to the state.
TEST(Event, HandlerMayRemoveItselfAndTheEventMayDieInsideAHandler)
{
    auto event = std::make_unique<Event<>>();
    int calls = 0;
    Connection self;
    self = event->Add(
        [&]
        {
            ++calls;
            self.Disconnect();
        }).Release();
    event->Add([&] { event.reset(); }).Release();
    event->Add([&] { ++calls; }).Release();
    event->Invoke();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(self.Connected());
}

TEST(Event, ThrowingHandlerStopsLaterOnesAndLeavesTheEventUsable)
{
    Event<> event;
    std::string log;
    event.Add([&] { log += "a"; }).Release();
    event.Add([] { throw std::runtime_error("boom"); }).Release();
    event.Add([&] { log += "c"; }).Release();
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    EXPECT_EQ(log, "a");
    // Unwinding has brought the depth back to 0, so this handler goes straight into the slots. It
    // still never runs, since the throwing handler comes before it: the second Invoke only adds
    // another "a".
    event.Add([&] { log += "d"; }).Release();
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    EXPECT_EQ(log, "aa");
}

TEST(Event, ClearRemovesEveryHandler)
{
    Event<> event;
    int calls = 0;
    Connection first = event.Add([&] { ++calls; }).Release();
    event.Add([&] { ++calls; }).Release();
    event.Clear();
    event.Invoke();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(first.Connected());
}

TEST(ScopedConnection, DisconnectsWhenDestroyedAndMovesOwnership)
{
    Event<> event;
    int calls = 0;
    std::optional<ScopedConnection> outer;
    {
        ScopedConnection inner = event.Add([&] { ++calls; });
        // The move empties inner, so its destructor at the end of the block leaves the handler
        // connected. Only outer.reset() ends it, and the count stays at 1.
        outer.emplace(std::move(inner));
    }
    event.Invoke();
    EXPECT_EQ(calls, 1);
    outer.reset();
    event.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST(ScopedConnection, OutlivingItsEventIsHarmless)
{
    ScopedConnection connection;
    {
        Event<> event;
        // The event dies at the end of this block, which expires the connection's weak pointer.
        connection = event.Add([] {});
    }
    EXPECT_FALSE(connection.Connected());
}

TEST(Sink, SubscribesWithoutExposingInvoke)
{
    Event<int> event;
    Sink<int> sink(event);
    int seen = 0;
    ScopedConnection connection = sink.Add([&](int n) { seen = n; });
    event.Invoke(3);
    EXPECT_EQ(seen, 3);
}

} // namespace
} // namespace Engine
