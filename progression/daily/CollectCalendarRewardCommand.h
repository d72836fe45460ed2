/*
 * Declares the command that turns a collect signal into a granted, recorded calendar day, along
 * with the signal itself. The container can build it from the listed dependencies; it reacts to
 * signals only after Initialize has subscribed it.
 */
#pragma once

#include "core/data/CalendarDay.h"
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
class NumberFormatter;
}

namespace Kestrix::Views
{
class IAbstractView;
}

namespace Zoravel::Commands
{
class IShowFancyUnlockCommand;
}

namespace Zoravel::Game::DailyReward
{

// Collects one calendar day: grants its prize, celebrates it, counts the day, stamps the time,
// writes both records at once and closes the calendar.
class CollectCalendarRewardCommand final : public Di::IInitializable, public Di::IDisposable
{
public:
    static constexpr int CelebrationPriority = 2;

    // Carries plain pointers and owns neither object, so both must stay alive while the signal is
    // handled.
    struct Signal
    {
        // Null makes the whole collect a no-op.
        const Data::CalendarAward* Award = nullptr;
        // The screen to close; may be none.
        Kestrix::Views::IAbstractView* View = nullptr;
    };

    using Interfaces = Di::Implements<Di::IInitializable, Di::IDisposable>;
    using Inject = Di::Deps<Di::SignalBus&, Kestrix::SaveData::ISaveManager&, Commands::IShowFancyUnlockCommand&,
                            const Kestrix::Util::NumberFormatter&, Kestrix::Analytics::IAnalyticsProvider&,
                            const Kestrix::Localization::ILocalizedTextProvider&>;
    // Only stores the references, so the services must outlive the command; subscribing waits for
    // Initialize.
    CollectCalendarRewardCommand(Di::SignalBus& signals, Kestrix::SaveData::ISaveManager& saveManager,
                                 Commands::IShowFancyUnlockCommand& celebrations,
                                 const Kestrix::Util::NumberFormatter& numberFormatter,
                                 Kestrix::Analytics::IAnalyticsProvider& analytics,
                                 const Kestrix::Localization::ILocalizedTextProvider& texts);

    void Initialize() override;
    void Dispose() override;
    // Also callable directly, without the bus. It does not check whether today was already
    // collected: each call with an award counts one more day.
    void Invoke(const Signal& signal);

private:
    Di::SignalBus& signals_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    Commands::IShowFancyUnlockCommand& celebrations_;
    const Kestrix::Util::NumberFormatter& numberFormatter_;
    Kestrix::Analytics::IAnalyticsProvider& analytics_;
    const Kestrix::Localization::ILocalizedTextProvider& texts_;
    // Filled by Initialize and disconnected by Dispose.
    Engine::ScopedConnection subscription_;
};

} // namespace Zoravel::Game::DailyReward
