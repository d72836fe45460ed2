/*
 * Passes a new on-off state to the listeners, the graphics and the label, and stores it last.
 */
#include "core/views/dialogs/ToggleButton.h"

#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace Kestrix::Views
{

void ToggleButton::SetStatus(bool value)
{
    // Listeners should use the value they are given, since Status() still returns the previous one
    // here.
    onToggle_.Invoke(value);
    if (OnGraphic)
        OnGraphic->SetActive(value);
    if (OffGraphic)
        OffGraphic->SetActive(!value);
    if (Label && services_)
        Label->SetText(services_->textProvider.GetLocalString(value ? "BUTTON_ON" : "BUTTON_OFF"));
    status_ = value;
}

} // namespace Kestrix::Views
