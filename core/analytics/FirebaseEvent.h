#pragma once

#include "platform/services/analytics/IAnalyticsService.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Kestrix::Analytics
{

// An event held until the analytics service is ready, with the parameters built when it was
// sent (so it carries the global parameters of that moment).
class FirebaseEvent
{
public:
    FirebaseEvent(std::string eventName, std::optional<std::vector<Services::AnalyticsParameter>> parameters)
        : eventName_(std::move(eventName)), parameters_(std::move(parameters))
    {
    }

    const std::string& EventName() const { return eventName_; }
    // None: the event is sent without parameters.
    const std::optional<std::vector<Services::AnalyticsParameter>>& Parameters() const { return parameters_; }

private:
    std::string eventName_;
    std::optional<std::vector<Services::AnalyticsParameter>> parameters_;
};

} // namespace Kestrix::Analytics
