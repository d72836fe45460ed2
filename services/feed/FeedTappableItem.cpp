/*
 * Stores the link and hooks the tap; an empty link disables the button, and the handler checks
 * link and services again when tapped.
 */
#include "services/feed/FeedTappableItem.h"

#include "platform/engine/Application.h"
#include "platform/ui/Button.h"

namespace Zoravel::Views
{

void FeedTappableItem::SetTapUrl(const std::string& url)
{
    tapUrl_ = url;
    if (!tapButton)
        return;
    tapButton->SetInteractable(!url.empty());
    click_ = tapButton->onClick().Add(
        [this]
        {
            if (!tapUrl_.empty() && services_)
                services_->application.OpenURL(tapUrl_);
        });
}

} // namespace Zoravel::Views
