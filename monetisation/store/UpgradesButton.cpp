/*
 * Start ties the scene button's click to ShowUpgrades, which turns the remote text into a filter
 * mode, applies it to the shop and then queues the shop.
 */
#include "monetisation/store/UpgradesButton.h"

#include "board/purchases/IPurchasesView.h"
#include "core/settings/IServerSettings.h"
#include "platform/ui/Button.h"

namespace Zoravel::UI
{

void UpgradesButton::Start()
{
    if (button)
        click_ = button->onClick().Add([this] { ShowUpgrades(); });
}

void UpgradesButton::ShowUpgrades()
{
    // A click before Construct has supplied the services does nothing.
    if (!services_)
        return;
    // A text that names no mode leaves the shop unfiltered, as UpgradesAndGems does.
    switch (Engine::EnumParse<FilterMode>(services_->remote.UpgradeStoreFilter()).value_or(FilterMode::UpgradesAndGems))
    {
    case FilterMode::UpgradesOnly:
        services_->shop.FilterUpgrades();
        break;
    case FilterMode::GemsOnly:
        services_->shop.FilterGems();
        break;
    case FilterMode::UpgradesAndGems:
        break;
    }
    services_->shop.QueueForDisplay();
}

} // namespace Zoravel::UI
