/*
 * Works out whether a control answers input by combining its own flag, its active state and what
 * its canvas groups allow, afresh on each call.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Engine::UI
{

bool Selectable::IsInteractable() const
{
    return interactable_ && isActiveAndEnabled() && CanvasGroup::Inherited(gameObject()).interactable;
}

Graphic* Selectable::targetGraphic() const
{
    return targetGraphic_.Get();
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    targetGraphic_ = graphic;
}

} // namespace Engine::UI
