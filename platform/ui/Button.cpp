/*
 * Sends pointer clicks through Press, calling event.Use() even when the interactable check stops
 * the listeners.
 */
#include "platform/ui/Button.h"

#include "platform/input/PointerEventData.h"

namespace Engine::UI
{

void Button::Press()
{
    if (!IsInteractable())
        return;
    onClick_.Invoke();
}

void Button::OnPointerClick(PointerEventData& event)
{
    event.Use();
    Press();
}

} // namespace Engine::UI
