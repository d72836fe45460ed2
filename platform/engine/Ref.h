#pragma once

#include "platform/engine/Object.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>

namespace Engine
{

// Raised when code dereferences a Ref whose object has been destroyed.
class MissingReferenceError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// A weak handle to a scene object or component owned elsewhere. It reads empty (and compares
// equal to nullptr) once the object is destroyed at the end of the frame; until then, an object
// marked by Destroy is still readable. T may be an interface that a component implements.
template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& object) : ptr_(&object), life_(TokenOf(object)) {}
    Ref(T* object)
    {
        if (object != nullptr)
        {
            ptr_ = object;
            life_ = TokenOf(*object);
        }
    }

    template <class U>
    requires(std::convertible_to<U*, T*> && !std::same_as<U, T>) Ref(const Ref<U>& other)
        : ptr_(other.ptr_), life_(other.life_)
    {
    }

    // The object, or nullptr once it is destroyed.
    T* Get() const { return life_.expired() ? nullptr : ptr_; }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset()
    {
        ptr_ = nullptr;
        life_.reset();
    }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    template <class U>
    friend class Ref;

    static std::weak_ptr<const void> TokenOf(T& object)
    {
        if constexpr (std::derived_from<T, Object>)
        {
            return static_cast<const Object&>(object).LifeToken();
        }
        else
        {
            // Interfaces: the one-off cast is made when the handle is taken, never on reads.
            auto* base = dynamic_cast<const Object*>(&object);
            if (base == nullptr)
                throw std::invalid_argument("Ref: the target is not a scene object or component");
            return base->LifeToken();
        }
    }

    T& Checked() const
    {
        T* object = Get();
        if (object == nullptr)
            throw MissingReferenceError(
                "The object behind this reference has been destroyed or was never set");
        return *object;
    }

    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

} // namespace Engine
