#pragma once

#include "platform/di/Error.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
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
// initial items are made when the container starts. Component items come from a template and
// are active exactly while spawned. Features derive a nested `Pool` class from this and bind it
// with `BindPool<Foo::Pool>()`.
template <class T, class... Args>
class Pool
{
    static constexpr bool SceneItems() { return std::derived_from<T, Engine::Component>; }

public:
    using Item = T;

    T& Spawn(Args... args)
    {
        std::size_t slot = 0;
        if (!free_.empty())
        {
            slot = free_.back();
            free_.pop_back();
            // A scene item destroyed behind the pool's back is replaced in its slot.
            if (Get(items_[slot]) == nullptr)
                items_[slot] = make_();
        }
        else
        {
            if (fixed_ && items_.size() >= size_)
                throw Error(name_ + " is full: all " + std::to_string(size_) + " items are spawned");
            items_.push_back(make_());
            slot = items_.size() - 1;
        }
        T& item = *Get(items_[slot]);
        active_.emplace_back(&item, slot);
        if constexpr (SceneItems())
            item.gameObject().SetActive(true);
        if constexpr (requires { item.OnSpawned(std::forward<Args>(args)...); })
            item.OnSpawned(std::forward<Args>(args)...);
        else
            static_assert(sizeof...(Args) == 0, "items of a pool with arguments need OnSpawned(args...)");
        return item;
    }

    void Despawn(T& item)
    {
        const auto it =
            std::find_if(active_.begin(), active_.end(), [&item](const auto& spawned) { return spawned.first == &item; });
        if (it == active_.end())
            throw Error("Despawn of an item that " + name_ + " has not spawned");
        const std::size_t slot = it->second;
        *it = active_.back();
        active_.pop_back();
        if constexpr (requires { item.OnDespawned(); })
            item.OnDespawned();
        if constexpr (SceneItems())
            item.gameObject().SetActive(false);
        free_.push_back(slot);
    }

    std::size_t ActiveCount() const { return active_.size(); }
    std::size_t InactiveCount() const { return free_.size(); }
    std::size_t TotalCount() const { return items_.size(); }

protected:
    Pool() = default;
    ~Pool() = default;

private:
    friend struct Detail::PoolAccess;

    // Plain items belong to the pool; component items to their scene, so the pool only watches
    // them. T may still be incomplete here: nested Pool classes are declared inside their item.
    struct Slot
    {
        std::unique_ptr<T> owned;
        Engine::Ref<T> scene;
    };

    static T* Get(const Slot& slot)
    {
        if constexpr (SceneItems())
            return slot.scene.Get();
        else
            return slot.owned.get();
    }

    std::string name_ = "pool";
    std::function<Slot()> make_;
    bool fixed_ = false;
    std::size_t size_ = 0;
    std::vector<Slot> items_;
    std::vector<std::size_t> free_;
    // The spawned items and their slots: a flat list, as pools are small and a spawn should not
    // allocate.
    std::vector<std::pair<const T*, std::size_t>> active_;
};

} // namespace Di
