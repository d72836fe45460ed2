#pragma once

#include "core/views/AbstractView.h"
#include "core/views/IAbstractQueuedView.h"

namespace Kestrix::Views
{

// A view that can wait in the display queue. With DestroyOnClose its own Hide also takes it
// out of the queue and destroys it: dialogs made per use work so.
class AbstractQueuedView : public AbstractView, public IAbstractQueuedView
{
public:
    void Hide() override;
    bool DestroyOnClose() const override { return destroyOnClose_; }
    void SetDestroyOnClose(bool destroyOnClose) override { destroyOnClose_ = destroyOnClose; }
    // Enters the queue without activating the view first and without a sound.
    void QueueForDisplay() override;
    void Destroy() override;

protected:
    AbstractQueuedView() = default;

private:
    bool destroyOnClose_ = false;
};

} // namespace Kestrix::Views
