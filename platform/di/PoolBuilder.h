/*
 * Binds pool classes and passes their settings on to the pool object. BindPool adds the binding
 * straight away; its produce closure and the builder share one settings object, so sizes may be
 * chosen in calls that follow. When the container produces the pool, it gets its name, its limit
 * and the function that makes items, and then passes into the container's ownership.
 */
#pragma once

#include "platform/di/Container.h"
#include "platform/di/Pool.h"
#include "platform/di/TypeName.h"
#include "platform/di/detail/Injector.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Di
{

namespace Detail
{

// The defaults describe a pool that starts with no items and may grow. When fixed is set, initial
// is also the upper limit on items.
struct PoolSettings
{
    std::size_t initial = 0;
    bool fixed = false;
};

struct PoolAccess
{
    template <class T, class... Args>
    static void Setup(Pool<T, Args...>& pool, Container& container, std::string name,
                      const PoolSettings& settings)
    {
        // The name appears in the pool's errors, as in "... is full: all 2 items are spawned".
        pool.name_ = std::move(name);
        pool.fixed_ = settings.fixed;
        pool.size_ = settings.initial;
        // Kept by the pool for later spawns, so the container it refers to must outlive the pool.
        // Each item gets its own resolve stack, whose first frame names T as the type that
        // requires the dependencies.
        pool.make_ = [&container]
        {
            ResolveStack stack;
            FrameGuard frame(stack, {nullptr, &typeid(T), {}, &typeid(T)});
            return Detail::Instantiate<T>(container, stack);
        };
        for (std::size_t i = 0; i < settings.initial; ++i)
            pool.free_.push_back(&pool.Make());
    }
};

} // namespace Detail

// Binds a pool class (single, under its own type, made when the container starts).
template <class PoolType>
class PoolBuilder
{
public:
    // Starts with `count` items and grows by one whenever none is free.
    PoolBuilder& WithInitialSize(std::size_t count)
    {
        *settings_ = {count, false};
        return *this;
    }
    // Starts with `count` items and never makes more.
    PoolBuilder& WithFixedSize(std::size_t count)
    {
        *settings_ = {count, true};
        return *this;
    }

private:
    friend class Container;

    explicit PoolBuilder(std::shared_ptr<Detail::PoolSettings> settings) : settings_(std::move(settings)) {}

    static PoolBuilder Create(Container& container)
    {
        Detail::Binding& binding = Detail::ContainerAccess::AddBinding(
            container, {Detail::Contract{&typeid(PoolType), &Detail::UpcastTo<PoolType, PoolType>}});
        auto settings = std::make_shared<Detail::PoolSettings>();
        binding.impl = &typeid(PoolType);
        binding.lifetime = Lifetime::Single;
        binding.nonLazy = true;
        binding.source = "pool binding";
        binding.produce = [settings](Container& c, Detail::ResolveStack&, std::vector<void*>& out)
        {
            // The settings are read only now, so a With call made after the pool was produced has
            // no effect on it.
            auto pool = std::make_unique<PoolType>();
            Detail::PoolAccess::Setup(*pool, c, TypeName<PoolType>(), *settings);
            out.push_back(Detail::ContainerAccess::Own(c, std::move(pool)));
        };
        return PoolBuilder(std::move(settings));
    }

    // Shared with the binding's produce closure. Each With call replaces both fields, so the last
    // one wins: WithFixedSize(4) followed by WithInitialSize(2) leaves a growing pool that starts
    // with 2.
    std::shared_ptr<Detail::PoolSettings> settings_;
};

template <class PoolType>
PoolBuilder<PoolType> Container::BindPool()
{
    return PoolBuilder<PoolType>::Create(*this);
}

} // namespace Di
