#pragma once

#include "board/butterflies/Butterfly.h"
#include "platform/di/Deps.h"
#include "core/data/MinMax.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Event.h"
#include "platform/runtime/TimeSpan.h"
#include "platform/engine/Behaviour.h"

#include <optional>

namespace Async
{
class Routine;
}

namespace Engine
{
class IRandomSource;
}

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Zoravel::Game
{

class FreeCurrency;
class IButterflyBonusData;
class IExperienceTracker;
class TileSpawner;

// Sends butterflies across the world scene in waves, on a timer whose interval grows with the
// butterflies spawned since the last frenzy, by the remote lists. A wave's butterfly may be a
// fairy carrying a free-currency offer, or, with busy-bee bundles on, that offer arrives as the
// next bundle instead. No wave flies while a frenzy runs or its bonus waits.
class ButterflySpawner final : public Engine::Behaviour, public Di::IInjectable
{
public:
    struct Services
    {
        Kestrix::Analytics::IAnalyticsProvider& analytics;
        Kestrix::Util::IServerSettings& settings;
        TileSpawner& tileSpawner;
        FreeCurrency& freeCurrency;
        Animation::Butterfly::Factory& butterflies;
        IButterflyBonusData& bonusData;
        IExperienceTracker& experience;
        Engine::IRandomSource& random;
    };
    using InjectConstruct =
        Di::Deps<Kestrix::Analytics::IAnalyticsProvider&, Kestrix::Util::IServerSettings&, TileSpawner&,
                 FreeCurrency&, Animation::Butterfly::Factory&, IButterflyBonusData&, IExperienceTracker&,
                 Engine::IRandomSource&>;
    void Construct(Services services);

    // Butterflies per wave: min inclusive, max exclusive (min when equal).
    int SpawnCountMin = 1;
    int SpawnCountMax = 1;
    // Seconds between the butterflies of one wave.
    float SpawnIntervalMin = 0.0f;
    float SpawnIntervalMax = 0.0f;
    // Height band above the spawner in which butterflies appear.
    float SpreadDistance = 20.0f;
    // Flight speed to the left, world units per second.
    float StartVelocityMin = 100.0f;
    float StartVelocityMax = 200.0f;

    Animation::Butterfly::Type NextButterfly();
    // The whole seconds to the next wave, drawn from the remote interval of the current index.
    int NextWaveInterval();
    // Game seconds until the next wave; the countdown runs for the spawner's whole life.
    float WaveTimeRemaining() const { return waveTimeRemaining_; }
    bool WaveTimerRunning() const { return waveTimerRunning_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Construct with what InjectConstruct names; defined where the dependencies are complete.
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    void ArmWaveTimer();
    void ButterflyTime();
    void StartWave();
    Async::Routine Wave();
    void SpawnOne(Animation::Butterfly::Type type);

    std::optional<Services> services_;
    // The wave timer, counted down in the frame: re-arming it every wave costs no allocation.
    float waveTimeRemaining_ = 0.0f;
    bool waveTimerRunning_ = false;
    // The remote interval of the last index asked, until the settings change: a wave held back
    // keeps asking for the same index, and reading the lists allocates.
    int cachedIndex_ = -1;
    std::optional<Kestrix::Util::MinMax<Engine::TimeSpan>> cachedInterval_;
    Engine::ScopedConnection settingsUpdated_;
};

} // namespace Zoravel::Game
