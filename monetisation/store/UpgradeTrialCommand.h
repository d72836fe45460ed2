#pragma once

#include "core/data/PurchaseData.h"
#include "platform/di/Deps.h"
#include "platform/engine/Event.h"

#include <functional>

namespace Di
{
class SignalBus;
}

namespace Kestrix::Store
{
class ICatalogItem;
}

namespace Kestrix::Views
{
class IPurchasesView;
}

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Zoravel::Commands
{

class IShowFancyUnlockCommand;

// Plays the rewarded advert of a free trial; only a completion of the trial's own placement, with
// the reward granted and no error, starts it. Any other first answer starts nothing.
class UpgradeTrialCommand final
{
public:
    using ProductId = Kestrix::Data::PurchaseData::Id;
    using Inject = Di::Deps<Di::SignalBus&, Kestrix::Analytics::IAnalyticsProvider&,
                            IShowFancyUnlockCommand&, Kestrix::Localization::ILocalizedTextProvider&>;
    UpgradeTrialCommand(Di::SignalBus& signals, Kestrix::Analytics::IAnalyticsProvider& analytics, IShowFancyUnlockCommand& celebrations,
                        Kestrix::Localization::ILocalizedTextProvider& texts);

    void Invoke(const Kestrix::Store::ICatalogItem& item, std::function<void(ProductId)> onSuccess);

private:
    Di::SignalBus& signals_;
    Kestrix::Analytics::IAnalyticsProvider& analytics_;
    IShowFancyUnlockCommand& celebrations_;
    Kestrix::Localization::ILocalizedTextProvider& texts_;
    Engine::ScopedConnection completed_;
};

} // namespace Zoravel::Commands
