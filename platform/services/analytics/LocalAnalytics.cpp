/*
 * Keeps a local run's analytics in two files of one folder. Events and user properties take the
 * same path: each is built as an ordered JSON object and handed to AppendJsonLine for the events
 * file. The instance id has its own file, read again on each request. Only the repairing check
 * makes the folder here, so in a new folder it must run before the id is asked for, or that task
 * faults.
 */
#include "platform/services/analytics/LocalAnalytics.h"

#include "platform/runtime/Guid.h"
#include "platform/services/JsonLines.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace Services
{
namespace
{

// A file that is missing or cannot be opened gives an empty text, which the id request takes as no
// id yet.
std::string ReadTrimmed(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string value = text.str();
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r' || value.back() == ' '))
        value.pop_back();
    return value;
}

} // namespace

LocalAnalytics::LocalAnalytics(std::filesystem::path dataFolder) : folder_(std::move(dataFolder)) {}

Async::Task<DependencyStatus> LocalAnalytics::CheckAndFixDependenciesAsync()
{
    std::error_code error;
    // The error is dropped because the check that follows reports a folder that could not be made.
    std::filesystem::create_directories(folder_, error);
    return Async::FromResult(CheckDependencies());
}

DependencyStatus LocalAnalytics::CheckDependencies()
{
    std::error_code error;
    if (!std::filesystem::is_directory(folder_, error))
        return DependencyStatus::UnavailableMissing;
    // Opening for append tests write access without cutting the events already there; it makes an
    // empty file when there is none.
    std::ofstream probe(eventsFile(), std::ios::binary | std::ios::app);
    return probe ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
}

Async::Task<std::string> LocalAnalytics::GetAnalyticsInstanceIdAsync()
{
    const auto file = folder_ / InstanceIdFileName;
    std::string id = ReadTrimmed(file);
    if (id.empty())
    {
        id = Engine::Guid::NewGuid().ToString("N");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << id << '\n';
        if (!out)
            throw std::runtime_error("Cannot keep the analytics instance id in " + file.string());
    }
    co_return id;
}

void LocalAnalytics::LogEvent(std::string_view name)
{
    LogEvent(name, {});
}

void LocalAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters)
{
    nlohmann::ordered_json line;
    line["event"] = std::string(name);
    // Made an array from the start, so that an event without parameters gives [] and not null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const AnalyticsParameter& parameter : parameters)
        list.push_back({parameter.name, parameter.value});
    line["parameters"] = std::move(list);
    AppendJsonLine(eventsFile(), std::move(line));
}

void LocalAnalytics::SetUserProperty(std::string_view name, std::string_view value)
{
    nlohmann::ordered_json line;
    line["userProperty"] = std::string(name);
    line["value"] = std::string(value);
    AppendJsonLine(eventsFile(), std::move(line));
}

} // namespace Services
