/*
 * Binds a shop row to one product: Setup fills the shared widgets, then hands over to the subclass
 * through SetupView. Unassigned widgets are skipped.
 */
#include "monetisation/store/MTXItemView.h"

#include "board/purchases/ICatalogItem.h"
#include "core/views/IconSprite.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Zoravel::Views
{

void MTXItemView::Setup(const Kestrix::Store::ICatalogItem& item, std::function<void()> buy)
{
    productId_ = item.PurchaseId();
    // Drops the previous product's action when a row is set up again.
    click_.Disconnect();
    // An empty buy would throw on the tap.
    if (BuyButton)
        click_ = BuyButton->onClick().Add([buy = std::move(buy)] { buy(); });
    if (Price)
        Price->SetText(PriceText(item));
    if (Icon)
        Icon->SetSprite(Kestrix::Views::IconSprite(item.Icon()));
    if (Badge)
        Badge->SetActive(item.Hot());
    SetupView(item);
}

std::string MTXItemView::PriceText(const Kestrix::Store::ICatalogItem& item) const
{
    return item.Price();
}

} // namespace Zoravel::Views
