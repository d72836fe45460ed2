/*
 * Creates and owns the root objects of a scene and searches the hierarchy below them. The look-ups
 * go through VisitHierarchy, which walks the roots in order and stops as soon as its visitor
 * returns false. A path is tested against each visited object from the last name upwards, not
 * followed down from the roots.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/Lifecycle.h"
#include "platform/engine/Runtime.h"

namespace Engine
{
namespace
{

// Whether the object ends the path: its name is the last part and its ancestors carry the
// earlier parts in order (up to a root when absolute). The parts are read from the end in place.
bool MatchesPath(const GameObject& object, std::string_view path, bool absolute)
{
    const Transform* current = &object.transform();
    while (true)
    {
        // For "a/b" on an object b under a: the first pass compares "b", cuts path to "a" and
        // moves to the parent; the second compares "a", finds no slash and ends. Running out of
        // parents before that means no match.
        const auto slash = path.rfind('/');
        const std::string_view part = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (current == nullptr || current->gameObject().name() != part)
            return false;
        if (slash == std::string_view::npos)
            break;
        path = path.substr(0, slash);
        current = current->parent();
    }
    return !absolute || current->parent() == nullptr;
}

} // namespace

Scene::Scene(Runtime& runtime, std::string path, int buildIndex)
    : runtime_(&runtime), path_(std::move(path)), buildIndex_(buildIndex)
{
    const auto slash = path_.rfind('/');
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

Scene::~Scene()
{
    // Last to first, one at a time; the vector's own destructor would leave the order open.
    while (!roots_.empty())
        roots_.pop_back();
}

GameObject& Scene::CreateGameObject(std::string name)
{
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, nullptr, std::move(name)));
    // Taken before the move; the object keeps its address on the heap when roots_ grows.
    GameObject& result = *object;
    roots_.push_back(std::move(object));
    runtime_->lifecycle().RefreshActive(result);
    return result;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const
{
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    for (const auto& root : roots_)
        roots.push_back(root.get());
    return roots;
}

bool Scene::VisitHierarchy(bool includeInactive, const std::function<bool(GameObject&)>& visit) const
{
    // By index, with the size read again each time, so a visitor may create roots: they are
    // appended and visited too.
    for (std::size_t i = 0; i < roots_.size(); ++i)
        if (!roots_[i]->VisitHierarchy(includeInactive, visit))
            return false;
    return true;
}

GameObject* Scene::Find(std::string_view nameOrPath) const
{
    const bool absolute = nameOrPath.starts_with('/');
    if (absolute)
        nameOrPath.remove_prefix(1);
    GameObject* found = nullptr;
    VisitHierarchy(false,
                   [&](GameObject& object)
                   {
                       if (MatchesPath(object, nameOrPath, absolute))
                           found = &object;
                       return found == nullptr;
                   });
    return found;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const
{
    std::vector<GameObject*> found;
    VisitHierarchy(false,
                   [&](GameObject& object)
                   {
                       if (object.CompareTag(tag))
                           found.push_back(&object);
                       return true;
                   });
    return found;
}

} // namespace Engine
