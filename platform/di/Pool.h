#pragma once

#include "platform/di/Error.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Di
{

namespace Detail
{
struct PoolAccess;
}

// Reuses a set of objects made by the container that binds the pool. `Spawn(args...)` hands
// out a free item (making one when none is free) and re-initialises it through
// `item.OnSpawned(args...)`; `Despawn(item)` takes it back (`item.OnDespawned()` when the item
// has one). A fixed-size pool never makes more than its size: spawning past it throws. The
// initial items are made when the container starts. Features derive a nested `Pool` class from
// this and bind it with `BindPool<Foo::Pool>()`.
template <class T, class... Args>
class Pool
{
public:
    using Item = T;

    T& Spawn(Args... args)
    {
        T* item = nullptr;
        if (!free_.empty())
        {
            item = free_.back();
            free_.pop_back();
        }
        else
        {
            if (fixed_ && items_.size() >= size_)
                throw Error(name_ + " is full: all " + std::to_string(size_) + " items are spawned");
            item = &Make();
        }
        active_.insert(item);
        if constexpr (requires { item->OnSpawned(std::forward<Args>(args)...); })
            item->OnSpawned(std::forward<Args>(args)...);
        else
            static_assert(sizeof...(Args) == 0, "items of a pool with arguments need OnSpawned(args...)");
        return *item;
    }

    void Despawn(T& item)
    {
        if (active_.erase(&item) == 0)
            throw Error("Despawn of an item that " + name_ + " has not spawned");
        if constexpr (requires { item.OnDespawned(); })
            item.OnDespawned();
        free_.push_back(&item);
    }

    std::size_t ActiveCount() const { return active_.size(); }
    std::size_t InactiveCount() const { return free_.size(); }
    std::size_t TotalCount() const { return items_.size(); }

protected:
    Pool() = default;
    ~Pool() = default;

private:
    friend struct Detail::PoolAccess;

    T& Make()
    {
        items_.push_back(make_());
        return *items_.back();
    }

    std::string name_ = "pool";
    std::function<std::unique_ptr<T>()> make_;
    bool fixed_ = false;
    std::size_t size_ = 0;
    std::vector<std::unique_ptr<T>> items_;
    std::vector<T*> free_;
    std::unordered_set<const T*> active_;
};

} // namespace Di
