#pragma once

#include "platform/services/attribution/IAttributionSdk.h"

#include <optional>
#include <vector>

namespace Engine::Testing
{

// An attribution SDK that keeps its start and every tracked event.
class FakeAttributionSdk final : public Services::IAttributionSdk
{
public:
    void Start(const Services::AttributionConfig& config) override { starts.push_back(config); }
    void TrackEvent(const Services::AttributionEvent& event) override { events.push_back(event); }

    std::vector<Services::AttributionConfig> starts;
    std::vector<Services::AttributionEvent> events;
};

} // namespace Engine::Testing
