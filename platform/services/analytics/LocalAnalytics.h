#pragma once

#include "platform/services/analytics/IAnalyticsService.h"

#include <filesystem>
#include <string>

namespace Services
{

// The analytics service of a local run, in a data folder: the instance id is made once and kept
// in "analytics-instance-id"; every event and user property is appended as one JSON line, with
// its UTC time, to "analytics.jsonl":
//   {"time":"...Z","event":"name","parameters":[["name","value"],...]}
//   {"time":"...Z","userProperty":"name","value":"value"}
// The dependencies are available while the folder can be written; the repairing check makes
// the folder first.
class LocalAnalytics final : public IAnalyticsService
{
public:
    static constexpr const char* EventsFileName = "analytics.jsonl";
    static constexpr const char* InstanceIdFileName = "analytics-instance-id";

    explicit LocalAnalytics(std::filesystem::path dataFolder);

    Async::Task<DependencyStatus> CheckAndFixDependenciesAsync() override;
    DependencyStatus CheckDependencies() override;
    Async::Task<std::string> GetAnalyticsInstanceIdAsync() override;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;

    std::filesystem::path eventsFile() const { return folder_ / EventsFileName; }

private:
    std::filesystem::path folder_;
};

} // namespace Services
