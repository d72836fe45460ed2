/*
 * Checks who hears an observable's single answer, what a lost source or a throwing map turns into,
 * and how an answer becomes a task. Callbacks run inside the call that answers, so the tests
 * compare what was recorded straight after it, with no frame stepped. Subscriptions are kept in
 * named locals, since destroying one ends it.
 */
#include "platform/async/Observable.h"

#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Async
{
namespace
{

using ::testing::ElementsAre;

// The error must not be null; an exception not derived from std::exception passes on to the
// caller.
std::string Message(std::exception_ptr error)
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

TEST(Observable, AnswersOnceAndOnlyTheSubscribersPresentThen)
{
    ObservableSource<int> source;
    std::vector<std::string> heard;
    Subscription early = source.observable().Subscribe([&](int v) { heard.push_back("early " + std::to_string(v)); });
    Subscription gone = source.observable().Subscribe([&](int v) { heard.push_back("gone " + std::to_string(v)); });
    // Only marks the subscriber inactive: it stays in the list, and the answer skips it.
    gone.Unsubscribe();

    EXPECT_TRUE(source.OnNext(1));
    EXPECT_FALSE(source.OnNext(2));
    EXPECT_FALSE(source.OnError(std::make_exception_ptr(std::runtime_error("late"))));
    // The state is answered and not constant, so this subscriber is discarded rather than called
    // with the old 1.
    Subscription late = source.observable().Subscribe([&](int v) { heard.push_back("late " + std::to_string(v)); });
    EXPECT_THAT(heard, ElementsAre("early 1"));
}

TEST(Observable, ADroppedSubscriptionHearsNothing)
{
    ObservableSource<int> source;
    int heard = 0;
    {
        Subscription scoped = source.observable().Subscribe([&](int) { ++heard; });
    }
    source.OnNext(3);
    EXPECT_EQ(heard, 0);
}

TEST(Observable, ASourceThatGoesUnansweredFailsItsSubscribers)
{
    std::vector<std::string> errors;
    Observable<int> observable = Observable<int>::Return(0);
    Subscription subscription;
    {
        ObservableSource<int> source;
        observable = source.observable();
        subscription = observable.Subscribe([](int) {}, [&](std::exception_ptr e) { errors.push_back(Message(e)); });
        // The copy shares the source's core, so the error comes once, when the second of the two
        // goes at the block's end. The observable kept outside holds just the state and does not
        // keep the source alive.
        ObservableSource<int> copy = source;
    }
    EXPECT_THAT(errors, ElementsAre(UnansweredError().what()));
}

TEST(Observable, ConstantsAnswerEverySubscriberAsItSubscribes)
{
    std::vector<int> values;
    const auto constant = Observable<int>::Return(5);
    Subscription a = constant.Subscribe([&](int v) { values.push_back(v); });
    Subscription b = constant.Subscribe([&](int v) { values.push_back(v * 10); });
    EXPECT_THAT(values, ElementsAre(5, 50));

    std::vector<std::string> errors;
    Subscription c = Observable<int>::Throw(std::make_exception_ptr(std::runtime_error("no")))
                         .Subscribe([](int) {}, [&](std::exception_ptr e) { errors.push_back(Message(e)); });
    EXPECT_THAT(errors, ElementsAre("no"));
}

TEST(Observable, SelectMapsOnceBeforeTheMappedSubscribersHear)
{
    ObservableSource<int> source;
    std::vector<std::string> journal;
    // The mapping is itself one upstream subscriber, holding the source of the mapped observable,
    // so 21 is mapped once to 42 and then handed to both subscribers in order.
    const Observable<std::string> mapped = source.observable().Select(
        [&](int v)
        {
            journal.push_back("map");
            return std::to_string(v * 2);
        });
    Subscription first = mapped.Subscribe([&](const std::string& v) { journal.push_back("first " + v); });
    Subscription second = mapped.Subscribe([&](const std::string& v) { journal.push_back("second " + v); });
    source.OnNext(21);
    EXPECT_THAT(journal, ElementsAre("map", "first 42", "second 42"));

    // A mapping that throws, an upstream error and a constant upstream.
    ObservableSource<int> failing;
    std::vector<std::string> errors;
    Subscription s1 = failing.observable()
                          .Select([](int) -> int { throw std::runtime_error("bad map"); })
                          .Subscribe([](int) {}, [&](std::exception_ptr e) { errors.push_back(Message(e)); });
    // The exception does not come out of this call: the mapping subscriber catches it and answers
    // downstream with it.
    failing.OnNext(1);
    ObservableSource<int> erring;
    Subscription s2 = erring.observable()
                          .Select([](int v) { return v; })
                          .Subscribe([](int) {}, [&](std::exception_ptr e) { errors.push_back(Message(e)); });
    erring.OnError(std::make_exception_ptr(std::runtime_error("upstream")));
    EXPECT_THAT(errors, ElementsAre("bad map", "upstream"));
    std::vector<int> constant;
    Subscription s3 = Observable<int>::Return(4).Select([](int v) { return v + 1; }).Subscribe(
        [&](int v) { constant.push_back(v); });
    EXPECT_THAT(constant, ElementsAre(5));
}

// Takes the observable by value, so the coroutine frame holds its own copy across the wait.
Task<int> Doubled(Observable<int> observable)
{
    const int value = co_await observable.First();
    co_return value * 2;
}

TEST(Observable, FirstTurnsTheAnswerIntoATask)
{
    Engine::Testing::Harness harness;
    ObservableSource<int> source;
    Task<int> task = Doubled(source.observable());
    EXPECT_FALSE(task.IsCompleted());
    source.OnNext(8);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 16);

    // Unanswered, or asked after the answer: the task fails instead of waiting for ever.
    Task<int> orphan = [] {
        // Dies as the lambda returns, after Doubled has subscribed; its UnansweredError comes out
        // of the co_await and faults the task.
        ObservableSource<int> gone;
        return Doubled(gone.observable());
    }();
    ASSERT_TRUE(orphan.IsFaulted());
    EXPECT_THROW(orphan.Result(), UnansweredError);
    // The source already answered 8, so the subscriber is dropped at once and its completion
    // source goes unanswered.
    ASSERT_TRUE(source.observable().First().IsFaulted());
}

} // namespace
} // namespace Async
