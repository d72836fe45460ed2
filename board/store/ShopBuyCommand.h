#pragma once

#include "platform/di/Deps.h"

namespace Di
{
class SignalBus;
}

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class IServerSettings;
class NumberFormatter;
} // namespace Kestrix::Util

namespace Zoravel::Data
{
struct AnimalData;
}

namespace Zoravel::Debugging
{
struct DebugSettings;
}

namespace Zoravel::Game
{
class ITileSpawner;
}

namespace Zoravel::SessionData
{
class IPlayerSessionData;
}

namespace Kestrix::Views
{

class AudioClips;
class StoreItemView;

// Buys one animal of the store for hearts: an egg of it lands at the free slot nearest the
// board's origin and its heart price rises for good.
class ShopBuyCommand final
{
public:
    struct Services
    {
        SaveData::ISaveManager& saveManager;
        const Zoravel::Debugging::DebugSettings& debugSettings;
        const Util::IServerSettings& serverSettings;
        Zoravel::Game::ITileSpawner& tileSpawner;
        Di::SignalBus& signals;
        Zoravel::SessionData::IPlayerSessionData& sessionData;
        Analytics::IAnalyticsProvider& analytics;
        AudioClips& audioClips;
        const Util::NumberFormatter& numberFormatter;
    };
    using Inject = Di::Deps<SaveData::ISaveManager&, const Zoravel::Debugging::DebugSettings&,
                            const Util::IServerSettings&, Zoravel::Game::ITileSpawner&, Di::SignalBus&,
                            Zoravel::SessionData::IPlayerSessionData&, Analytics::IAnalyticsProvider&,
                            AudioClips&, const Util::NumberFormatter&>;
    ShopBuyCommand(SaveData::ISaveManager& saveManager,
                   const Zoravel::Debugging::DebugSettings& debugSettings,
                   const Util::IServerSettings& serverSettings,
                   Zoravel::Game::ITileSpawner& tileSpawner,
                   Di::SignalBus& signals,
                   Zoravel::SessionData::IPlayerSessionData& sessionData,
                   Analytics::IAnalyticsProvider& analytics,
                   AudioClips& audioClips,
                   const Util::NumberFormatter& numberFormatter)
        : s_{saveManager, debugSettings, serverSettings, tileSpawner, signals, sessionData, analytics, audioClips, numberFormatter}
    {
    }

    // The heart price of the animal after the purchases of it in this world, in single precision.
    static float GetModifiedCost(const Zoravel::Data::AnimalData& itemData, SaveData::ISaveManager& saveData,
                                 const Zoravel::Debugging::DebugSettings& debugSettings,
                                 const Util::IServerSettings& serverSettings);

    // Buys when the hearts suffice and the board has room; the purchase event and the tap sound
    // come either way.
    void Invoke(const Zoravel::Data::AnimalData& data, StoreItemView& view);

private:
    void TryPurchase(const Zoravel::Data::AnimalData& data, StoreItemView& view, float price);

    Services s_;
};

} // namespace Kestrix::Views
