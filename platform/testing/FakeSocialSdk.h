#pragma once

#include "platform/services/social/ISocialSdk.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Testing
{

// A social-network SDK under the test's control: starts end when the test says, successfully or
// not; the deferred app link is answered with what the test set; everything is recorded.
class FakeSocialSdk final : public Services::ISocialSdk
{
public:
    struct Call
    {
        std::string kind; // "appEvent" or "purchase"
        std::string name; // the event name or the currency
        std::optional<float> value;
        Services::SocialParameters parameters;
        bool operator==(const Call&) const = default;
    };

    std::string deferredAppLink;
    int initCalls = 0;
    int activations = 0;
    int appLinkRequests = 0;
    std::vector<Call> calls;

    void Init(std::function<void()> onInitComplete) override
    {
        ++initCalls;
        pendingInits_.push_back(std::move(onInitComplete));
    }
    // Ends the starts under way.
    void CompleteInit(bool success)
    {
        initialized_ = initialized_ || success;
        auto pending = std::move(pendingInits_);
        pendingInits_.clear();
        for (auto& callback : pending)
            callback();
    }
    bool IsInitialized() const override { return initialized_; }
    void ActivateApp() override { ++activations; }
    void FetchDeferredAppLink(std::function<void(const Services::AppLinkResult&)> callback) override
    {
        ++appLinkRequests;
        callback(Services::AppLinkResult{deferredAppLink, ""});
    }
    void LogAppEvent(std::string_view eventName, std::optional<float> valueToSum,
                     const Services::SocialParameters& parameters) override
    {
        calls.push_back({"appEvent", std::string(eventName), valueToSum, parameters});
    }
    void LogPurchase(float amount, std::string_view currency,
                     const Services::SocialParameters& parameters) override
    {
        calls.push_back({"purchase", std::string(currency), amount, parameters});
    }

private:
    bool initialized_ = false;
    std::vector<std::function<void()>> pendingInits_;
};

} // namespace Engine::Testing
