/*
 * Finds the analytics name of an advert event: GetList maps the event kind to its list, and
 * GetEventName takes the first entry for the advert type or builds the default name.
 */
#include "monetisation/ads/AdEventNameOverride.h"

namespace Kestrix::Util::Ads::Mediation
{

std::string AdEventNameOverride::GetEventName(AdType type, EventType eventType) const
{
    // A missing list and a list without this type both fall through to the default name below.
    if (const List* list = GetList(eventType))
        for (const AdEventOverride& entry : *list)
            if (entry.type == type)
                return entry.event_name;
    return Engine::EnumToString(type) + "_" + Engine::EnumToString(eventType);
}

const AdEventNameOverride::List* AdEventNameOverride::GetList(EventType eventType) const
{
    // Stays null for a value that no case matches, such as 9.
    const std::optional<List>* list = nullptr;
    switch (eventType)
    {
    case EventType::Request:
        list = &Request;
        break;
    case EventType::Loaded:
        list = &Loaded;
        break;
    case EventType::Impression:
        list = &Impression;
        break;
    case EventType::Click:
        list = &Click;
        break;
    case EventType::LoadError:
        list = &LoadError;
        break;
    case EventType::ShowError:
        list = &ShowError;
        break;
    case EventType::Completed:
        list = &Completed;
        break;
    case EventType::Reward:
        list = &Reward;
        break;
    case EventType::Revenue:
        list = &Revenue;
        break;
    }
    // Points into this object's own list, so the result must not outlive it.
    return list != nullptr && list->has_value() ? &**list : nullptr;
}

} // namespace Kestrix::Util::Ads::Mediation
