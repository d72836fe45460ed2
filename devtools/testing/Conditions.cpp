/*
 * Tests an object's state at the moment of the call; null gives false throughout, so a wait whose
 * object was destroyed does not pass.
 */
#include "devtools/testing/Conditions.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace Kestrix::Testing
{

bool IsObjectActive::IsTrueFor(const Engine::GameObject* gameObject) const
{
    return gameObject != nullptr && gameObject->activeInHierarchy();
}

bool IsObjectInactive::IsTrueFor(const Engine::GameObject* gameObject) const
{
    return gameObject != nullptr && !gameObject->activeInHierarchy();
}

bool IsButtonReady::IsTrueFor(const Engine::GameObject* gameObject) const
{
    if (gameObject == nullptr)
        return false;
    const Engine::UI::Selectable* control = gameObject->GetComponent<Engine::UI::Button>();
    // The toggle is asked only when there is no button: a blocked button is not made up for by a
    // ready toggle beside it.
    if (control == nullptr)
        control = gameObject->GetComponent<Engine::UI::Toggle>();
    return control != nullptr && control->isActiveAndEnabled() && control->IsInteractable();
}

} // namespace Kestrix::Testing
