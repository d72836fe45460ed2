#pragma once

#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace Async
{

template <class T>
class Observable;
template <class T>
class ObservableSource;

// The error of an observable whose source went away without answering.
class UnansweredError : public std::logic_error
{
public:
    UnansweredError() : std::logic_error("The source of this observable went away without answering") {}
};

namespace Detail
{

struct ObservableSubscriberBase
{
    bool active = true;
};

template <class T>
struct ObservableSubscriber final : ObservableSubscriberBase
{
    std::function<void(const T&)> onNext;
    std::function<void(std::exception_ptr)> onError;
};

template <class T>
struct ObservableState
{
    std::vector<std::shared_ptr<ObservableSubscriber<T>>> subscribers;
    bool answered = false;
    // A constant answer (Return, Throw) goes to every subscriber as it subscribes.
    bool constant = false;
    std::optional<T> value;
    std::exception_ptr error;

    // Hands the one answer to the subscribers present now; an exception from one of them
    // reaches the caller after all were told.
    template <class Deliver>
    void Answer(Deliver&& deliver)
    {
        answered = true;
        auto present = std::move(subscribers);
        subscribers.clear();
        std::exception_ptr failure;
        for (const auto& subscriber : present)
        {
            if (!subscriber->active)
                continue;
            try
            {
                deliver(*subscriber);
            }
            catch (...)
            {
                if (!failure)
                    failure = std::current_exception();
            }
        }
        if (failure)
            std::rethrow_exception(failure);
    }

    void Add(std::shared_ptr<ObservableSubscriber<T>> subscriber)
    {
        if (constant)
        {
            if (error)
            {
                if (subscriber->onError)
                    subscriber->onError(error);
            }
            else if (subscriber->onNext)
                subscriber->onNext(*value);
            return;
        }
        if (!answered)
            subscribers.push_back(std::move(subscriber));
    }
};

} // namespace Detail

// One subscriber's hold on an observable: destroying it (or Unsubscribe) ends the subscription,
// so a subscriber that may die first keeps it as a member.
class Subscription
{
public:
    Subscription() = default;
    explicit Subscription(std::weak_ptr<Detail::ObservableSubscriberBase> subscriber)
        : subscriber_(std::move(subscriber))
    {
    }
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other)
        {
            Unsubscribe();
            subscriber_ = std::move(other.subscriber_);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Unsubscribe(); }

    void Unsubscribe()
    {
        if (auto subscriber = subscriber_.lock())
            subscriber->active = false;
        subscriber_.reset();
    }

private:
    std::weak_ptr<Detail::ObservableSubscriberBase> subscriber_;
};

// A hot, single-shot observable: the operation behind it starts when it is called, not when
// someone subscribes; its one answer (or one error) goes to the subscribers present at that
// moment, and no completion follows. Whoever subscribes after the answer hears nothing, so
// callers subscribe at once, in the same step as the call. Return and Throw make constant
// observables that answer each subscriber as it subscribes. Main thread only.
template <class T>
class Observable
{
public:
    using Value = T;
    using OnNext = std::function<void(const T&)>;
    using OnError = std::function<void(std::exception_ptr)>;

    static Observable Return(T value)
    {
        auto state = std::make_shared<Detail::ObservableState<T>>();
        state->constant = true;
        state->value.emplace(std::move(value));
        return Observable(std::move(state));
    }

    static Observable Throw(std::exception_ptr error)
    {
        auto state = std::make_shared<Detail::ObservableState<T>>();
        state->constant = true;
        state->error = std::move(error);
        return Observable(std::move(state));
    }

    [[nodiscard]] Subscription Subscribe(OnNext onNext, OnError onError = {}) const
    {
        auto subscriber = Make(std::move(onNext), std::move(onError));
        Subscription subscription(subscriber);
        state_->Add(std::move(subscriber));
        return subscription;
    }

    // The answer passed through map, which runs once, before the subscribers of the result hear
    // it; an exception from map is the result's error.
    template <class Map>
    auto Select(Map map) const -> Observable<std::decay_t<std::invoke_result_t<Map&, const T&>>>
    {
        using U = std::decay_t<std::invoke_result_t<Map&, const T&>>;
        if (state_->constant)
        {
            if (state_->error)
                return Observable<U>::Throw(state_->error);
            try
            {
                return Observable<U>::Return(map(*state_->value));
            }
            catch (...)
            {
                return Observable<U>::Throw(std::current_exception());
            }
        }
        ObservableSource<U> mapped;
        state_->Add(Make(
            [mapped, map = std::move(map)](const T& value) mutable
            {
                std::optional<U> result;
                try
                {
                    result.emplace(map(value));
                }
                catch (...)
                {
                    mapped.OnError(std::current_exception());
                    return;
                }
                mapped.OnNext(std::move(*result));
            },
            [mapped](std::exception_ptr error) mutable { mapped.OnError(std::move(error)); }));
        return mapped.observable();
    }

    // The answer as a task. A source that goes away unanswered, or an answer given before this
    // call, fails the task rather than leaving it waiting.
    Task<T> First() const
    {
        TaskCompletionSource<T> completion;
        state_->Add(Make([completion](const T& value) mutable { completion.TrySetResult(value); },
                         [completion](std::exception_ptr error) mutable { completion.TrySetException(error); }));
        return completion.task();
    }

private:
    friend class ObservableSource<T>;

    explicit Observable(std::shared_ptr<Detail::ObservableState<T>> state) : state_(std::move(state)) {}

    static std::shared_ptr<Detail::ObservableSubscriber<T>> Make(OnNext onNext, OnError onError)
    {
        auto subscriber = std::make_shared<Detail::ObservableSubscriber<T>>();
        subscriber->onNext = std::move(onNext);
        subscriber->onError = std::move(onError);
        return subscriber;
    }

    std::shared_ptr<Detail::ObservableState<T>> state_;
};

// The producing side of an observable: the first OnNext or OnError answers, later ones are
// ignored. Copies share the same observable; when the last copy goes unanswered, the present
// subscribers get UnansweredError, so nobody waits for an answer that cannot come.
template <class T>
class ObservableSource
{
public:
    ObservableSource() : core_(std::make_shared<Core>()) {}

    Observable<T> observable() const { return Observable<T>(core_->state); }
    bool IsAnswered() const { return core_->state->answered; }

    bool OnNext(T value)
    {
        auto& state = *core_->state;
        if (state.answered)
            return false;
        state.Answer(
            [&value](Detail::ObservableSubscriber<T>& subscriber)
            {
                if (subscriber.onNext)
                    subscriber.onNext(value);
            });
        return true;
    }

    bool OnError(std::exception_ptr error)
    {
        return core_->Fail(std::move(error));
    }

private:
    struct Core
    {
        std::shared_ptr<Detail::ObservableState<T>> state = std::make_shared<Detail::ObservableState<T>>();

        bool Fail(std::exception_ptr error)
        {
            if (state->answered)
                return false;
            state->Answer(
                [&error](Detail::ObservableSubscriber<T>& subscriber)
                {
                    if (subscriber.onError)
                        subscriber.onError(error);
                });
            return true;
        }

        ~Core()
        {
            try
            {
                Fail(std::make_exception_ptr(UnansweredError()));
            }
            catch (...)
            {
                // A subscriber that throws on this last word is not heard.
            }
        }
    };

    std::shared_ptr<Core> core_;
};

} // namespace Async
