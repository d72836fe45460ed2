/*
 * Writes heading and date as one rich-text string, the date zero-padded by hand: 7 March 2024
 * gives 03/07/2024. Without a text component it does nothing.
 */
#include "services/feed/FeedHeaderItemView.h"

#include "platform/runtime/Format.h"
#include "platform/ui/Text.h"

namespace Zoravel::Views
{

void FeedHeaderItemView::SetHeaderContent(const std::string& header, Engine::DateTime date)
{
    if (!headerText)
        return;
    // The invariant culture's "d" pattern: MM/dd/yyyy.
    headerText->SetText(Engine::Format("{0} <color=#888888ff>- {1:D2}/{2:D2}/{3:D4}</color>", header, date.Month(),
                                       date.Day(), date.Year()));
}

} // namespace Zoravel::Views
