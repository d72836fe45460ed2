/*
 * Keeps a counter's value and copies it to the label, if any.
 */
#include "services/referrals/CounterElement.h"

#include "platform/ui/Text.h"

namespace Zoravel::Views
{

void CounterElement::SetValue(std::string value)
{
    value_ = std::move(value);
    if (text)
        text->SetText(value_);
}

} // namespace Zoravel::Views
