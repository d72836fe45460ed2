#pragma once

#include "platform/engine/GameObject.h"

#include <cstddef>

namespace Engine::UI
{

// Calls visit(T&) for each component of the object that is a T, in component order, without
// building a list: for the layout look-ups that run every frame.
template <class T, class Visit>
void ForEachComponent(const GameObject& object, Visit&& visit)
{
    for (std::size_t i = 0; i < object.componentCount(); ++i)
        if (auto* match = dynamic_cast<T*>(&object.GetComponentAt(i)))
            visit(*match);
}

} // namespace Engine::UI
