/*
 * Fills one pack cell as it is created, moving the title into its text and turning the icon into a
 * sprite.
 */
#include "monetisation/packs/StarterPackItemView.h"

#include "core/views/IconSprite.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Kestrix::Views
{

void StarterPackItemView::Construct(Packs::PackCell cell)
{
    if (Title)
        Title->SetText(std::move(cell.title));
    if (ItemIcon)
        ItemIcon->SetSprite(IconSprite(cell.icon));
}

} // namespace Kestrix::Views
