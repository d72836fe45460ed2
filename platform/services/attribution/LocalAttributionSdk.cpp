/*
 * Records attribution calls as JSON lines in one file, in the order they are made. Start only sets
 * a flag and writes its own line; events are written whether or not it has run, each carrying the
 * flag's value at that moment.
 */
#include "platform/services/attribution/LocalAttributionSdk.h"

#include "platform/services/JsonLines.h"

#include <nlohmann/json.hpp>

namespace Services
{

LocalAttributionSdk::LocalAttributionSdk(std::filesystem::path dataFolder) : file_(dataFolder / FileName) {}

void LocalAttributionSdk::Start(const AttributionConfig& config)
{
    started_ = true;
    nlohmann::ordered_json line;
    line["start"] = Engine::EnumToString(config.environment);
    line["logLevel"] = Engine::EnumToString(config.logLevel);
    AppendJsonLine(file_, std::move(line));
}

void LocalAttributionSdk::TrackEvent(const AttributionEvent& event)
{
    nlohmann::ordered_json line;
    line["event"] = event.eventToken;
    line["started"] = started_;
    if (event.revenue)
    {
        line["revenue"] = event.revenue->amount;
        line["currency"] = event.revenue->currency;
    }
    // Revenue and transaction id are left out of the line when the event has none.
    if (!event.transactionId.empty())
        line["transactionId"] = event.transactionId;
    // Made an object up front so that no parameters gives {}; a repeated name keeps its last
    // value.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& [name, value] : event.callbackParameters)
        parameters[name] = value;
    line["callbackParameters"] = std::move(parameters);
    AppendJsonLine(file_, std::move(line));
}

} // namespace Services
