#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"

namespace Di
{
class SignalBus;
}

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::Data
{
class NotificationsData;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Zoravel::Data
{
struct WorldSet;
}

namespace Zoravel::Views
{
class INewBiomePopup;
class IWorldSelectorView;
} // namespace Zoravel::Views

namespace Zoravel::WorldUnlock
{
class ActiveWorldUnlockStrategy;
}

namespace Zoravel::Commands
{

struct WorldUnlockSignal;

// Every unlock of a world, whatever its cause: it records the world with fresh per-world values,
// lets the active rule do its bookkeeping, writes the records at once, reports the unlock and
// celebrates it once the first-run tutorial is over. A world already unlocked is refused and
// logged. It also lights the world-price red dot when an early-unlock price changes.
class WorldUnlockCommand final : public Di::IInitializable, public Di::IDisposable
{
public:
    // Tutorial progress above this means the first-run tutorial is over.
    static constexpr int FirstRunTutorialSteps = 5;

    using Interfaces = Di::Implements<Di::IInitializable, Di::IDisposable>;
    using Inject = Di::Deps<Di::SignalBus&, Kestrix::SaveData::ISaveManager&, Views::IWorldSelectorView&,
                            Views::INewBiomePopup&, Kestrix::Analytics::IAnalyticsProvider&,
                            Kestrix::Data::NotificationsData&, WorldUnlock::ActiveWorldUnlockStrategy&,
                            const Data::WorldSet&>;

    WorldUnlockCommand(Di::SignalBus& signals, Kestrix::SaveData::ISaveManager& saveManager,
                       Views::IWorldSelectorView& worldSelector, Views::INewBiomePopup& newBiomePopup,
                       Kestrix::Analytics::IAnalyticsProvider& analytics,
                       Kestrix::Data::NotificationsData& notifications,
                       WorldUnlock::ActiveWorldUnlockStrategy& unlockStrategy,
                       const Data::WorldSet& worldSet);

    void Initialize() override;
    void Dispose() override;

    void WorldUnlockSignalInvoke(const WorldUnlockSignal& signal);
    void WorldGemCostChangedSignalInvoke();

private:
    void LogUnlock(const WorldUnlockSignal& signal);

    Di::SignalBus& signals_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    Views::IWorldSelectorView& worldSelector_;
    Views::INewBiomePopup& newBiomePopup_;
    Kestrix::Analytics::IAnalyticsProvider& analytics_;
    Kestrix::Data::NotificationsData& notifications_;
    WorldUnlock::ActiveWorldUnlockStrategy& unlockStrategy_;
    const Data::WorldSet& worldSet_;
    Engine::ScopedConnection unlockSubscription_;
    Engine::ScopedConnection gemCostSubscription_;
};

} // namespace Zoravel::Commands
