#pragma once

#include <string_view>

namespace Engine
{
class GameObject;
}

namespace Kestrix::Testing
{

// One condition a scripted wait holds out for on its found object.
class IConditional
{
public:
    virtual ~IConditional() = default;

    // The object may be null (it was destroyed after it was found).
    virtual bool IsTrueFor(const Engine::GameObject* gameObject) const = 0;
    // The condition's own name, for the logs of a timeout.
    virtual std::string_view TypeName() const = 0;
};

} // namespace Kestrix::Testing
