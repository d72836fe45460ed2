#pragma once

#include "board/economy/BoostSignals.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Event.h"
#include "platform/runtime/TimeSpan.h"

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

namespace Kestrix::Notifications
{
class INotificationManager;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Zoravel::Game
{
class ActiveBoosts;
}

namespace Zoravel::Commands
{

class IShowFancyUnlockCommand;

// Starts a boost of the inventory, from an inventory row or the boost tutorial (its signal):
// celebrates it, schedules the notice of the first running boost's end and refreshes the boost
// screen. Without one in the inventory it only logs an error.
class UseBoostCommand final : public Di::IDisposable
{
public:
    using Signal = UseBoostSignal;
    using Interfaces = Di::Implements<Di::IDisposable>;
    using Inject = Di::Deps<Di::SignalBus&, Kestrix::SaveData::ISaveManager&, Game::ActiveBoosts&,
                            Kestrix::Analytics::IAnalyticsProvider&, IShowFancyUnlockCommand&,
                            Kestrix::Localization::ILocalizedTextProvider&,
                            Kestrix::Notifications::INotificationManager&>;

    UseBoostCommand(Di::SignalBus& signals, Kestrix::SaveData::ISaveManager& saveManager,
                    Game::ActiveBoosts& activeBoosts, Kestrix::Analytics::IAnalyticsProvider& analytics,
                    IShowFancyUnlockCommand& celebrations,
                    Kestrix::Localization::ILocalizedTextProvider& texts,
                    Kestrix::Notifications::INotificationManager& notifications);

    void Invoke(const Signal& signal);
    void ShowBoostActivated(const Kestrix::Data::BoostData& data);
    void ScheduleNotification(const Kestrix::Data::BoostData& data, Engine::TimeSpan timeFromNow);
    void Dispose() override;

private:
    Di::SignalBus& signals_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    Game::ActiveBoosts& activeBoosts_;
    Kestrix::Analytics::IAnalyticsProvider& analytics_;
    IShowFancyUnlockCommand& celebrations_;
    Kestrix::Localization::ILocalizedTextProvider& texts_;
    Kestrix::Notifications::INotificationManager& notifications_;
    Engine::ScopedConnection subscription_;
};

} // namespace Zoravel::Commands
