/*
 * Adds to the basic view a way into the display queue without activation, and an optional end of
 * life on Hide.
 */
#include "core/views/AbstractQueuedView.h"

#include "core/views/IViewDisplayManager.h"
#include "platform/di/TypeName.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/runtime/Format.h"

#include <typeinfo>

namespace Kestrix::Views
{

void AbstractQueuedView::Hide()
{
    AbstractView::Hide();
    if (!destroyOnClose_)
        return;
    // Removed before it is destroyed, so that the queue keeps no reference to a dead view.
    if (viewServices())
        viewServices()->viewDisplayManager.Remove(*this);
    Destroy();
}

void AbstractQueuedView::QueueForDisplay()
{
    // typeid of the object itself logs the derived view's type.
    Engine::Debug::Log(Engine::Format("QueueForDisplay {0}", Di::TypeName(typeid(*this))));
    if (viewServices())
        viewServices()->viewDisplayManager.Show(*this);
}

void AbstractQueuedView::Destroy()
{
    runtime().Destroy(gameObject());
}

} // namespace Kestrix::Views
