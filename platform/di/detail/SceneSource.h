#pragma once

// Part of platform/di/Container.h, which includes it after the container; include that instead.

#include "platform/di/Error.h"
#include "platform/di/TypeName.h"
#include "platform/engine/DeferAwake.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"

#include <concepts>
#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace Di::Detail
{

// The component as a T, or null when it is none.
template <class T>
void* CastTo(Engine::Component& component)
{
    return dynamic_cast<T*>(&component);
}

// A template by resource path, optionally placed under a root object of the scene by name.
struct TemplateSource
{
    std::string path;
    std::string group;
};

// The type's name without its namespaces, for objects named after what they carry.
std::string ShortTypeName(const std::type_info& type);

// Instantiates a template with awakening deferred until everything in it is injected: the
// product T (found on the root or below, inactive included) gets `Construct(deps..., extra...)`,
// every other injectable component its plain Construct.
template <class T, class... Extra>
T& InstantiateTemplate(Container& c, ResolveStack& s, const TemplateSource& source, Extra&&... extra)
{
    Engine::Runtime& runtime = ContainerAccess::RequireRuntime(c, typeid(T));
    Engine::DeferAwake deferred(runtime);
    Engine::Transform* parent = ContainerAccess::GroupObject(c, source.group, typeid(T));
    Engine::GameObject& object = runtime.resources().Instantiate(source.path, parent);
    try
    {
        T* product = object.GetComponentInChildren<T>(true);
        if (product == nullptr)
            throw Error("The template \"" + source.path + "\" has no " + TypeName<T>() + " component");
        ContainerAccess::InjectHierarchy(c, object, dynamic_cast<const void*>(product), s);
        CallConstruct(c, s, *product, std::forward<Extra>(extra)...);
        if (c.scene() == nullptr && parent == nullptr)
            runtime.scenes().DontDestroyOnLoad(object);
        return *product;
    }
    catch (...)
    {
        // Nothing of a half-injected instance wakes up.
        object.SetActive(false);
        runtime.Destroy(object);
        throw;
    }
}

// A new T on a new object of the container's scene, injected before it wakes.
template <class T>
T& NewComponentOnNewObject(Container& c, ResolveStack& s, const std::string& name, bool surviveSceneLoads)
{
    static_assert(std::derived_from<T, Engine::Component>, "only components go on new objects");
    Engine::Runtime& runtime = ContainerAccess::RequireRuntime(c, typeid(T));
    Engine::DeferAwake deferred(runtime);
    Engine::GameObject& object = ContainerAccess::NewGameObject(
        c, name.empty() ? ShortTypeName(typeid(T)) : name, surviveSceneLoads, typeid(T));
    T& component = object.AddComponent<T>();
    CallConstruct(c, s, component);
    return component;
}

// A data asset from the engine's resources; the container keeps the record alive.
template <class T>
T& LoadDataAsset(Container& c, const std::string& path)
{
    std::shared_ptr<T> asset =
        ContainerAccess::RequireRuntime(c, typeid(T)).resources().template Load<T>(path);
    if (!asset)
        throw Error("No " + TypeName<T>() + " data asset at the resource path \"" + path + "\"");
    return **ContainerAccess::Own(c, std::make_unique<std::shared_ptr<T>>(std::move(asset)));
}

} // namespace Di::Detail
