#pragma once

// Part of platform/di/Container.h, which includes it after the container; include that instead.

#include "platform/di/Pool.h"
#include "platform/di/TypeName.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Di
{

namespace Detail
{

struct PoolSettings
{
    std::size_t initial = 0;
    bool fixed = false;
    std::shared_ptr<TemplateSource> source;
};

struct PoolAccess
{
    template <class T, class... Args>
    static void Setup(Pool<T, Args...>& pool, Container& container, std::string name,
                      const PoolSettings& settings)
    {
        using Slot = typename Pool<T, Args...>::Slot;
        pool.name_ = std::move(name);
        pool.fixed_ = settings.fixed;
        pool.size_ = settings.initial;
        pool.make_ = [&container, source = settings.source, name = pool.name_]
        {
            ResolveStack stack;
            FrameGuard frame(stack, {&typeid(T), {}, &typeid(T)});
            if constexpr (std::derived_from<T, Engine::Component>)
            {
                if (!source)
                    throw Error(name + " has no template: bind it FromComponentInNewPrefabResource");
                // Deactivated before it wakes: a free item has not been spawned yet.
                Engine::DeferAwake deferred(ContainerAccess::RequireRuntime(container, typeid(T)));
                T& item = InstantiateTemplate<T>(container, stack, *source);
                item.gameObject().SetActive(false);
                return Slot{nullptr, Engine::Ref<T>(item)};
            }
            else
            {
                return Slot{Detail::Instantiate<T>(container, stack), {}};
            }
        };
        for (std::size_t i = 0; i < settings.initial; ++i)
        {
            pool.items_.push_back(pool.make_());
            pool.free_.push_back(i);
        }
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
        settings_->initial = count;
        settings_->fixed = false;
        return *this;
    }
    // Starts with `count` items and never makes more.
    PoolBuilder& WithFixedSize(std::size_t count)
    {
        settings_->initial = count;
        settings_->fixed = true;
        return *this;
    }
    // Component items from a template of the resources, injected before they wake.
    PoolBuilder& FromComponentInNewPrefabResource(std::string path)
    {
        settings_->source =
            std::make_shared<Detail::TemplateSource>(Detail::TemplateSource{std::move(path), {}});
        return *this;
    }
    // The root object the items go under, made at the scene root when missing.
    PoolBuilder& UnderTransformGroup(std::string group)
    {
        if (!settings_->source)
            throw Error("UnderTransformGroup(\"" + group +
                        "\") needs FromComponentInNewPrefabResource first");
        settings_->source->group = std::move(group);
        return *this;
    }

private:
    friend class Container;

    explicit PoolBuilder(std::shared_ptr<Detail::PoolSettings> settings) : settings_(std::move(settings)) {}

    static PoolBuilder Create(Container& container)
    {
        static constexpr Detail::Key keys[] = {Detail::KeyOf<PoolType>};
        static constexpr std::uint8_t hooks[] = {0};
        static constexpr Detail::Upcast upcasts[] = {Detail::UpcastOf<PoolType, PoolType>};
        Detail::Binding& binding =
            Detail::ContainerAccess::AddBinding(container, keys, hooks, upcasts, Detail::KeyOf<PoolType>);
        auto settings = std::make_shared<Detail::PoolSettings>();
        binding.lifetime = Lifetime::Single;
        binding.nonLazy = true;
        Detail::SetSource(binding, Detail::SourceKind::PoolBinding);
        Detail::DataOf(binding).state = settings;
        binding.produce = &Make;
        return PoolBuilder(std::move(settings));
    }

    static void Make(Container& c, Detail::ResolveStack&, const Detail::Binding& binding, Detail::Objects& out)
    {
        auto pool = std::make_unique<PoolType>();
        Detail::PoolAccess::Setup(*pool, c, TypeName<PoolType>(),
                                  *static_cast<const Detail::PoolSettings*>(binding.State()));
        out.push_back(Detail::ContainerAccess::Own(c, std::move(pool)));
    }

    std::shared_ptr<Detail::PoolSettings> settings_;
};

template <class PoolType>
PoolBuilder<PoolType> Container::BindPool()
{
    return PoolBuilder<PoolType>::Create(*this);
}

} // namespace Di
