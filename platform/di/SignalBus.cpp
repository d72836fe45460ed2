/*
 * Looks up signal declarations through a chain of buses and tracks the subscriptions made through
 * each one. Subscribe and Fire go through FindOrThrow, and Subscribe then passes its connection to
 * Remember, so that UnsubscribeAll can end it.
 */
#include "platform/di/SignalBus.h"

#include "platform/engine/Debug.h"

#include <algorithm>
#include <string>

namespace Di
{

SignalBus::DeclarationBase* SignalBus::Find(const std::type_info& type) const
{
    const std::type_index key(type);
    // The nearest declaration wins, so a signal declared again in a child hides the parent's.
    for (const SignalBus* bus = this; bus != nullptr; bus = bus->parent_)
    {
        auto it = bus->declarations_.find(key);
        if (it != bus->declarations_.end())
            return it->second.get();
    }
    return nullptr;
}

SignalBus::DeclarationBase& SignalBus::FindOrThrow(const std::type_info& type, const char* action) const
{
    DeclarationBase* declaration = Find(type);
    if (declaration == nullptr)
        throw Error(std::string(action) + " signal " + TypeName(type) +
                    ", which is not declared in this container or its parents");
    return *declaration;
}

void SignalBus::Remember(Engine::Connection subscription)
{
    // Features that subscribe and unsubscribe per request would grow the list without bound.
    if (subscriptions_.size() >= pruneAt_)
    {
        std::erase_if(subscriptions_, [](const Engine::Connection& c) { return !c.Connected(); });
        // Doubling keeps sweeps rare: with 20 live connections left the next sweep waits for 40
        // entries, with 10 it waits for the minimum of 32.
        pruneAt_ = std::max<std::size_t>(32, subscriptions_.size() * 2);
    }
    subscriptions_.push_back(std::move(subscription));
}

void SignalBus::UnsubscribeAll()
{
    for (auto& subscription : subscriptions_)
        subscription.Disconnect();
    subscriptions_.clear();
}

void SignalBus::WarnUnheard(const std::type_info& type)
{
    Engine::Debug::LogWarning("Signal " + TypeName(type) + " fired with no subscriber");
}

} // namespace Di
