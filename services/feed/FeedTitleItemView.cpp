/*
 * Parses the colour text and applies it only when parsing succeeds and the template has a
 * background image.
 */
#include "services/feed/FeedTitleItemView.h"

#include "platform/engine/Color.h"
#include "platform/ui/Image.h"

namespace Zoravel::Views
{

void FeedTitleItemView::SetBackgroundColor(const std::string& colorString)
{
    const std::optional<Engine::Color> color = Engine::Color::FromHtml(colorString);
    if (color && titleBackground)
        titleBackground->SetColor(*color);
}

} // namespace Zoravel::Views
