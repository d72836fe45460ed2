#pragma once

#include "board/butterflies/IButterflyBonus.h"
#include "board/celebrations/FancyUnlockView.h"
#include "board/economy/HeartParticles.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/ITickable.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/timer/Timer.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <string>
#include <vector>

namespace Di
{
class SignalBus;
}

namespace Engine
{
class AudioSource;
class Runtime;
} // namespace Engine

namespace Timers
{
class TimerManager;
}

namespace Tweens
{
class TweenSystem;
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

namespace Kestrix::Views
{
class AudioClips;
}

namespace Zoravel::Debugging
{
struct DebugSettings;
}

namespace Zoravel::Views
{
class IDoubleButterflyBonusView;
}

namespace Zoravel::Game
{
class BonusHeartsView;
class ButterflyCounter;
class CurrencyGranter;
class IButterflyBonusData;
class TileSpawnProgress;
} // namespace Zoravel::Game

namespace Zoravel::Animation
{

class Butterfly;

// The butterfly frenzy. The third catch toward it shows a celebration; when that closes, 30
// seconds of frenzy follow: faster music, a bundle every second, a heart pulse every second, and
// bonus hearts accruing from the board's income every frame and from every bundle opened. The
// bonus then waits on its widget until the player collects it, paid into the wallet over 2.5
// seconds or offered for doubling. Nothing of it is saved. Ending the scene mid-frenzy puts the
// run-wide bundle flag and the pulse interval back.
class ButterflyBonus final : public Game::IButterflyBonus, public Di::ITickable, public Di::IDisposable
{
public:
    static constexpr float BonusDurationSeconds = 30.0f;
    static constexpr float DrainTimeSeconds = 2.5f;
    static constexpr float FrenzyHeartInterval = 1.0f;
    static constexpr float NormalHeartInterval = 5.0f;
    static constexpr float FrenzyMusicPitch = 1.2f;

    using Interfaces = Di::Implements<Game::IButterflyBonus, Di::ITickable, Di::IDisposable>;
    using Inject = Di::Deps<Game::IButterflyBonusData&, Kestrix::Analytics::IAnalyticsProvider&,
                            Kestrix::Views::AudioClips&, Kestrix::Util::IServerSettings&, Game::BonusHeartsView&,
                            Game::TileSpawnProgress&, Debugging::DebugSettings&, Game::ButterflyCounter&,
                            Game::HeartParticles::Pool&, Game::CurrencyGranter&, Game::FancyUnlockView::Pool&,
                            Kestrix::Localization::ILocalizedTextProvider&, Di::SignalBus&,
                            Views::IDoubleButterflyBonusView&, Kestrix::Util::SpriteManager&,
                            Kestrix::SaveData::ISaveManager&, Timers::TimerManager&, Tweens::TweenSystem&,
                            Engine::Runtime&>;

    ButterflyBonus(Game::IButterflyBonusData& bonusData, Kestrix::Analytics::IAnalyticsProvider& analytics,
                   Kestrix::Views::AudioClips& audioClips, Kestrix::Util::IServerSettings& settings,
                   Game::BonusHeartsView& bonusHeartsView, Game::TileSpawnProgress& spawnProgress,
                   Debugging::DebugSettings& debug, Game::ButterflyCounter& counter,
                   Game::HeartParticles::Pool& heartParticles, Game::CurrencyGranter& granter,
                   Game::FancyUnlockView::Pool& celebrations, Kestrix::Localization::ILocalizedTextProvider& texts,
                   Di::SignalBus& signals, Views::IDoubleButterflyBonusView& doubleBonusView,
                   Kestrix::Util::SpriteManager& spriteManager, Kestrix::SaveData::ISaveManager& saveManager,
                   Timers::TimerManager& timers, Tweens::TweenSystem& tweens, Engine::Runtime& runtime);
    ~ButterflyBonus() override;

    // An ordinary butterfly was caught: it is held until it has flown to the counter.
    void CaughtOne(Butterfly& butterfly);
    bool IsActive() const;
    // Starts a frenzy two seconds from now, with no celebration and no change to the catches.
    void ActivateBonusPeriod() override;
    // The share of a bundle opened during the frenzy.
    void AddOpenBonus();
    // Pays the bonus (or offers to double it) and returns the amount collected.
    float CollectBonus();
    void AddBonusAmount(float amount);
    float BonusAmount() const { return bonusAmount_; }

    void Tick() override;
    void Dispose() override;

private:
    struct Services
    {
        Game::IButterflyBonusData& bonusData;
        Kestrix::Analytics::IAnalyticsProvider& analytics;
        Kestrix::Views::AudioClips& audioClips;
        Kestrix::Util::IServerSettings& settings;
        Game::TileSpawnProgress& spawnProgress;
        Debugging::DebugSettings& debug;
        Game::HeartParticles::Pool& heartParticles;
        Game::CurrencyGranter& granter;
        Game::FancyUnlockView::Pool& celebrations;
        Kestrix::Localization::ILocalizedTextProvider& texts;
        Di::SignalBus& signals;
        Views::IDoubleButterflyBonusView& doubleBonusView;
        Kestrix::Util::SpriteManager& spriteManager;
        Kestrix::SaveData::ISaveManager& saveManager;
        Timers::TimerManager& timers;
        Tweens::TweenSystem& tweens;
        Engine::Runtime& runtime;
    };

    void FinishFlight();
    void FlyToCounter();
    void Arrived();
    void Burst(Engine::Vector3 position);
    void ShowCelebration();
    void StartBonus();
    void EndBonus();
    void ChangeMusic(const Engine::Ref<Engine::AudioSource>& sting, float pitch);
    void After(float seconds, std::function<void()> action);

    Services s_;
    // Scene objects: they may go before the scene's container ends.
    Engine::Ref<Game::BonusHeartsView> view_;
    Engine::Ref<Game::ButterflyCounter> counter_;
    Engine::Ref<Butterfly> caught_;
    float bonusAmount_ = 0.0f;
    // Set once the first fly-to-counter has started; it stays set.
    bool flightStarted_ = false;
    Tweens::Tween flight_;
    Timers::Timer slideOut_;
    // The one-shot delays of catches and music changes, each ending with the bonus.
    std::vector<Timers::Timer> delays_;
    std::vector<Engine::ScopedConnection> celebrationHides_;
};

} // namespace Zoravel::Animation
