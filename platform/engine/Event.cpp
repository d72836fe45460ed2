/*
 * Implements the handles that end an event subscription. Both reach the event's state through a
 * weak pointer and an id, so they never keep the event alive.
 */
#include "platform/engine/Event.h"

namespace Engine
{

Connection::Connection(std::weak_ptr<Detail::EventStateBase> state, std::uint64_t id)
    : state_(std::move(state)), id_(id)
{
}

void Connection::Disconnect()
{
    // The lock holds the state for the duration of the call.
    if (auto state = state_.lock())
        state->Disconnect(id_);
    // Makes a repeated call on this handle do nothing.
    state_.reset();
}

bool Connection::Connected() const
{
    auto state = state_.lock();
    return state && state->IsConnected(id_);
}

ScopedConnection::ScopedConnection(Connection connection) : connection_(std::move(connection)) {}

ScopedConnection::ScopedConnection(ScopedConnection&& other) noexcept : connection_(other.Release()) {}

ScopedConnection& ScopedConnection::operator=(ScopedConnection&& other) noexcept
{
    if (this != &other)
    {
        // Ends the handler held so far before taking over the other one.
        Disconnect();
        connection_ = other.Release();
    }
    return *this;
}

ScopedConnection::~ScopedConnection() { Disconnect(); }

void ScopedConnection::Disconnect() { connection_.Disconnect(); }

// Leaves an empty connection behind, so the destructor then disconnects nothing.
Connection ScopedConnection::Release() { return std::exchange(connection_, Connection{}); }

} // namespace Engine
