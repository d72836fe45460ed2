#pragma once

#include "platform/di/Factory.h"
#include "platform/di/Pool.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"

#include <functional>
#include <type_traits>
#include <vector>

namespace Kestrix::Util
{

// Fills a parent with item views made by a factory or taken from a pool, and empties it again.
// Each item gets its onCreate (when given) before it is put under the parent, keeping its world
// position, with a local scale of one.
struct SceneUtil
{
    template <class Maker>
    struct ItemOf
    {
        using Type = typename Maker::Item;
    };
    template <class Maker>
    requires requires { typename Maker::Product; }
    struct ItemOf<Maker>
    {
        using Type = typename Maker::Product;
    };

    // Not deduced, so a lambda can be passed.
    template <class T>
    using OnCreate = std::type_identity_t<std::function<void(T&)>>;

    template <class T>
    static T& PopulateList(Engine::Transform& parent, Di::Factory<T>& factory)
    {
        return Place(factory.Create(), parent);
    }

    template <class T, class Arg, class Data>
    static T& PopulateList(Engine::Transform& parent, const Data& data, Di::Factory<T, Arg>& factory,
                           const OnCreate<T>& onCreate = {})
    {
        return Place(factory.Create(data), parent, onCreate);
    }

    template <class T, class Arg, class Data>
    static T& PopulateList(Engine::Transform& parent, const Data& data, Di::Pool<T, Arg>& pool,
                           const OnCreate<T>& onCreate = {})
    {
        return Place(pool.Spawn(data), parent, onCreate);
    }

    // The items in the order of the data.
    template <class Maker, class Data, class T = typename ItemOf<Maker>::Type>
    static std::vector<T*> PopulateList(Engine::Transform& parent, const std::vector<Data>& dataList,
                                        Maker& factoryOrPool, const OnCreate<T>& onCreate = {})
    {
        std::vector<T*> items;
        items.reserve(dataList.size());
        for (const Data& data : dataList)
            items.push_back(&PopulateList(parent, data, factoryOrPool, onCreate));
        return items;
    }

    template <class T, class... Args>
    static void DespawnAll(const std::vector<T*>& items, Di::Pool<T, Args...>& pool)
    {
        for (T* item : items)
            pool.Despawn(*item);
    }

    // Returns the pool's item on each child of parent; children without one are left alone.
    template <class T, class... Args>
    static void DespawnChildren(Engine::Transform& parent, Di::Pool<T, Args...>& pool)
    {
        std::vector<T*> items;
        for (int i = 0; i < parent.childCount(); ++i)
            if (T* item = parent.GetChild(i).gameObject().template GetComponent<T>())
                items.push_back(item);
        DespawnAll(items, pool);
    }

    // Destroys every child object (at the end of the frame).
    static void ClearChildren(Engine::GameObject& gameObject)
    {
        Engine::Transform& parent = gameObject.transform();
        for (int i = 0; i < parent.childCount(); ++i)
            Engine::Destroy(parent.GetChild(i).gameObject());
    }

private:
    template <class T>
    static T& Place(T& item, Engine::Transform& parent, const OnCreate<T>& onCreate = {})
    {
        if (onCreate)
            onCreate(item);
        item.transform().SetParent(&parent, true);
        item.transform().SetLocalScale(Engine::Vector3::one());
        return item;
    }
};

} // namespace Kestrix::Util
