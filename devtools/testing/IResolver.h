#pragma once

#include <string>
#include <string_view>

namespace Engine
{
class GameObject;
}

namespace Kestrix::Testing
{

// Finds the scene object that a scripted wait is about.
class IResolver
{
public:
    virtual ~IResolver() = default;

    // May search the scene each time it is read.
    virtual bool IsResolved() = 0;
    // The object found by the last IsResolved that answered true; null before.
    virtual Engine::GameObject* Target() const = 0;
    // Text for the logs.
    virtual std::string GetMessage() const = 0;
    // The resolver's own name, which a timeout message starts with.
    virtual std::string_view TypeName() const = 0;
};

} // namespace Kestrix::Testing
