#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Async
{

// Whether the owner of a routine or a task is still there. Bound to a life token (a scene
// object's, or the token of the container that made a service), it ends when the token expires;
// an unbound lifetime never ends.
class Lifetime
{
public:
    Lifetime() = default;
    explicit Lifetime(std::weak_ptr<const void> token) : token_(std::move(token)), bound_(true) {}

    bool bound() const { return bound_; }
    bool ended() const { return bound_ && token_.expired(); }

private:
    std::weak_ptr<const void> token_;
    bool bound_ = false;
};

// Something that owns objects by their addresses and ends them together: a dependency-injection
// container and the services it made.
class OwnerScope
{
public:
    // True when the address lies inside one of the scope's objects.
    virtual bool Owns(const void* address) const = 0;
    // Expires when the scope ends.
    virtual std::weak_ptr<const void> LifeToken() const = 0;

protected:
    ~OwnerScope() = default;
};

// The scopes of a runtime, so that a routine or a task started by one of their objects ends with
// that object's scope without being told. Main thread only. A scope joins with Add and stays
// while the registration lives; registrations outliving the scopes are harmless.
class OwnerScopes : public std::enable_shared_from_this<OwnerScopes>
{
public:
    class Registration
    {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept
            : scopes_(std::move(other.scopes_)), scope_(std::exchange(other.scope_, nullptr))
        {
        }
        Registration& operator=(Registration&& other) noexcept
        {
            if (this != &other)
            {
                Reset();
                scopes_ = std::move(other.scopes_);
                scope_ = std::exchange(other.scope_, nullptr);
            }
            return *this;
        }
        ~Registration() { Reset(); }

        // The scope has ended: what belongs to it is dropped now.
        void Ended() const
        {
            if (auto scopes = scopes_.lock(); scopes && scopes->onEnded_)
                scopes->onEnded_();
        }
        void Reset()
        {
            if (auto scopes = scopes_.lock(); scopes && scope_ != nullptr)
                std::erase(scopes->scopes_, scope_);
            scopes_.reset();
            scope_ = nullptr;
        }

    private:
        friend class OwnerScopes;
        Registration(std::weak_ptr<OwnerScopes> scopes, const OwnerScope* scope)
            : scopes_(std::move(scopes)), scope_(scope)
        {
        }

        std::weak_ptr<OwnerScopes> scopes_;
        const OwnerScope* scope_ = nullptr;
    };

    // onEnded runs when a scope ends, to drop what belonged to it.
    explicit OwnerScopes(std::function<void()> onEnded) : onEnded_(std::move(onEnded)) {}

    [[nodiscard]] Registration Add(const OwnerScope& scope)
    {
        scopes_.push_back(&scope);
        return Registration(weak_from_this(), &scope);
    }

    // The lifetime of the innermost scope owning the address; unbound when none does.
    Lifetime Find(const void* address) const
    {
        for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it)
            if ((*it)->Owns(address))
                return Lifetime((*it)->LifeToken());
        return {};
    }

private:
    std::vector<const OwnerScope*> scopes_;
    std::function<void()> onEnded_;
};

namespace Detail
{

// The owner scopes of the current runtime's scheduler, or null.
const OwnerScopes* CurrentOwnerScopes();

} // namespace Detail

// The lifetime of an object: a scene object's own (its life token), or that of the container that
// made it (looked up among the owner scopes); anything else is unbound. A member routine or task
// belongs to the object it is a member of (its first argument).
template <class T>
Lifetime LifetimeOf(const T& object)
{
    if constexpr (requires { { object.LifeToken() } -> std::convertible_to<std::weak_ptr<const void>>; })
    {
        return Lifetime(object.LifeToken());
    }
    else if constexpr (std::is_class_v<T>)
    {
        const OwnerScopes* scopes = Detail::CurrentOwnerScopes();
        return scopes != nullptr ? scopes->Find(std::addressof(object)) : Lifetime();
    }
    else
    {
        return {};
    }
}

} // namespace Async
