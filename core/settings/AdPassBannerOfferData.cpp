/*
 * Refreshes the ad-pass banner offer's values from the settings' current text for them.
 */
#include "core/settings/AdPassBannerOfferData.h"

#include "core/settings/IServerSettings.h"

namespace Zoravel::Data
{

void AdPassBannerOfferData::Update(const Kestrix::Util::IServerSettings& settings)
{
    UpdateValues(settings.AdPassBannerOfferDetails());
}

} // namespace Zoravel::Data
