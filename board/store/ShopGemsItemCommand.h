#pragma once

#include "platform/di/Deps.h"

namespace Di
{
class SignalBus;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Kestrix::Views
{
class IPurchasesView;
}

namespace Zoravel::Data
{
struct AnimalData;
}

namespace Zoravel::Game
{
class ICurrencyTracker;
class ITileSpawner;
} // namespace Zoravel::Game

namespace Kestrix::Views
{

class StoreView;

// Sells the two animals just below the highest discovered one for gems, as free-animal
// containers; the gem prices come from the remote list, by level.
class ShopGemsItemCommand final
{
public:
    struct Services
    {
        SaveData::ISaveManager& saveManager;
        const Util::IServerSettings& serverSettings;
        Zoravel::Game::ITileSpawner& tileSpawner;
        Zoravel::Game::ICurrencyTracker& wallet;
        IPurchasesView& gemShop;
        Di::SignalBus& signals;
    };
    using Inject = Di::Deps<SaveData::ISaveManager&, const Util::IServerSettings&, Zoravel::Game::ITileSpawner&,
                            Zoravel::Game::ICurrencyTracker&, IPurchasesView&, Di::SignalBus&>;
    ShopGemsItemCommand(SaveData::ISaveManager& saveManager,
                        const Util::IServerSettings& serverSettings,
                        Zoravel::Game::ITileSpawner& tileSpawner,
                        Zoravel::Game::ICurrencyTracker& wallet,
                        IPurchasesView& gemShop,
                        Di::SignalBus& signals)
        : s_{saveManager, serverSettings, tileSpawner, wallet, gemShop, signals}
    {
    }

    int GemPurchaseOffsetFromMax() const;
    int GemPurchasableAnimalCount() const;

    // The entry of the remote list at the animal's level; 2 x the level, with an error logged,
    // when the entry is missing or is no 16-bit number.
    int GetGemPrice(const Zoravel::Data::AnimalData& itemData) const;
    // The row's place in the gem window, 1 for its lowest animal; 0 when gems do not buy it.
    int ItemCostsGems(const Zoravel::Data::AnimalData& itemData) const;

    // Buys when the board has room and the gems suffice (else opens the gem shop), then
    // refreshes the store.
    void Invoke(const Zoravel::Data::AnimalData& itemData, StoreView& view);

private:
    void TryPurchase(const Zoravel::Data::AnimalData& itemData, StoreView& view);

    Services s_;
};

} // namespace Kestrix::Views
