#pragma once

#include "core/analytics/DesignEvent.h"
#include "core/util/initialization/IInitializableService.h"
#include "platform/runtime/Guid.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kestrix::Analytics
{

// Text parameters of an event, in the order given.
using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

// The front through which every feature reports to the analytics service. Events sent before
// the service is ready are queued and go out, in order, once it is; parameter names are cut to
// 40 characters and values to 100, and the global parameters follow every event's own, uncut.
// User properties set before readiness are dropped.
class IAnalyticsProvider : public Util::Initialization::IInitializableService
{
public:
    // "generic_event" with the one parameter, without the global parameters.
    virtual void SendGenericEvent(const std::string& param, const std::string& value) = 0;
    virtual void LogEvent(const std::string& eventName, const AnalyticsParameters& inputParameters) = 0;
    // The design event's name with "value" = "1", the number, or the decimal number.
    virtual void SendDesignEvent(DesignEvent eventName) = 0;
    virtual void SendDesignEvent(DesignEvent eventName, std::int32_t value) = 0;
    virtual void SendDesignEvent(DesignEvent eventName, float value) = 0;
    virtual void SendBusinessEvent(const std::string& currency, std::int32_t amountInCents,
                                   const std::string& itemType, const std::string& itemId,
                                   const std::string& cartType) = 0;
    // The service's standard events for viewing an item list and beginning a checkout.
    virtual void SendViewItemListEvent() = 0;
    virtual void SendBeginCheckoutEvent() = 0;
    // "progress_" + world + "_" + level.
    virtual void SendProgressionEvent(std::string_view world, std::int32_t level) = 0;
    virtual void SendProgressionEvent(std::string_view world, std::int32_t level,
                                      const AnalyticsParameters& inputParameters) = 0;
    // "tutorial_step" + the step.
    virtual void SendTutorialEvent(std::int32_t tutorialStep) = 0;
    // The quick start of the fatal-error path: a dependency check and nothing else.
    virtual void InitSynchronous() = 0;
    // Sets or replaces a parameter appended to every later event.
    virtual void SetGlobalParameter(const std::string& key, const std::string& value) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    // "Error" events.
    virtual void SendErrorEvent(const std::string& reason, const std::string& message) = 0;
    virtual void SendErrorEvent(const AnalyticsParameters& parameters) = 0;
    virtual void SendExceptionEvent(const std::string& source, const std::exception& exception) = 0;
    virtual void SetCurrentScreen(const std::string& name) = 0;

    virtual bool IsReady() const = 0;
    // The analytics instance id; empty until the start.
    virtual Engine::Guid InstanceId() const = 0;
    // InstanceId as 32 lower-case hexadecimal digits.
    virtual std::string UserId() const = 0;
    // Empty when there is none.
    virtual std::string AdvertisingId() const = 0;
    // The device's unique identifier; empty until the start.
    virtual std::string DeviceId() const = 0;
};

} // namespace Kestrix::Analytics
