#pragma once

namespace Kestrix::Views
{

// A view that can wait in the display queue without being shown first.
class IAbstractQueuedView
{
public:
    virtual ~IAbstractQueuedView() = default;

    // Enters the display queue; the view becomes active only once it is on top.
    virtual void QueueForDisplay() = 0;
    // Whether the view's own Hide destroys it.
    virtual bool DestroyOnClose() const = 0;
    virtual void SetDestroyOnClose(bool destroyOnClose) = 0;
    // Destroys the view's scene object.
    virtual void Destroy() = 0;
};

} // namespace Kestrix::Views
