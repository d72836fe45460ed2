/*
 * Starts the attribution SDK on consent and turns purchases and named events into SDK events.
 * LogPurchase and LogEvent both end in Track, which adds the event token and user id before
 * sending. Missing configuration is logged as an error and ends the call.
 */
#include "core/analytics/AdjustProvider.h"

#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/BuildHelper.h"
#include "core/data/GameData.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Invariant.h"

namespace Kestrix::Analytics
{

// The token map is copied, so later changes to eventTokens have no effect here. The other three
// are kept as references and must outlive this object.
AdjustProvider::AdjustProvider(Zoravel::Data::GameData& gameData, IAnalyticsProvider& analytics,
                               Services::IAttributionSdk& sdk, AttributionEventTokens& eventTokens)
    : gameData_(gameData), analytics_(analytics), sdk_(sdk), eventTokens_(eventTokens.Tokens)
{
}

void AdjustProvider::ConsentGranted()
{
    const Config::EnvironmentConfig& environment = gameData_.GetEnvironmentConfig();
    const Util::PlatformType platform = Util::BuildHelper::PlatformType();
    const Config::AppTokenConfig* entry = nullptr;
    // The first entry for the platform wins; later duplicates are ignored.
    for (const Config::AppTokenConfig& config : environment.AttributionConfigs)
    {
        if (config.Platform == platform)
        {
            entry = &config;
            break;
        }
    }
    // Without an entry the SDK is not started.
    if (entry == nullptr)
    {
        Engine::Debug::LogError(Engine::Format("No attribution app token for the platform {0}", platform));
        return;
    }
    Services::AttributionConfig config;
    config.appToken = entry->AppKey;
    // The comparison is exact: "prod" gives Production, while "Prod" or "staging" gives Sandbox.
    config.environment = environment.EnvironmentName == "prod" ? Services::AttributionEnvironment::Production
                                                               : Services::AttributionEnvironment::Sandbox;
    config.allowSuppressLogLevel = true;
    config.logLevel = Services::AttributionLogLevel::Suppress;
    sdk_.Start(config);
    // The app token is a secret of the account: the log says only that attribution started.
    Engine::Debug::Log(Engine::Format("Attribution started for the platform {0}", platform));
}

// Widening the float 4.99 directly to double would give about 4.98999977, hence the detour through
// text.
void AdjustProvider::LogPurchase(float price, const std::string& currency, const std::string& transactionID)
{
    Services::AttributionEvent event;
    // The float's shortest text, so 4.99 is reported as 4.99.
    event.revenue = Services::AttributionRevenue{
        Engine::Invariant::ParseDouble(Engine::Invariant::ToString(price)), currency};
    event.transactionId = transactionID;
    Track(EventTypes::Purchase, std::move(event));
}

// "AdWhale" parses and is sent; an unknown name is logged and dropped. "Purchase" parses too, but
// goes out without revenue or transaction id.
void AdjustProvider::LogEvent(const std::string& name)
{
    const std::optional<EventTypes> type = Engine::EnumFromName<EventTypes>(name);
    if (!type)
    {
        Engine::Debug::LogError(Engine::Format(
            "Cannot log the attribution event {0}: the name does not parse to an event type", name));
        return;
    }
    Track(*type, {});
}

void AdjustProvider::Track(EventTypes type, Services::AttributionEvent event)
{
    const auto token = eventTokens_.find(type);
    // An absent token and an empty one are treated alike: the event is dropped.
    if (token == eventTokens_.end() || token->second.empty())
    {
        Engine::Debug::LogError(Engine::Format("No attribution event token for {0}", type));
        return;
    }
    event.eventToken = token->second;
    // The user id is read at each send, not cached.
    event.callbackParameters.emplace_back("pseudo_id", analytics_.UserId());
    sdk_.TrackEvent(event);
}

} // namespace Kestrix::Analytics
