#pragma once

#include "core/analytics/AdjustEventTypes.h"
#include "core/system/IUserConsentService.h"
#include "platform/di/Deps.h"
#include "platform/services/attribution/IAttributionSdk.h"

#include <map>
#include <string>

namespace Zoravel::Data
{
class GameData;
}

namespace Kestrix::Analytics
{

class IAnalyticsProvider;

// The attribution SDK adapter, a consent service: consent starts the SDK with the app token of
// the build's platform from the "prod" environment configuration. Events go to the SDK whether
// or not it has started (the SDK keeps them), each with the analytics user id as "pseudo_id".
class AdjustProvider final : public System::IUserConsentService
{
public:
    using EventTypes = AdjustEventTypes;
    using Interfaces = Di::Implements<System::IUserConsentService>;
    using Inject = Di::Deps<Zoravel::Data::GameData&, IAnalyticsProvider&, Services::IAttributionSdk&,
                            AttributionEventTokens&>;

    AdjustProvider(Zoravel::Data::GameData& gameData, IAnalyticsProvider& analytics,
                   Services::IAttributionSdk& sdk, AttributionEventTokens& eventTokens);

    void ConsentGranted() override;
    int Priority() const override { return 2; }

    // After a successful real-money purchase.
    void LogPurchase(float price, const std::string& currency, const std::string& transactionID);
    // name: the name of an EventTypes value.
    void LogEvent(const std::string& name);

private:
    void Track(EventTypes type, Services::AttributionEvent event);

    Zoravel::Data::GameData& gameData_;
    IAnalyticsProvider& analytics_;
    Services::IAttributionSdk& sdk_;
    const std::map<EventTypes, std::string> eventTokens_;
};

} // namespace Kestrix::Analytics
