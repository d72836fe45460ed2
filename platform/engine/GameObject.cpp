/*
 * Builds, activates and tears down the tree of scene objects. Each object is created under its
 * owner and then handed to the runtime's Lifecycle, which supplies instance ids and reacts to
 * activation and attachment. Parent and scene are raw back pointers, while children and components
 * are owned through unique_ptr.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Lifecycle.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace Engine
{

GameObject::GameObject(Scene& scene, GameObject* parent, std::string name)
    : name_(std::move(name)), scene_(&scene), parent_(parent)
{
    instanceId_ = scene.runtime().lifecycle().NextInstanceId();
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform->gameObject_ = this;
    transform->instanceId_ = scene.runtime().lifecycle().NextInstanceId();
    transform_ = transform.get();
    // The Transform is placed directly, without Attach, so it is component 0 and OnAttached is not
    // called for it.
    components_.push_back(std::move(transform));
}

GameObject::~GameObject()
{
    // Children first, then components from the last added, the Transform last.
    while (!children_.empty())
        children_.pop_back();
    while (!components_.empty())
        components_.pop_back();
}

Runtime& GameObject::runtime() const
{
    return scene_->runtime();
}

void GameObject::SetActive(bool active)
{
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    runtime().lifecycle().RefreshActive(*this);
}

GameObject& GameObject::CreateChild(std::string name)
{
    // Uses new because make_unique cannot reach the private constructor.
    auto child = std::unique_ptr<GameObject>(new GameObject(*scene_, this, std::move(name)));
    GameObject& result = *child;
    children_.push_back(std::move(child));
    // A new object starts with activeInHierarchy_ false, so this must follow the insertion into
    // the tree.
    runtime().lifecycle().RefreshActive(result);
    return result;
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component& attached = *component;
    // Owner and id must be set before OnAttached, which may run Awake at once.
    attached.gameObject_ = this;
    attached.instanceId_ = runtime().lifecycle().NextInstanceId();
    components_.push_back(std::move(component));
    runtime().lifecycle().OnAttached(attached);
}

bool GameObject::VisitHierarchy(bool includeInactive, const std::function<bool(GameObject&)>& visit) const
{
    // Skipping an inactive subtree returns true, since false would stop the whole visit.
    if (!includeInactive && !activeInHierarchy_)
        return true;
    if (!visit(const_cast<GameObject&>(*this)))
        return false;
    // Indexing and rereading the size keeps the loop valid if visit appends children.
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (!children_[i]->VisitHierarchy(includeInactive, visit))
            return false;
    return true;
}

std::vector<std::unique_ptr<GameObject>>& GameObject::OwnerList()
{
    // A null parent marks a root, which its scene owns.
    return parent_ != nullptr ? parent_->children_ : scene_->roots_;
}

void GameObject::SetSceneRecursive(Scene& scene)
{
    scene_ = &scene;
    for (auto& child : children_)
        child->SetSceneRecursive(scene);
}

} // namespace Engine
