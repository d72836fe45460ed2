#pragma once

#include "platform/engine/Behaviour.h"

namespace Engine
{
class GameObject;
}

namespace Engine::UI
{

// Fades, disables or lets clicks through a whole subtree. Groups multiply down the hierarchy
// until one that ignores its parents; a disabled group counts for nothing.
class CanvasGroup final : public Behaviour
{
public:
    struct State
    {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha < 0.0f ? 0.0f : alpha > 1.0f ? 1.0f : alpha; }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    // What the groups on the object and its ancestors allow it.
    static State Inherited(const GameObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace Engine::UI
