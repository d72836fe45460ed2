#pragma once

#include "devtools/testing/IConditional.h"

#include <functional>

namespace Engine
{
class GameObject;
}

// The conditions a scripted wait can hold out for; small enough to read as one table.
namespace Kestrix::Testing
{

// The object exists and is active in the hierarchy.
class IsObjectActive final : public IConditional
{
public:
    bool IsTrueFor(const Engine::GameObject* gameObject) const override;
    std::string_view TypeName() const override { return "IsObjectActive"; }
};

// The object exists and is not active in the hierarchy.
class IsObjectInactive final : public IConditional
{
public:
    bool IsTrueFor(const Engine::GameObject* gameObject) const override;
    std::string_view TypeName() const override { return "IsObjectInactive"; }
};

// The object carries a button, or else a toggle, that is active, enabled and interactable.
class IsButtonReady final : public IConditional
{
public:
    bool IsTrueFor(const Engine::GameObject* gameObject) const override;
    std::string_view TypeName() const override { return "IsButtonReady"; }
};

// The script's own predicate on the object.
class IsPredicated final : public IConditional
{
public:
    using Predicate = std::function<bool(const Engine::GameObject&)>;

    explicit IsPredicated(Predicate predicate) : predicate_(std::move(predicate)) {}
    bool IsTrueFor(const Engine::GameObject* gameObject) const override
    {
        return gameObject != nullptr && predicate_(*gameObject);
    }
    std::string_view TypeName() const override { return "IsPredicated"; }

private:
    Predicate predicate_;
};

} // namespace Kestrix::Testing
