#pragma once

#include "board/worlds/IPlayerStats.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Event.h"

namespace Services
{
class ICrashReporter;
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
class IApplicationLifecycle;
class IServerSettings;
} // namespace Kestrix::Util

namespace Kestrix::Util::Ads::Mediation
{
class IAdMediator;
}

namespace Zoravel::Game
{

// Feeds analytics with the player's state: balances and counters when a world starts and when
// the app comes back, the play times when it loses the focus, and the player's identifiers
// whenever a new one is seen. Lifecycle events that an advert most likely caused are ignored.
class PlayerStats final : public IPlayerStats, public Di::IDisposable
{
public:
    using Interfaces = Di::Implements<IPlayerStats, Di::IDisposable>;
    using Inject = Di::Deps<Kestrix::Analytics::IAnalyticsProvider&, Kestrix::Util::IApplicationLifecycle&,
                            Kestrix::SaveData::ISaveManager&, Kestrix::Util::Ads::Mediation::IAdMediator&,
                            Kestrix::Util::IServerSettings&, ::Services::ICrashReporter&>;

    PlayerStats(Kestrix::Analytics::IAnalyticsProvider& analytics, Kestrix::Util::IApplicationLifecycle& lifecycle,
                Kestrix::SaveData::ISaveManager& saveManager, Kestrix::Util::Ads::Mediation::IAdMediator& ads,
                Kestrix::Util::IServerSettings& settings, ::Services::ICrashReporter& crashReporter);

    // The crash reporter's user id and the six balance and counter events.
    void SendPlayerStats() override;
    void Dispose() override;

private:
    void SendFocusEvent(bool focused);
    void OnPaused(bool paused);
    void SendPredictiveEvents();
    void CheckIdentifiers();

    Kestrix::Analytics::IAnalyticsProvider& analytics_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    Kestrix::Util::Ads::Mediation::IAdMediator& ads_;
    Kestrix::Util::IServerSettings& settings_;
    ::Services::ICrashReporter& crashReporter_;
    Engine::ScopedConnection focus_;
    Engine::ScopedConnection paused_;
};

} // namespace Zoravel::Game
