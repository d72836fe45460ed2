#pragma once

#include <map>
#include <string>

namespace Kestrix::Analytics
{

// The front through which every feature reports to the analytics service. Only what the save
// layer needs so far; the analytics feature completes the interface.
class IAnalyticsProvider
{
public:
    virtual ~IAnalyticsProvider() = default;

    // An event with the given name and text parameters.
    virtual void LogEvent(const std::string& eventName,
                          const std::map<std::string, std::string>& inputParameters) = 0;
};

} // namespace Kestrix::Analytics
