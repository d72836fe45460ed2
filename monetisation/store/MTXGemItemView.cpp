/*
 * Fills a gem pack's cell from the count given to SetGems, which must come before Setup, and from
 * the item's banner text.
 */
#include "monetisation/store/MTXGemItemView.h"

#include "board/purchases/ICatalogItem.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace Zoravel::Views
{

void MTXGemItemView::SetupView(const Kestrix::Store::ICatalogItem& item)
{
    if (GemAmount)
        GemAmount->SetText(std::to_string(gems_));
    // An empty text hides the banner.
    const bool banner = !item.ItemBannerText().empty();
    if (Banner)
        Banner->SetActive(banner);
    if (banner && BannerText)
        BannerText->SetText(item.ItemBannerText());
}

} // namespace Zoravel::Views
