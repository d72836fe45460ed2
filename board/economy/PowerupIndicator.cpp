/*
 * Writes a power-up's remaining time into its scene label through the injected number formatter;
 * while the label is unset or Construct has not yet run, an update is dropped silently.
 */
#include "board/economy/PowerupIndicator.h"

#include "core/util/formatting/NumberFormatter.h"
#include "platform/di/Container.h"
#include "platform/ui/Text.h"

namespace Zoravel::UI
{

void PowerupIndicator::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void PowerupIndicator::SetTimeRemaining(Engine::TimeSpan timeRemaining)
{
    if (Engine::UI::Text* label = TimeRemaining.Get(); label != nullptr && services_)
        label->SetText(services_->numberFormatter.FormatDuration(timeRemaining));
}

} // namespace Zoravel::UI
