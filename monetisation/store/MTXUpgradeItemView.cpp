/*
 * Adds the permanent upgrade's texts, upsell tag and trial button to the common row. SetContent
 * must run before Setup, which reads the content through SetupView; ConfigureTrial works
 * separately.
 */
#include "monetisation/store/MTXUpgradeItemView.h"

#include "board/purchases/ICatalogItem.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Zoravel::Views
{

std::string MTXUpgradeItemView::PriceText(const Kestrix::Store::ICatalogItem& item) const
{
    return "Permanent\n" + item.Price();
}

void MTXUpgradeItemView::SetupView(const Kestrix::Store::ICatalogItem& item)
{
    if (Title)
        Title->SetText(item.Title());
    if (Description)
        Description->SetText(content_.description);
    if (UpsellTag)
        UpsellTag->SetActive(content_.upsell);
}

void MTXUpgradeItemView::ConfigureTrial(const std::string& text, std::function<void()> onTrial)
{
    // Comes before the early returns, so a hidden button keeps no old action.
    trial_.Disconnect();
    if (!TrialButton)
        return;
    // A text without an action also hides the button.
    const bool show = !text.empty() && onTrial;
    TrialButton->gameObject().SetActive(show);
    if (!show)
        return;
    if (TrialButtonText)
        TrialButtonText->SetText(text);
    trial_ = TrialButton->onClick().Add([onTrial = std::move(onTrial)] { onTrial(); });
}

} // namespace Zoravel::Views
