/*
 * Forwards a component's queries to its GameObject, so each call dereferences gameObject_, which
 * is still null while the component's constructor runs.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"

namespace Engine
{

Transform& Component::transform() const
{
    return gameObject_->transform();
}

const std::string& Component::name() const
{
    return gameObject_->name();
}

bool Component::CompareTag(std::string_view tag) const
{
    return gameObject_->CompareTag(tag);
}

Runtime& Component::runtime() const
{
    return gameObject_->runtime();
}

} // namespace Engine
