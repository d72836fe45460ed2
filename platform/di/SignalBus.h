#pragma once

#include "platform/di/Error.h"
#include "platform/di/TypeName.h"
#include "platform/engine/Event.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Di
{

// Marks a declared signal as one that may be fired with nobody listening.
class SignalDeclaration
{
public:
    explicit SignalDeclaration(bool& optional) : optional_(&optional) {}
    void OptionalSubscriber() { *optional_ = true; }

private:
    bool* optional_;
};

// Typed signals between services: a signal is a small struct declared per container. A bus
// sees its own declarations and its parent's; subscribing to or firing a signal goes to the bus
// that declares it, so project-wide signals reach every subscriber whichever scene fires them.
// Subscriptions made through a bus end when that bus ends (`UnsubscribeAll`), so a disposed
// scene hears nothing more, and when the connection Subscribe hands back goes, so a subscriber's
// handlers end with it. Handlers run synchronously in subscription order; subscribing,
// unsubscribing and firing from inside a handler are safe (a new subscriber first hears the
// next fire).
class SignalBus
{
public:
    SignalBus() = default;
    explicit SignalBus(SignalBus& parent) : parent_(&parent) {}
    ~SignalBus() { UnsubscribeAll(); }
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    // Declaring a signal twice in one bus is an error; a child may declare its parent's again.
    template <class Signal>
    SignalDeclaration Declare();
    template <class Signal>
    bool IsDeclared() const
    {
        return Find(typeid(Signal)) != nullptr;
    }

    // The handler takes `const Signal&` or nothing. Throws when the signal is undeclared.
    template <class Signal, class Handler>
    [[nodiscard]] Engine::ScopedConnection Subscribe(Handler&& handler);
    void Unsubscribe(Engine::Connection& subscription) { subscription.Disconnect(); }
    void Unsubscribe(Engine::ScopedConnection& subscription) { subscription.Disconnect(); }

    // Throws when the signal is undeclared; warns when nobody listens unless declared optional.
    template <class Signal>
    void Fire(const Signal& signal = Signal{});

    // Ends every subscription made through this bus.
    void UnsubscribeAll();

private:
    struct DeclarationBase
    {
        virtual ~DeclarationBase() = default;
        bool optional = false;
    };
    template <class Signal>
    struct Declaration final : DeclarationBase
    {
        Engine::Event<const Signal&> event;
    };

    DeclarationBase* Find(const std::type_info& type) const;
    DeclarationBase& FindOrThrow(const std::type_info& type, const char* action) const;
    void Remember(Engine::Connection subscription);
    static void WarnUnheard(const std::type_info& type);

    SignalBus* parent_ = nullptr;
    std::unordered_map<std::type_index, std::unique_ptr<DeclarationBase>> declarations_;
    std::vector<Engine::Connection> subscriptions_;
    std::size_t pruneAt_ = 32;
};

template <class Signal>
SignalDeclaration SignalBus::Declare()
{
    auto& slot = declarations_[std::type_index(typeid(Signal))];
    if (slot)
        throw Error("Signal " + TypeName<Signal>() + " is declared twice in one container");
    slot = std::make_unique<Declaration<Signal>>();
    return SignalDeclaration(slot->optional);
}

template <class Signal, class Handler>
Engine::ScopedConnection SignalBus::Subscribe(Handler&& handler)
{
    auto& declaration = static_cast<Declaration<Signal>&>(FindOrThrow(typeid(Signal), "Subscribe to"));
    Engine::Connection subscription;
    if constexpr (std::is_invocable_v<Handler&, const Signal&>)
    {
        subscription = declaration.event.Add(std::forward<Handler>(handler)).Release();
    }
    else
    {
        static_assert(std::is_invocable_v<Handler&>, "a signal handler takes const Signal& or nothing");
        subscription =
            declaration.event.Add([h = std::forward<Handler>(handler)](const Signal&) mutable { h(); }).Release();
    }
    Remember(subscription);
    return Engine::ScopedConnection(std::move(subscription));
}

template <class Signal>
void SignalBus::Fire(const Signal& signal)
{
    auto& declaration = static_cast<Declaration<Signal>&>(FindOrThrow(typeid(Signal), "Fire"));
    if (declaration.event.Empty() && !declaration.optional)
        WarnUnheard(typeid(Signal));
    declaration.event.Invoke(signal);
}

} // namespace Di
