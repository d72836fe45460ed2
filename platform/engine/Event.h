#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine
{

namespace Detail
{
// The part of an event's state that a connection can reach without knowing the handler type.
class EventStateBase
{
public:
    virtual ~EventStateBase() = default;
    virtual void Disconnect(std::uint64_t id) = 0;
    virtual bool IsConnected(std::uint64_t id) const = 0;
};
} // namespace Detail

// A handle to one handler of an event. Copies refer to the same handler; a connection
// outliving its event is harmless.
class Connection
{
public:
    Connection() = default;
    Connection(std::weak_ptr<Detail::EventStateBase> state, std::uint64_t id);

    void Disconnect();
    bool Connected() const;

private:
    std::weak_ptr<Detail::EventStateBase> state_;
    std::uint64_t id_ = 0;
};

// Owns a connection and disconnects it when destroyed, for subscribers that may die first.
class ScopedConnection
{
public:
    ScopedConnection() = default;
    ScopedConnection(Connection connection);
    ScopedConnection(ScopedConnection&& other) noexcept;
    ScopedConnection& operator=(ScopedConnection&& other) noexcept;
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection();

    void Disconnect();
    bool Connected() const { return connection_.Connected(); }
    Connection Release();

private:
    Connection connection_;
};

// A multicast event. Handlers run synchronously in the order they were added. A handler
// added during an invocation first runs on the next one; a handler removed during an
// invocation is not called by it any more. An exception from a handler stops the later
// handlers and reaches the caller of Invoke. Add hands back the handler's connection, which
// ends it when it goes: a subscriber keeps it as a member, so its handlers end with it. A
// handler that must outlive its connection (the event's own owner listening) is Released.
template <class... Args>
class Event
{
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] ScopedConnection Add(Handler handler)
    {
        const std::uint64_t id = ++state_->lastId;
        if (state_->depth > 0)
            state_->pending.push_back({id, std::move(handler), true});
        else
            state_->slots.push_back({id, std::move(handler), true});
        return Connection(state_, id);
    }

    void Remove(Connection& connection) { connection.Disconnect(); }
    void Remove(ScopedConnection& connection) { connection.Disconnect(); }

    // Removes every handler (the "remove all listeners" of the owners that reset).
    void Clear()
    {
        for (auto& slot : state_->slots)
            slot.alive = false;
        state_->pending.clear();
        state_->Compact();
    }

    template <class... A>
    void Invoke(A&&... args) const
    {
        // Keeps the state alive when a handler destroys the owner of this event.
        std::shared_ptr<State> state = state_;
        DepthGuard guard{*state};
        const std::size_t count = state->slots.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            if (state->slots[i].alive)
                state->slots[i].handler(args...);
        }
    }

    std::size_t Count() const
    {
        std::size_t count = 0;
        for (const auto& slot : state_->slots)
            count += slot.alive ? 1 : 0;
        for (const auto& slot : state_->pending)
            count += slot.alive ? 1 : 0;
        return count;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Slot
    {
        std::uint64_t id;
        Handler handler;
        bool alive;
    };

    struct State final : Detail::EventStateBase
    {
        std::vector<Slot> slots;
        std::vector<Slot> pending; // added while invoking; the slot vector must not move then
        std::uint64_t lastId = 0;
        int depth = 0;

        void Disconnect(std::uint64_t id) override
        {
            for (auto* list : {&slots, &pending})
            {
                for (auto& slot : *list)
                {
                    if (slot.id == id && slot.alive)
                    {
                        slot.alive = false;
                        // Destroy captured state now unless the handler may be running.
                        if (depth == 0)
                            Compact();
                        return;
                    }
                }
            }
        }

        bool IsConnected(std::uint64_t id) const override
        {
            for (const auto* list : {&slots, &pending})
                for (const auto& slot : *list)
                    if (slot.id == id)
                        return slot.alive;
            return false;
        }

        void Compact()
        {
            if (depth > 0)
                return;
            std::erase_if(slots, [](const Slot& slot) { return !slot.alive; });
            for (auto& slot : pending)
                if (slot.alive)
                    slots.push_back(std::move(slot));
            pending.clear();
        }
    };

    struct DepthGuard
    {
        State& state;
        explicit DepthGuard(State& s) : state(s) { ++state.depth; }
        ~DepthGuard()
        {
            if (--state.depth == 0)
                state.Compact();
        }
    };

    std::shared_ptr<State> state_;
};

// The subscribe-only face of an event, so that its owner alone can raise it.
template <class... Args>
class Sink
{
public:
    Sink(Event<Args...>& event) : event_(&event) {}

    [[nodiscard]] ScopedConnection Add(typename Event<Args...>::Handler handler)
    {
        return event_->Add(std::move(handler));
    }
    void Remove(Connection& connection) { event_->Remove(connection); }
    void Remove(ScopedConnection& connection) { event_->Remove(connection); }

private:
    Event<Args...>* event_;
};

} // namespace Engine
