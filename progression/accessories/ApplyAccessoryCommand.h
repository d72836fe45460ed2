#pragma once

#include "platform/di/Deps.h"

namespace Di
{
class SignalBus;
}

namespace Kestrix::Analytics
{
class FacebookWrapper;
class IAnalyticsProvider;
} // namespace Kestrix::Analytics

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Views
{
class IPurchasesView;
}

namespace Zoravel::Commands
{
class IConfirmPurchaseCommand;
class IShowFancyUnlockCommand;
} // namespace Zoravel::Commands

namespace Zoravel::Data
{
struct AccessoryData;
struct CostData;
class IAnimalSet;
} // namespace Zoravel::Data

namespace Zoravel::Game
{
class CurrencyTracker;
}

namespace Zoravel::Accessories
{

class AccessoryInventory;

// Puts an accessory on one animal of the current world: a free copy at once, otherwise a copy
// bought after the player confirms its price. Short of gems the gem store opens; short of hearts
// nothing happens. Every change fires the redraw signal (Commands::AccessoryUpdateSignal).
class ApplyAccessoryCommand final
{
public:
    static constexpr int CelebrationPriority = 2;

    using Inject = Di::Deps<Kestrix::SaveData::ISaveManager&, Game::CurrencyTracker&, Di::SignalBus&,
                            Kestrix::Views::IPurchasesView&, Commands::IConfirmPurchaseCommand&,
                            Commands::IShowFancyUnlockCommand&, Kestrix::Localization::ILocalizedTextProvider&,
                            AccessoryInventory&, Kestrix::Analytics::IAnalyticsProvider&, Data::IAnimalSet&,
                            Kestrix::Analytics::FacebookWrapper&>;

    ApplyAccessoryCommand(Kestrix::SaveData::ISaveManager& saveManager, Game::CurrencyTracker& wallet,
                          Di::SignalBus& signals, Kestrix::Views::IPurchasesView& gemStore,
                          Commands::IConfirmPurchaseCommand& confirmPurchase,
                          Commands::IShowFancyUnlockCommand& celebrations,
                          Kestrix::Localization::ILocalizedTextProvider& texts, AccessoryInventory& inventory,
                          Kestrix::Analytics::IAnalyticsProvider& analytics, Data::IAnimalSet& animals,
                          Kestrix::Analytics::FacebookWrapper& socialNetwork);

    // The animal is given by its 0-based level in the current world.
    void Invoke(const Data::AccessoryData& data, int animalIndex);
    void ApplyAccessory(const Data::AccessoryData& data, int animalIndex);
    // A copy is owned that no animal of any world wears.
    bool HasAvailableInventory(const Data::AccessoryData& data) const;

private:
    void Buy(const Data::AccessoryData& data, int animalIndex, const Data::CostData& price);

    Kestrix::SaveData::ISaveManager& saveManager_;
    Game::CurrencyTracker& wallet_;
    Di::SignalBus& signals_;
    Kestrix::Views::IPurchasesView& gemStore_;
    Commands::IConfirmPurchaseCommand& confirmPurchase_;
    Commands::IShowFancyUnlockCommand& celebrations_;
    Kestrix::Localization::ILocalizedTextProvider& texts_;
    AccessoryInventory& inventory_;
    Kestrix::Analytics::IAnalyticsProvider& analytics_;
    Data::IAnimalSet& animals_;
    Kestrix::Analytics::FacebookWrapper& socialNetwork_;
};

} // namespace Zoravel::Accessories
