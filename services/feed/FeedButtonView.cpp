/*
 * Wires the button's click to a normal-priority opening of the feed screen; without a button or
 * before Construct has run, nothing happens.
 */
#include "services/feed/FeedButtonView.h"

#include "platform/ui/Button.h"
#include "services/feed/FeedView.h"

namespace Zoravel::Views
{

void FeedButtonView::Start()
{
    if (!button)
        if (auto* own = GetComponent<Engine::UI::Button>())
            button = *own;
    if (button)
        click_ = button->onClick().Add([this] { OnClick(); });
}

void FeedButtonView::OnClick()
{
    if (services_)
        services_->feedView.QueueForDisplay();
}

} // namespace Zoravel::Views
