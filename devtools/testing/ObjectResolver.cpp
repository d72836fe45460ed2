/*
 * Holds a given object and a copy of its name, which outlives the object for the logs.
 */
#include "devtools/testing/ObjectResolver.h"

#include "platform/engine/GameObject.h"

#include <stdexcept>

namespace Kestrix::Testing
{

namespace
{
Engine::GameObject& Required(Engine::GameObject* gameObject)
{
    if (gameObject == nullptr)
        throw std::invalid_argument("Provided game object cannot be null");
    return *gameObject;
}
} // namespace

// target_ is declared before name_, so Required rejects null before name() is read.
ObjectResolver::ObjectResolver(Engine::GameObject* gameObject)
    : target_(&Required(gameObject)), name_(gameObject->name())
{
}

} // namespace Kestrix::Testing
