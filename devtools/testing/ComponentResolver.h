#pragma once

#include "devtools/testing/IResolver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"

#include <functional>
#include <string>
#include <typeinfo>

namespace Kestrix::Testing
{

namespace Detail
{
// The unqualified name of a type ("SnapGrid" for Zoravel::Game::SnapGrid).
std::string ShortTypeName(const std::type_info& type);
} // namespace Detail

// An object by a component it carries: the first active one, or with a predicate the first
// whose component passes it.
template <class T>
class ComponentResolver final : public IResolver
{
public:
    using Predicate = std::function<bool(T&)>;

    explicit ComponentResolver(const Engine::SceneManager& scenes, Predicate predicate = {})
        : scenes_(scenes), predicate_(std::move(predicate)), name_(Detail::ShortTypeName(typeid(T)))
    {
    }

    bool IsResolved() override
    {
        T* found = nullptr;
        if (!predicate_)
            found = scenes_.FindObjectOfType<T>();
        else
            for (T* candidate : scenes_.FindObjectsOfType<T>())
                if (predicate_(*candidate))
                {
                    found = candidate;
                    break;
                }
        if (found == nullptr)
            return false;
        target_ = &found->gameObject();
        return true;
    }

    Engine::GameObject* Target() const override { return target_.Get(); }
    std::string GetMessage() const override { return name_; }
    std::string_view TypeName() const override { return "ComponentResolver"; }

private:
    const Engine::SceneManager& scenes_;
    Predicate predicate_;
    std::string name_;
    Engine::Ref<Engine::GameObject> target_;
};

} // namespace Kestrix::Testing
