/*
 * Runs a social SDK through one gate. A consent call and a settings update both lead to
 * SetupCheck, which asks the SDK to start, and the completion callback is the one place that marks
 * the wrapper as started. That callback also activates the app, requests the deferred link and
 * empties the queues, after which log calls go straight to the SDK. Initialize has to run for
 * settings updates to be heard.
 */
#include "core/analytics/FacebookWrapper.h"

#include "core/analytics/IAnalyticsProvider.h"
#include "core/dynamiclinks/IDynamicLinkProvider.h"
#include "core/settings/IServerSettings.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Uri.h"

#include <exception>

namespace Kestrix::Analytics
{
namespace
{

// A link that does not read as a URI is logged with the values of any token parameter masked:
// they carry survey-completion tokens.
std::string MaskTokens(std::string text)
{
    std::size_t at = 0;
    while ((at = text.find("token=", at)) != std::string::npos)
    {
        // Counts as the parameter only at the start of the text or after '?' or '&', so
        // "subtoken=1" is left as it is.
        const bool starts = at == 0 || text[at - 1] == '?' || text[at - 1] == '&';
        // Steps over the six characters of "token=" before the test below, so a skipped match is
        // not found again.
        at += 6;
        if (!starts)
            continue;
        // The value runs to the next '&' or '#', or to the end: "?token=abc&x=1" becomes
        // "?token=***&x=1".
        const std::size_t end = text.find_first_of("&#", at);
        text.replace(at, (end == std::string::npos ? text.size() : end) - at, "***");
    }
    return text;
}

std::string ParametersText(const AnalyticsParameters& parameters)
{
    std::string text;
    for (const auto& [name, value] : parameters)
        text += (text.empty() ? "" : ", ") + name + "=" + value;
    return text;
}

} // namespace

FacebookWrapper::FacebookWrapper(Util::IServerSettings& settings, IAnalyticsProvider& analytics,
                                 DynamicLinks::IDynamicLinkProvider& dynamicLinks, Services::ISocialSdk& sdk)
    : settings_(settings), analytics_(analytics), dynamicLinks_(dynamicLinks), sdk_(sdk)
{
}

void FacebookWrapper::Initialize()
{
    // The handler captures this; the scoped connection held as a member ends the subscription with
    // the wrapper.
    settingsConnection_ = settings_.OnSettingsUpdated().Add([this](Util::IServerSettings&) { SetupCheck(); });
}

void FacebookWrapper::ConsentGranted()
{
    consentGranted_ = true;
    SetupCheck();
}

void FacebookWrapper::SetupCheck()
{
    if (consentGranted_ && settings_.FacebookEnabled() && !sdk_.IsInitialized())
        sdk_.Init([this] { OnInitComplete(); });
}

void FacebookWrapper::OnInitComplete()
{
    // After a failed start nothing changes: events keep queuing and a later settings update can
    // try again. The second condition stops a repeated callback from activating the app twice.
    if (!sdk_.IsInitialized() || inited_)
        return;
    Engine::Debug::Log("FB Init");
    inited_ = true;
    sdk_.ActivateApp();
    sdk_.FetchDeferredAppLink([this](const Services::AppLinkResult& result) { OnDeferredAppLink(result); });
    // Moved into a local so the loop does not walk the member; the clear gives the moved-from
    // queue a known state.
    auto appEvents = std::move(queuedAppEvents_);
    queuedAppEvents_.clear();
    for (const FacebookEvent& event : appEvents)
        sdk_.LogAppEvent(event.str, event.f, event.parameters);
    auto purchases = std::move(queuedPurchaseEvents_);
    queuedPurchaseEvents_.clear();
    for (const FacebookEvent& event : purchases)
        sdk_.LogPurchase(event.f.value_or(0.0f), event.str, event.parameters);
}

void FacebookWrapper::LogAppEvent(const std::string& eventToLog, std::optional<float> valueToSum,
                                  const Services::SocialParameters& parameters)
{
    if (inited_)
        sdk_.LogAppEvent(eventToLog, valueToSum, parameters);
    else
        queuedAppEvents_.push_back({eventToLog, valueToSum, parameters});
}

void FacebookWrapper::LogPurchase(float value, const std::string& currency,
                                  const Services::SocialParameters& parameters)
{
    if (inited_)
        sdk_.LogPurchase(value, currency, parameters);
    else
        queuedPurchaseEvents_.push_back({currency, value, parameters});
}

void FacebookWrapper::OnDeferredAppLink(const Services::AppLinkResult& result)
{
    if (result.targetUrl.empty())
        return;
    const std::optional<Engine::Uri> uri = Engine::Uri::TryCreate(result.targetUrl);
    if (!uri)
    {
        Engine::Debug::LogError("Malformed FB AppLink '" + MaskTokens(result.targetUrl) +
                                "' - cannot handle this result");
        return;
    }
    Engine::Debug::Log("FacebookWrapper.HandleAppLink");
    dynamicLinks_.ExternalLinkReceived(*uri);

    const std::string campaignId = uri->QueryParameter("campaign_id");
    const std::string setId = uri->QueryParameter("set_id");
    // One id is enough, and the absent one is sent as empty text.
    if (!campaignId.empty() || !setId.empty())
    {
        Engine::Debug::Log("FB Attribution " + campaignId + ", " + setId);
        analytics_.LogEvent("AdAttribution",
                            {{"message", "Facebook"}, {"value", campaignId}, {"type", setId}});
    }

    // The survey-completion token stays with the deep-link service, out of analytics and logs.
    const AnalyticsParameters link = {
        {"message", uri->AbsolutePath()}, {"value", uri->QueryWithout("token")}, {"type", uri->Scheme()}};
    Engine::Debug::Log("FBAppLink " + ParametersText(link));
    analytics_.LogEvent("FBAppLink", link);
}

} // namespace Kestrix::Analytics
