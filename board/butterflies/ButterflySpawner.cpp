/*
 * Counts down in Update to the next butterfly wave and runs that wave as a coroutine. When the
 * time is up, ButterflyTime starts the wave and re-arms the timer whether or not anything flew.
 * For each turn of a wave NextButterfly picks the type, and the result is either spawned or queued
 * as a bundle. The spawned count in the bonus data ties this together: SpawnOne raises it and
 * NextWaveInterval reads it as its index. Construct must run before Start, which arms the first
 * timer.
 */
#include "board/butterflies/ButterflySpawner.h"

#include "board/butterflies/IButterflyBonusData.h"
#include "board/economy/FreeCurrency.h"
#include "board/economy/IExperienceTracker.h"
#include "board/spawning/TileSpawner.h"
#include "core/analytics/DesignEvent.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/MinMax.h"
#include "core/settings/IServerSettings.h"
#include "platform/async/Routine.h"
#include "platform/async/Yield.h"
#include "platform/engine/Debug.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/IRandomSource.h"

namespace Zoravel::Game
{

void ButterflySpawner::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void ButterflySpawner::Construct(Services services)
{
    services_.emplace(services);
    // Emptying the optional is enough to force a fresh read, even when the index has not changed.
    settingsUpdated_ = services.settings.OnSettingsUpdated().Add(
        [this](Kestrix::Util::IServerSettings&) { cachedInterval_.reset(); });
}

void ButterflySpawner::OnDestroy()
{
    // The handler captures this, so it must not outlive the spawner.
    settingsUpdated_.Disconnect();
}

void ButterflySpawner::Start()
{
    ArmWaveTimer();
}

void ButterflySpawner::Update()
{
    if (!waveTimerRunning_)
        return;
    waveTimeRemaining_ -= runtime().time().deltaTime();
    if (waveTimeRemaining_ <= 0.0f)
        ButterflyTime();
}

int ButterflySpawner::NextWaveInterval()
{
    const Services& s = *services_;
    const int index = s.bonusData.ButterfliesSpawned();
    if (!cachedInterval_ || cachedIndex_ != index)
    {
        cachedInterval_ = s.settings.GetButterflyWaveIntervalForIndex(index);
        cachedIndex_ = index;
    }
    const Kestrix::Util::MinMax<Engine::TimeSpan>& interval = *cachedInterval_;
    // The upper end is exclusive and fractions of a second are cut off: 30 to 60 seconds gives 30
    // to 59.
    const int seconds = s.random.Range(static_cast<int>(interval.Min().TotalSeconds()),
                                       static_cast<int>(interval.Max().TotalSeconds()));
    // The text is built only for a log that takes it, so that a wave's frame stays free of
    // allocations in a build that logs nothing.
    if (Engine::Debug::logger()->logEnabled())
        Engine::Debug::Log(Engine::Format("Butterfly wave interval is {0} seconds", seconds));
    return seconds;
}

void ButterflySpawner::ArmWaveTimer()
{
    // Without Construct the timer stays stopped, so Update never reaches the code that
    // dereferences services_.
    if (!services_)
        return;
    waveTimeRemaining_ = static_cast<float>(NextWaveInterval());
    waveTimerRunning_ = true;
}

void ButterflySpawner::ButterflyTime()
{
    waveTimerRunning_ = false;
    // The wave starts before the timer is armed, so a butterfly it spawns at once already counts
    // in the index of the next interval.
    StartWave();
    ArmWaveTimer();
}

void ButterflySpawner::StartWave()
{
    const Services& s = *services_;
    if (!s.settings.ButterflyBonusEnabled() || s.experience.CurrentLevel() <= 1)
        return;
    StartCoroutine(Wave());
}

Async::Routine ButterflySpawner::Wave()
{
    const Services& s = *services_;
    // This comes before the first draw, so a wave held back uses no random values and leaves the
    // spawned count alone.
    if (s.bonusData.IsBonusActive() || s.bonusData.IsAwardPending())
        co_return;
    const int count = s.random.Range(SpawnCountMin, SpawnCountMax);
    for (int i = 0; i < count; ++i)
    {
        const Animation::Butterfly::Type type = NextButterfly();
        // NextButterfly has just advanced the offer, so CurrentOffer is the one meant for this
        // turn. Queuing it as a bundle does not raise the spawned count.
        if (type == Animation::Butterfly::Type::FreeCurrency && s.settings.BusyBeeBundles())
            s.tileSpawner.NextBundleOverride(s.freeCurrency.CurrentOffer());
        else
            SpawnOne(type);
        co_await Async::WaitForSeconds(s.random.Range(SpawnIntervalMin, SpawnIntervalMax));
    }
}

void ButterflySpawner::SpawnOne(Animation::Butterfly::Type type)
{
    const Services& s = *services_;
    s.bonusData.SetButterfliesSpawned(s.bonusData.ButterfliesSpawned() + 1);
    s.analytics.SendDesignEvent(Kestrix::Analytics::DesignEvent::BonusButterflySpawned);
    const float speed = s.random.Range(StartVelocityMin, StartVelocityMax);
    Animation::Butterfly& butterfly = s.butterflies.Create(type);
    butterfly.Velocity = Engine::Vector3(-speed, 0.0f, 0.0f);
    // r takes off at most half the band: with a spread of 20, butterflies start 10 to 20 units
    // above the spawner.
    const float r = s.random.Range(0.0f, SpreadDistance * 0.5f);
    Engine::Vector3 position = transform().position();
    position.y += SpreadDistance - r;
    position.z = -1.0f;
    butterfly.transform().SetPosition(position);
    butterfly.SetData(s.freeCurrency.CurrentOffer());
}

Animation::Butterfly::Type ButterflySpawner::NextButterfly()
{
    const Services& s = *services_;
    // The draw comes last, so no random value is used while an offer is unavailable or cannot be
    // placed. A draw equal to the chance still gives a fairy.
    if (s.freeCurrency.Available() && s.tileSpawner.CanSpawnFreeCurrencyOffer() &&
        s.random.Range(0.0f, 1.0f) <= s.settings.FreeCurrencyBonusChance())
    {
        s.freeCurrency.NextAward();
        return Animation::Butterfly::Type::FreeCurrency;
    }
    return Animation::Butterfly::Type::Butterfly;
}

} // namespace Zoravel::Game
