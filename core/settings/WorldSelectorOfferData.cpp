/*
 * Update passes the settings' current WorldSelectorOfferDetails to the inherited UpdateValues.
 */
#include "core/settings/WorldSelectorOfferData.h"

#include "core/settings/IServerSettings.h"

namespace Zoravel::Data
{

void WorldSelectorOfferData::Update(const Kestrix::Util::IServerSettings& settings)
{
    UpdateValues(settings.WorldSelectorOfferDetails());
}

} // namespace Zoravel::Data
