#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Engine::UI
{

class Graphic;

// A control the player can use: it answers input only while it is interactable, active, enabled
// and under no canvas group that takes interaction away.
class Selectable : public Behaviour
{
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool IsInteractable() const;

    // The graphic that shows the control (its caption or background).
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

protected:
    Selectable() = default;

private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
};

} // namespace Engine::UI
