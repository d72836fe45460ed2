#pragma once

#include "core/util/ads/AdType.h"
#include "platform/json/Describe.h"
#include "platform/runtime/Enum.h"

#include <optional>
#include <string>
#include <vector>

namespace Kestrix::Util::Ads::Mediation
{

// The analytics names of the ad units' events, replaceable per advert type by the data asset
// "Data/Ads/AdEventNameOverride"; a name it does not list is the advert type and the event kind
// joined by an underscore ("Rewarded_LoadError"). The units resolve their names once, when made.
class AdEventNameOverride
{
public:
    enum class EventType
    {
        Request = 0,
        Loaded = 1,
        Impression = 2,
        Click = 3,
        LoadError = 4,
        ShowError = 5,
        Completed = 6,
        Reward = 7,
        Revenue = 8,
    };
    KX_NESTED_ENUM(EventType, "Kestrix.Util.Ads.Mediation.AdEventNameOverride+EventType", Request, Loaded,
                   Impression, Click, LoadError, ShowError, Completed, Reward, Revenue)

    struct AdEventOverride
    {
        AdType type = AdType::Banner;
        std::string event_name;
        bool operator==(const AdEventOverride&) const = default;
    };
    using List = std::vector<AdEventOverride>;

    // One list per event kind; a list may be empty or missing.
    std::optional<List> Request;
    std::optional<List> Loaded;
    std::optional<List> Impression;
    std::optional<List> Click;
    std::optional<List> LoadError;
    std::optional<List> ShowError;
    std::optional<List> Completed;
    std::optional<List> Reward;
    std::optional<List> Revenue;

    // The first entry of the kind's list for the type gives the name, unchanged even when empty.
    std::string GetEventName(AdType type, EventType eventType) const;
    // None for a missing list or a value outside the enumeration.
    const List* GetList(EventType eventType) const;
};

KX_JSON_RECORD(AdEventNameOverride::AdEventOverride, "", type, event_name)
KX_JSON_RECORD(AdEventNameOverride, "", Request, Loaded, Impression, Click, LoadError, ShowError, Completed,
               Reward, Revenue)

} // namespace Kestrix::Util::Ads::Mediation
