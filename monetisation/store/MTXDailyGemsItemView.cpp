/*
 * Fills a daily delivery's row from the amounts given to SetGems, which must be called before
 * Setup because the base class runs SetupView from there.
 */
#include "monetisation/store/MTXDailyGemsItemView.h"

#include "board/purchases/ICatalogItem.h"
#include "platform/ui/Text.h"

namespace Zoravel::Views
{

void MTXDailyGemsItemView::SetupView(const Kestrix::Store::ICatalogItem& item)
{
    if (InstantGemAmount)
        InstantGemAmount->SetText(std::to_string(instant_));
    if (DailyGemAmount)
        DailyGemAmount->SetText(std::to_string(daily_));
    // Instant 100, daily 20 and 30 days show 700.
    if (TotalGems)
        TotalGems->SetText(std::to_string(instant_ + daily_ * days_));
    if (Title)
        Title->SetText(item.Title());
    if (Description)
        Description->SetText(item.Description());
}

} // namespace Zoravel::Views
