#pragma once

#include "core/data/DynamicLinkData.h"
#include "core/save/record/ISaveData.h"
#include "platform/json/Describe.h"

#include <string_view>
#include <vector>

namespace Kestrix::SaveData
{

// The device-level settings: the privacy agreement as the outside services see it, whether
// anything was ever bought, and the deep links received. "Kestrix.SaveData.CoreSettings0.json".
class CoreSettings final : public ::Kestrix::SaveData::Record::ISaveData<CoreSettings>
{
public:
    bool AgreedToPrivacyPolicy = false;
    bool HasPurchasedAnyItem = false;
    std::vector<DynamicLinks::DynamicLinkData> ReceivedLinks; // oldest first

    CoreSettings();

    // Stores a received link, or sets a stored one with the same text back to New. Always true;
    // the caller forces a save.
    bool AddLink(std::string_view link);

    bool operator==(const CoreSettings&) const = default;
};
KX_JSON_RECORD(CoreSettings, "Kestrix.SaveData.CoreSettings", LastSaveTime, Version, AgreedToPrivacyPolicy,
               HasPurchasedAnyItem, ReceivedLinks)

} // namespace Kestrix::SaveData
