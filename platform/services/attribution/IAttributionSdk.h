#pragma once

#include "platform/runtime/Enum.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Services
{

enum class AttributionEnvironment
{
    Sandbox,
    Production,
};
KX_ENUM(AttributionEnvironment, "", Sandbox, Production)

enum class AttributionLogLevel
{
    Verbose,
    Debug,
    Info,
    Warn,
    Error,
    Assert,
    Suppress,
};
KX_ENUM(AttributionLogLevel, "", Verbose, Debug, Info, Warn, Error, Assert, Suppress)

struct AttributionConfig
{
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    bool allowSuppressLogLevel = false;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
};

struct AttributionRevenue
{
    double amount = 0.0;
    std::string currency;
    bool operator==(const AttributionRevenue&) const = default;
};

// One event of the attribution service, named by the token the service issued for it.
struct AttributionEvent
{
    std::string eventToken;
    std::optional<AttributionRevenue> revenue;
    std::string transactionId;
    std::vector<std::pair<std::string, std::string>> callbackParameters;
    bool operator==(const AttributionEvent&) const = default;
};

// The mobile attribution SDK. Events tracked before Start are kept by the SDK itself.
class IAttributionSdk
{
public:
    virtual ~IAttributionSdk() = default;

    virtual void Start(const AttributionConfig& config) = 0;
    virtual void TrackEvent(const AttributionEvent& event) = 0;
};

} // namespace Services
