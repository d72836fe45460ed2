/*
 * Walks from an object up through its ancestors and folds the enabled groups it meets into one
 * state: alphas multiply, flags are and-ed.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Engine::UI
{

CanvasGroup::State CanvasGroup::Inherited(const GameObject& object)
{
    State state;
    for (const Transform* at = &object.transform(); at != nullptr; at = at->parent())
    {
        bool stop = false;
        for (const CanvasGroup* group : at->gameObject().GetComponents<CanvasGroup>())
        {
            if (!group->enabled())
                continue;
            state.alpha *= group->alpha_;
            state.interactable = state.interactable && group->interactable_;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts_;
            // The rest of this object's groups still count; only the walk to the parent ends.
            stop = stop || group->ignoreParentGroups_;
        }
        if (stop)
            break;
    }
    return state;
}

} // namespace Engine::UI
