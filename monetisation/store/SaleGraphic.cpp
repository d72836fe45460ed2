#include "monetisation/store/SaleGraphic.h"

#include "core/settings/IServerSettings.h"
#include "platform/engine/GameObject.h"

namespace Zoravel::Views
{

void SaleGraphic::OnEnable()
{
    // Only the first enabling subscribes; hiding the object must not end the listening.
    if (!services_ || settingsUpdated_.Connected())
        return;
    settingsUpdated_ =
        services_->remote.OnSettingsUpdated().Add([this](Kestrix::Util::IServerSettings&) { Refresh(); });
    Refresh();
}

void SaleGraphic::Refresh()
{
    gameObject().SetActive(services_->remote.SaleEnabled());
}

} // namespace Zoravel::Views
