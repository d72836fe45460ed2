#pragma once

#include "platform/di/Deps.h"
#include "platform/engine/Event.h"

namespace Di
{
class SignalBus;
}

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class IServerSettings;
class SpriteManager;
} // namespace Kestrix::Util

namespace Kestrix::Util::Ads::Mediation
{
struct AdSignals;
}

namespace Zoravel::Data
{
struct AnimalData;
}

namespace Zoravel::Game
{
class ISnapGrid;
class ITileSpawner;
} // namespace Zoravel::Game

namespace Kestrix::Views
{

class IAbstractView;
class IViewDisplayManager;
class StoreItemView;

// The store's advert gift: after a granted rewarded advert, a free-animal container of the row's
// animal lands on the board, a few times per discovered animal.
class ShopFreeItemCommand final
{
public:
    struct Services
    {
        SaveData::ISaveManager& saveManager;
        const Util::IServerSettings& serverSettings;
        Zoravel::Game::ITileSpawner& tileSpawner;
        Zoravel::Game::ISnapGrid& board;
        Di::SignalBus& signals;
        Analytics::IAnalyticsProvider& analytics;
        IViewDisplayManager& viewDisplayManager;
        const Localization::ILocalizedTextProvider& textProvider;
        Util::SpriteManager& spriteManager;
    };
    using Inject = Di::Deps<SaveData::ISaveManager&, const Util::IServerSettings&, Zoravel::Game::ITileSpawner&,
                            Zoravel::Game::ISnapGrid&, Di::SignalBus&, Analytics::IAnalyticsProvider&,
                            IViewDisplayManager&, const Localization::ILocalizedTextProvider&,
                            Util::SpriteManager&>;
    ShopFreeItemCommand(SaveData::ISaveManager& saveManager,
                        const Util::IServerSettings& serverSettings,
                        Zoravel::Game::ITileSpawner& tileSpawner,
                        Zoravel::Game::ISnapGrid& board,
                        Di::SignalBus& signals,
                        Analytics::IAnalyticsProvider& analytics,
                        IViewDisplayManager& viewDisplayManager,
                        const Localization::ILocalizedTextProvider& textProvider,
                        Util::SpriteManager& spriteManager)
        : s_{saveManager, serverSettings, tileSpawner, board, signals, analytics, viewDisplayManager, textProvider, spriteManager}
    {
    }

    // How far below the discovery level the free row sits.
    int FreePurchaseOffsetFromMax() const;
    bool FreePurchaseAvailable() const;

    // Asks for the advert; a second tap before the answer replaces the first request's listener,
    // so one answer pays one gift.
    void Invoke(const Zoravel::Data::AnimalData& itemData, StoreItemView& view, IAbstractView& parentView);

private:
    void OnVideoCompleted(bool granted);
    void PayGift();

    Services s_;
    const Zoravel::Data::AnimalData* animal_ = nullptr;
    IAbstractView* parentView_ = nullptr;
    Engine::ScopedConnection videoCompleted_;
};

} // namespace Kestrix::Views
