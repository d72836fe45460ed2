#pragma once

#include "board/economy/HeartParticles.h"
#include "board/economy/ICurrencyGranter.h"
#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"
#include "platform/engine/Event.h"
#include "platform/timer/Timer.h"

#include <map>
#include <string>

namespace Engine
{
class Runtime;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class ITimeProvider;
class NumberFormatter;
} // namespace Kestrix::Util

namespace Timers
{
class TimerManager;
}

namespace Zoravel::Game
{

class AnimalTile;
class IActiveBoosts;
class ICurrencyTracker;
class ISnapGrid;

// The heart income of the world scene. Once a second of game time it pays what the board earns
// into the wallet and stamps the world's last exit time, from which the welcome back and the
// offline bundles work after a pause or a restart; a failed payment is logged and the next one
// still comes. It shows a heart pulse over each hatched animal at most once per HeartInterval,
// and pays pending bonus hearts out over 2.5 seconds.
class CurrencyGranter final : public ICurrencyGranter, public Di::IInitializable, public Di::ITickable
{
public:
    static constexpr float PaymentIntervalSeconds = 1.0f;
    static constexpr float PendingSpreadSeconds = 2.5f;

    using Interfaces = Di::Implements<ICurrencyGranter, Di::IInitializable, Di::ITickable>;
    using Inject = Di::Deps<Kestrix::Util::ITimeProvider&, Kestrix::Util::NumberFormatter&,
                            HeartParticles::Pool&, ISnapGrid&, Kestrix::SaveData::ISaveManager&,
                            IActiveBoosts&, ICurrencyTracker&, Timers::TimerManager&, Engine::Runtime&>;

    CurrencyGranter(Kestrix::Util::ITimeProvider& time, Kestrix::Util::NumberFormatter& formatter,
                    HeartParticles::Pool& heartParticles, ISnapGrid& board,
                    Kestrix::SaveData::ISaveManager& saveManager, IActiveBoosts& boosts,
                    ICurrencyTracker& wallet, Timers::TimerManager& timers, Engine::Runtime& runtime);

    // Least game time between two pulses over the same animal.
    float HeartInterval = 5.0f;

    Engine::Sink<float> OnCoinRateUpdated() override { return coinRateUpdated_; }
    float GetCurrencyMultiplier() override;
    // Also tries a pulse over every hatched animal.
    float GetCurrencyPerSecond() override;

    // Queues bonus hearts, to be paid with everything still pending over the next 2.5 seconds.
    void AddCoinsPending(float bonusAmount);
    float CoinsPending() const { return coinsPending_; }

    // Arms the first payment.
    void Initialize() override;
    // Pays out pending bonus hearts.
    void Tick() override;

    float GetCurrencyPerSecond(AnimalTile& animal, float currencyMultiplier);
    float GetGenRate(const AnimalTile& animal, float currencyMultiplier) const;
    void SpawnHearts(AnimalTile& animal, float currencyMultiplier);

private:
    void GrantCoins();
    void ArmPayment();
    const std::string& LabelFor(float rate);

    Kestrix::Util::ITimeProvider& time_;
    Kestrix::Util::NumberFormatter& formatter_;
    HeartParticles::Pool& heartParticles_;
    ISnapGrid& board_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    IActiveBoosts& boosts_;
    ICurrencyTracker& wallet_;
    Timers::TimerManager& timers_;
    Engine::Runtime& runtime_;

    std::map<double, std::string> labelCache_;
    Engine::Event<float> coinRateUpdated_;
    Timers::Timer timer_;
    float coinsPending_ = 0.0f;
    float coinsPendingPerSecond_ = 0.0f;
};

} // namespace Zoravel::Game
