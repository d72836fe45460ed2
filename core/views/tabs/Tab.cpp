/*
 * Forwards a tab's request to show itself and its button's taps to its manager, and does nothing
 * while no manager is set.
 */
#include "core/views/tabs/Tab.h"

#include "core/views/tabs/TabManager.h"
#include "platform/ui/Button.h"

namespace Kestrix::Views
{

void Tab::ShowTabSelf()
{
    if (manager_ != nullptr)
        manager_->ShowTab(id_);
}

void Tab::Start()
{
    if (Button)
        click_ = Button->onClick().Add(
            [this]
            {
                // The id is read at the tap, so a tab given a new id by the pool reports that one.
                if (manager_ != nullptr)
                    manager_->HandleClick(id_);
            });
}

} // namespace Kestrix::Views
