#pragma once

#include "platform/input/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Engine::UI
{

// Runs its click listeners when clicked (pressed and released over it) while interactable.
class Button final : public Selectable, public IPointerClickHandler
{
public:
    UIEvent<>& onClick() { return onClick_; }

    // A click from code (the automated test, a keyboard shortcut): the same rules as a tap.
    void Press();

    void OnPointerClick(PointerEventData& event) override;

private:
    UIEvent<> onClick_;
};

} // namespace Engine::UI
