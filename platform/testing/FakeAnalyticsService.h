/*
 * Provides two doubles for analytics code: a service that answers from public fields, and an
 * advertising identifier whose callbacks wait for the test. Each keeps its waiting requests in a
 * list, and one release answers the whole list. A held dependency check takes the status at its
 * release, not the one at the time of the request.
 */
#pragma once

#include "platform/async/TaskCompletionSource.h"
#include "platform/services/analytics/IAdvertisingIdentifier.h"
#include "platform/services/analytics/IAnalyticsService.h"

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Testing
{

// An analytics service under the test's control: the dependency status and the instance id
// text are set by the test (the repairing check may be held until released); events and user
// properties are recorded in order.
class FakeAnalyticsService final : public Services::IAnalyticsService
{
public:
    struct Event
    {
        std::string name;
        std::optional<std::vector<Services::AnalyticsParameter>> parameters; // none: sent without
        // An event sent with an empty parameter list is not equal to one sent without parameters,
        // since the optional holds a value in the first case only.
        bool operator==(const Event&) const = default;
        // GoogleTest finds this by argument-dependent lookup and uses it to show events when a
        // comparison fails.
        friend void PrintTo(const Event& event, std::ostream* out)
        {
            *out << event.name;
            if (event.parameters)
                for (const auto& p : *event.parameters)
                    *out << " [" << p.name << "=" << p.value << "]";
        }
    };

    Services::DependencyStatus status = Services::DependencyStatus::Available;
    bool holdDependencyCheck = false;
    std::string instanceIdText = "0123456789abcdef0123456789abcdef";
    bool failInstanceId = false;
    int fixChecks = 0;
    int plainChecks = 0;
    std::vector<Event> events;
    std::vector<std::pair<std::string, std::string>> userProperties;

    Async::Task<Services::DependencyStatus> CheckAndFixDependenciesAsync() override
    {
        ++fixChecks;
        // The held list gets a copy while the returned task comes from this object, so the code
        // relies on copies sharing one result.
        Async::TaskCompletionSource<Services::DependencyStatus> check;
        if (holdDependencyCheck)
            heldChecks_.push_back(check);
        else
            check.SetResult(status);
        return check.task();
    }
    // Answers the held repairing checks with the current status.
    void CompleteDependencyChecks()
    {
        // Moved out first, so that a check started while these are answered joins the emptied list
        // and does not disturb the loop.
        auto held = std::move(heldChecks_);
        heldChecks_.clear();
        for (auto& check : held)
            check.SetResult(status);
    }
    Services::DependencyStatus CheckDependencies() override
    {
        // Answers at once even while holdDependencyCheck is set; the two counters tell which kind
        // of check was asked for.
        ++plainChecks;
        return status;
    }
    Async::Task<std::string> GetAnalyticsInstanceIdAsync() override
    {
        // The task is already finished when returned, and a failure travels in it instead of being
        // thrown by the call.
        Async::TaskCompletionSource<std::string> id;
        if (failInstanceId)
            id.SetException(std::make_exception_ptr(std::runtime_error("instance id unavailable")));
        else
            id.SetResult(instanceIdText);
        return id.task();
    }
    void LogEvent(std::string_view name) override { events.push_back({std::string(name), std::nullopt}); }
    void LogEvent(std::string_view name, std::span<const Services::AnalyticsParameter> parameters) override
    {
        // A span only borrows the caller's array, so its elements are copied for later inspection.
        events.push_back({std::string(name), std::vector(parameters.begin(), parameters.end())});
    }
    void SetUserProperty(std::string_view name, std::string_view value) override
    {
        // Setting the same property twice leaves two entries, so a test can see repeats.
        userProperties.emplace_back(name, value);
    }

private:
    std::vector<Async::TaskCompletionSource<Services::DependencyStatus>> heldChecks_;
};

// An advertising identifier whose answer the test gives, or never gives.
class FakeAdvertisingIdentifier final : public Services::IAdvertisingIdentifier
{
public:
    bool refuse = false;
    int requests = 0;

    bool RequestAdvertisingIdentifier(Callback callback) override
    {
        ++requests;
        // A refused request is counted, but its callback is dropped and never called.
        if (refuse)
            return false;
        callbacks_.push_back(std::move(callback));
        return true;
    }
    void Answer(const std::string& advertisingId)
    {
        // Each callback is answered once; a request made from inside a callback waits for the next
        // Answer.
        auto callbacks = std::move(callbacks_);
        callbacks_.clear();
        for (auto& callback : callbacks)
            callback(advertisingId, true, "");
    }

private:
    std::vector<Callback> callbacks_;
};

} // namespace Engine::Testing
