#pragma once

#include <string>

namespace Kestrix::Views
{

class IAbstractView;
class IPopupDialogView;
class IUserPromptDialogView;

// The display queue: one list of the views wanted on screen, ordered by priority (ascending),
// of which only the last (the top) is active.
class IViewDisplayManager
{
public:
    virtual ~IViewDisplayManager() = default;

    // Adds the view and brings the highest-priority view to the top; a listed view changes nothing.
    virtual void Show(IAbstractView& view) = 0;
    // Deactivates the view; when it is the top, drops it and shows the next one.
    virtual void Hide(IAbstractView& view) = 0;
    // Hides the top view, or silently removes a view below it.
    virtual void Close(IAbstractView& view) = 0;
    // Drops the view from the list and does nothing else.
    virtual void Remove(IAbstractView& view) = 0;
    // A new message popup under "CameraCanvas", centred, destroyed on close, not yet shown.
    virtual IPopupDialogView& NewPopupView() = 0;
    // A new user-prompt dialog, placed like a popup and already shown.
    virtual IUserPromptDialogView& NewUserPromptView() = 0;
    virtual bool NothingDisplayed() const = 0;
    // The top view's name, or the empty text.
    virtual std::string ActiveViewName() const = 0;
};

} // namespace Kestrix::Views
