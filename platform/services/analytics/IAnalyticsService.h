#pragma once

#include "platform/async/Task.h"
#include "platform/runtime/Enum.h"

#include <span>
#include <string>
#include <string_view>

namespace Services
{

// Whether the analytics platform can run on this device.
enum class DependencyStatus
{
    Available,
    UnavailableDisabled,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableOther,
};
KX_ENUM(DependencyStatus, "", Available, UnavailableDisabled, UnavailableMissing, UnavailablePermission,
        UnavailableOther)

struct AnalyticsParameter
{
    std::string name;
    std::string value;
    bool operator==(const AnalyticsParameter&) const = default;
};

// The hosted analytics service.
class IAnalyticsService
{
public:
    // The service's standard event names.
    static constexpr std::string_view EventViewItemList = "view_item_list";
    static constexpr std::string_view EventBeginCheckout = "begin_checkout";

    virtual ~IAnalyticsService() = default;

    // Checks the platform's dependencies and repairs what it can.
    virtual Async::Task<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
    // Checks without repairing.
    virtual DependencyStatus CheckDependencies() = 0;
    // The id of this app installation, kept across runs.
    virtual Async::Task<std::string> GetAnalyticsInstanceIdAsync() = 0;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
};

} // namespace Services
