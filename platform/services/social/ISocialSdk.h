#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Services
{

using SocialParameters = std::map<std::string, std::string>;

// The answer to a deferred app link request: the link the player followed before installing,
// or an empty target when there is none.
struct AppLinkResult
{
    std::string targetUrl;
    std::string error;
};

// The social-network SDK. Its callbacks come on the main thread.
class ISocialSdk
{
public:
    virtual ~ISocialSdk() = default;

    // Starts the SDK; the callback runs when the start has ended, successfully or not.
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual bool IsInitialized() const = 0;
    // Reports that the app was opened.
    virtual void ActivateApp() = 0;
    virtual void FetchDeferredAppLink(std::function<void(const AppLinkResult&)> callback) = 0;
    virtual void LogAppEvent(std::string_view eventName, std::optional<float> valueToSum,
                             const SocialParameters& parameters) = 0;
    virtual void LogPurchase(float amount, std::string_view currency, const SocialParameters& parameters) = 0;
};

} // namespace Services
