/*
 * Searches the scenes for a path at each IsResolved and keeps the last object found.
 */
#include "devtools/testing/PathResolver.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace Kestrix::Testing
{

PathResolver::PathResolver(const Engine::SceneManager& scenes, std::string path)
    : scenes_(scenes), path_(std::move(path)), rooted_("/" + path_)
{
}

// A failed search leaves target_ at the earlier find, so a false answer does not clear Target().
bool PathResolver::IsResolved()
{
    // No path names no object.
    Engine::GameObject* found = path_.empty() ? nullptr : scenes_.Find(rooted_);
    if (found == nullptr)
        return false;
    target_ = found;
    return true;
}

} // namespace Kestrix::Testing
