/*
 * Stands in for the social SDK by answering callbacks inside the call itself and writing what it
 * is told to a file. The activation, events and purchases each become one JSON object handed to
 * AppendJsonLine. Starting only sets a flag; logging does not depend on it.
 */
#include "platform/services/social/LocalSocialSdk.h"

#include "platform/runtime/Invariant.h"
#include "platform/services/JsonLines.h"

namespace Services
{
namespace
{

nlohmann::ordered_json ParametersJson(const SocialParameters& parameters)
{
    // Starts from an explicit object so that no parameters are written as {} and not as null.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [name, value] : parameters)
        json[name] = value;
    return json;
}

// The float's shortest text read back as a double, so 4.99f is written as 4.99.
double Decimal(float value)
{
    // Widening the float directly would expose its binary rounding: 0.1f would become
    // 0.10000000149011612.
    return Engine::Invariant::ParseDouble(Engine::Invariant::ToString(value));
}

} // namespace

LocalSocialSdk::LocalSocialSdk(std::filesystem::path dataFolder, std::string deferredAppLink)
    : file_(dataFolder / FileName), deferredAppLink_(std::move(deferredAppLink))
{
}

void LocalSocialSdk::Init(std::function<void()> onInitComplete)
{
    // Set before the callback runs, so a callback that asks IsInitialized already gets true.
    initialized_ = true;
    if (onInitComplete)
        onInitComplete();
}

void LocalSocialSdk::ActivateApp()
{
    AppendJsonLine(file_, {{"activateApp", true}});
}

void LocalSocialSdk::FetchDeferredAppLink(std::function<void(const AppLinkResult&)> callback)
{
    if (callback)
        callback(AppLinkResult{deferredAppLink_, ""});
}

void LocalSocialSdk::LogAppEvent(std::string_view eventName, std::optional<float> valueToSum,
                                 const SocialParameters& parameters)
{
    nlohmann::ordered_json line;
    line["appEvent"] = std::string(eventName);
    // The key is left out when no value was given, which keeps a missing value distinct from a
    // value of 0.
    if (valueToSum)
        line["valueToSum"] = Decimal(*valueToSum);
    line["parameters"] = ParametersJson(parameters);
    AppendJsonLine(file_, std::move(line));
}

void LocalSocialSdk::LogPurchase(float amount, std::string_view currency, const SocialParameters& parameters)
{
    nlohmann::ordered_json line;
    line["purchase"] = Decimal(amount);
    line["currency"] = std::string(currency);
    line["parameters"] = ParametersJson(parameters);
    AppendJsonLine(file_, std::move(line));
}

} // namespace Services
