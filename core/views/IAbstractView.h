#pragma once

#include "platform/engine/Event.h"

#include <string>

namespace Kestrix::Views
{

// Every screen and dialog: shown and hidden through the display queue, which keeps only the
// highest-priority wanted view on screen.
class IAbstractView
{
public:
    virtual ~IAbstractView() = default;

    // Brings the view forward through the display queue.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // While the view is on top, the overlay shows the promotion panel, else (when this is
    // false) maybe the ad-pass banner.
    virtual bool SupportsPromo() const = 0;
    virtual bool SupportsBanner() const = 0;
    // Activates or deactivates the view's scene object; nothing without one.
    virtual void SetActive(bool active) = 0;
    // Takes the view out of the display queue.
    virtual void Close() = 0;
    virtual int Priority() const = 0;
    // The name of the view's scene object ("pnlPopupDialog(Clone)" for a template instance).
    virtual std::string ViewName() const = 0;
    // Raised once per activation, in the first frame in which the view is on screen.
    virtual Engine::Sink<> OnVisible() = 0;
};

} // namespace Kestrix::Views
