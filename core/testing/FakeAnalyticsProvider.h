/*
 * Calls to this analytics front end up in public lists and counters that a test reads afterwards,
 * while the state it reports back comes from public fields that the test sets beforehand. The
 * event methods build a name and parameters and append to one shared list, so the order across
 * different kinds of event is kept. User properties, global parameters and screens have lists of
 * their own. Nothing is cleared between calls.
 */
#pragma once

#include "core/analytics/IAnalyticsProvider.h"
#include "platform/runtime/Enum.h"
#include "platform/runtime/Invariant.h"

#include <string>
#include <utility>
#include <vector>

namespace Kestrix::Analytics
{

// An analytics front for tests: it records what it is asked, in order, and is ready when told.
// Events are recorded by name with their own parameters (no cuts, no global parameters).
class FakeAnalyticsProvider final : public IAnalyticsProvider
{
public:
    struct Event
    {
        std::string name;
        AnalyticsParameters parameters;
        // Memberwise equality lets a test compare a recorded event with an expected one in a
        // single check.
        bool operator==(const Event&) const = default;
    };

    // Changed by the test alone: Init and InitSynchronous count their calls but leave this false.
    bool ready = false;
    int initCalls = 0;
    int initSynchronousCalls = 0;
    Engine::Guid instanceId;
    std::string advertisingId;
    std::string deviceId;
    std::vector<Event> events;
    std::vector<std::pair<std::string, std::string>> userProperties;
    std::vector<std::pair<std::string, std::string>> globalParameters;
    std::vector<std::string> screens;

    void Init() override { ++initCalls; }
    void InitSynchronous() override { ++initSynchronousCalls; }
    void SendGenericEvent(const std::string& param, const std::string& value) override
    {
        // The parameter's name becomes the key, under the fixed event name "generic_event".
        events.push_back({"generic_event", {{param, value}}});
    }
    void LogEvent(const std::string& eventName, const AnalyticsParameters& inputParameters) override
    {
        events.push_back({eventName, inputParameters});
    }
    // Without a value the event is recorded with "1", so it looks the same as one sent with the
    // integer 1.
    void SendDesignEvent(DesignEvent eventName) override { Design(eventName, "1"); }
    void SendDesignEvent(DesignEvent eventName, std::int32_t value) override
    {
        Design(eventName, Engine::Invariant::ToString(value));
    }
    void SendDesignEvent(DesignEvent eventName, float value) override
    {
        Design(eventName, Engine::Invariant::ToString(value));
    }
    // Business events leave no trace: a test that counts events will not see them.
    void SendBusinessEvent(const std::string&, std::int32_t, const std::string&, const std::string&,
                           const std::string&) override
    {
    }
    void SendViewItemListEvent() override { events.push_back({"view_item_list", {{"value", "1"}}}); }
    void SendBeginCheckoutEvent() override { events.push_back({"begin_checkout", {{"value", "1"}}}); }
    void SendProgressionEvent(std::string_view world, std::int32_t level) override
    {
        // Goes through the overload below, so both forms build the event name in the same way.
        SendProgressionEvent(world, level, {{"value", "1"}});
    }
    void SendProgressionEvent(std::string_view world, std::int32_t level,
                              const AnalyticsParameters& inputParameters) override
    {
        // World "World2" and level 3 give "progress_World2_3".
        events.push_back(
            {"progress_" + std::string(world) + "_" + Engine::Invariant::ToString(level), inputParameters});
    }
    void SendTutorialEvent(std::int32_t tutorialStep) override
    {
        // Step 4 gives "tutorial_step4", with no underscore before the number.
        events.push_back({"tutorial_step" + Engine::Invariant::ToString(tutorialStep), {{"value", "1"}}});
    }
    void SetGlobalParameter(const std::string& key, const std::string& value) override
    {
        // Appended, not replaced: setting a key twice leaves both entries, in call order.
        globalParameters.emplace_back(key, value);
    }
    void SetUserProperty(const std::string& name, const std::string& value) override
    {
        userProperties.emplace_back(name, value);
    }
    void SendErrorEvent(const std::string& reason, const std::string& message) override
    {
        // The error and exception methods share the name "Error"; a test tells them apart by their
        // parameters.
        events.push_back({"Error", {{"reason", reason}, {"message", message}}});
    }
    void SendErrorEvent(const AnalyticsParameters& parameters) override
    {
        events.push_back({"Error", parameters});
    }
    void SendExceptionEvent(const std::string& source, const std::exception& exception) override
    {
        // The source is stored under "reason", so an exception is recorded just like an error with
        // the same two texts.
        events.push_back({"Error", {{"reason", source}, {"message", exception.what()}}});
    }
    void SetCurrentScreen(const std::string& name) override { screens.push_back(name); }

    bool IsReady() const override { return ready; }
    Engine::Guid InstanceId() const override { return instanceId; }
    // Derived from instanceId, so a test that sets that field changes both identifiers together.
    std::string UserId() const override { return instanceId.ToString("N"); }
    std::string AdvertisingId() const override { return advertisingId; }
    std::string DeviceId() const override { return deviceId; }

private:
    // The design event overloads meet here with their value already turned into text; the
    // enumerator's own name becomes the event name.
    void Design(DesignEvent eventName, std::string value)
    {
        events.push_back({Engine::EnumToString(eventName), {{"value", std::move(value)}}});
    }
};

} // namespace Kestrix::Analytics
