/*
 * Runs the butterfly frenzy from the first catch to the payout. Each catch raises a count and
 * sends the butterfly to the counter; the third queues a celebration, and closing that starts the
 * frenzy. While it runs, Tick accrues the bonus and counts down to EndBonus, which leaves the sum
 * pending until the view calls CollectBonus. Starting also changes settings shared with the rest
 * of the game, namely the heart interval, the one-tap bundle flag and the music pitch, so EndBonus
 * and Dispose have to put back what they can.
 */
#include "board/butterflies/ButterflyBonus.h"

#include "board/achievements/AchievementSignals.h"
#include "board/butterflies/BonusHeartsView.h"
#include "board/butterflies/Butterfly.h"
#include "board/butterflies/ButterflyCounter.h"
#include "board/butterflies/IButterflyBonusData.h"
#include "board/butterflies/IDoubleButterflyBonusView.h"
#include "board/economy/CurrencyGranter.h"
#include "board/spawning/TileSpawnProgress.h"
#include "core/analytics/DesignEvent.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/worlds/SpriteManager.h"
#include "core/data/worlds/SpriteSet.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/debug/DebugSettings.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/AudioClips.h"
#include "core/views/IconSprite.h"
#include "platform/audio/AudioSource.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/timer/TimerManager.h"
#include "platform/tween/TweenSystem.h"

#include <algorithm>

namespace Zoravel::Animation
{

namespace
{
constexpr float CatchSoundDelaySeconds = 1.0f;
constexpr float CounterSlideOutSeconds = 5.0f;
constexpr float FlightSeconds = 1.0f;
constexpr float MusicResumeSeconds = 1.0f;
constexpr float ActivationDelaySeconds = 2.0f;

void Play(const Engine::Ref<Engine::AudioSource>& source)
{
    if (source)
        source->Play();
}
} // namespace

// The view and the counter are kept apart from the other services because they may be empty later:
// each use tests them first.
ButterflyBonus::ButterflyBonus(Game::IButterflyBonusData& bonusData, Kestrix::Analytics::IAnalyticsProvider& analytics,
                               Kestrix::Views::AudioClips& audioClips, Kestrix::Util::IServerSettings& settings,
                               Game::BonusHeartsView& bonusHeartsView, Game::TileSpawnProgress& spawnProgress,
                               Debugging::DebugSettings& debug, Game::ButterflyCounter& counter,
                               Game::HeartParticles::Pool& heartParticles, Game::CurrencyGranter& granter,
                               Game::FancyUnlockView::Pool& celebrations,
                               Kestrix::Localization::ILocalizedTextProvider& texts, Di::SignalBus& signals,
                               Views::IDoubleButterflyBonusView& doubleBonusView,
                               Kestrix::Util::SpriteManager& spriteManager, Kestrix::SaveData::ISaveManager& saveManager,
                               Timers::TimerManager& timers, Tweens::TweenSystem& tweens, Engine::Runtime& runtime)
    : s_{bonusData, analytics,   audioClips, settings, spawnProgress,   debug,         heartParticles,
         granter,   celebrations, texts,     signals,  doubleBonusView, spriteManager, saveManager,
         timers,    tweens,       runtime},
      view_(bonusHeartsView), counter_(counter)
{
    // The view holds a plain pointer to this object, which Dispose takes back.
    bonusHeartsView.Attach(this);
}

ButterflyBonus::~ButterflyBonus()
{
    Dispose();
}

bool ButterflyBonus::IsActive() const
{
    return s_.bonusData.IsBonusActive();
}

// Runs an action later and keeps its timer in delays_, which Dispose clears because the actions
// capture this object. Finished timers are dropped first, so the list does not grow with every
// catch.
void ButterflyBonus::After(float seconds, std::function<void()> action)
{
    std::erase_if(delays_, [](const Timers::Timer& timer) { return timer.isDone(); });
    delays_.push_back(s_.timers.Register(seconds, std::move(action)));
}

// Takes over a butterfly that has just been caught and paused. The count goes up at once, but the
// counter shows it when the butterfly arrives.
void ButterflyBonus::CaughtOne(Butterfly& butterfly)
{
    // The former catch is settled before the count goes up, so the counter gets its level without
    // this new one.
    if (flightStarted_)
        FinishFlight();
    Play(s_.audioClips.Collect);
    // Carries the count before this catch: 0 for the first butterfly, 2 for the third.
    s_.analytics.SendDesignEvent(Kestrix::Analytics::DesignEvent::BonusButterflyCaught,
                                 static_cast<std::int32_t>(s_.bonusData.ButterfliesCaught()));
    // Still filled when the former butterfly was waiting and no flight had begun. It goes without
    // a burst, as there is room for one reference.
    if (caught_)
        caught_->DestroyMe();
    caught_ = Engine::Ref<Butterfly>(butterfly);
    s_.bonusData.SetButterfliesCaught(s_.bonusData.ButterfliesCaught() + 1);
    s_.signals.Fire(Kestrix::Achievement::ButterfliesCaughtSignal{1});
    After(CatchSoundDelaySeconds, [this] { Play(s_.audioClips.Collect2); });
    After(CatchSoundDelaySeconds, [this] { Play(s_.audioClips.Trill); });
    // The butterfly hangs still for this second. The action flies whichever butterfly caught_
    // holds by then, not necessarily this one.
    After(CatchSoundDelaySeconds, [this] { FlyToCounter(); });
    if (counter_)
        counter_->Show();
    // True from a count of 3, so the third catch celebrates. Catches during a frenzy still count
    // but do not queue another.
    if (s_.bonusData.ButterfliesCaught() > 2 && !s_.bonusData.IsBonusActive())
        ShowCelebration();
}

// Does the work of Arrived on the spot, where the butterfly happens to be, without timing the
// counter's slide-out.
void ButterflyBonus::FinishFlight()
{
    flight_.Kill();
    if (counter_)
        counter_->SetLevel(s_.bonusData.ButterfliesCaught());
    if (caught_)
    {
        Burst(caught_->transform().position());
        caught_->DestroyMe();
        caught_ = Engine::Ref<Butterfly>();
    }
}

void ButterflyBonus::FlyToCounter()
{
    // Empty when a newer catch has already settled this butterfly.
    if (!caught_)
        return;
    flightStarted_ = true;
    // Without an anchor the target is the butterfly's own place: it stays put for the flight time,
    // and Arrived still runs.
    const Engine::Vector3 target =
        counter_ && counter_->Anchor ? counter_->Anchor->position() : caught_->transform().position();
    // Two quick catches can both end up here for one butterfly. With catches at 0 and 0.4 seconds,
    // the second butterfly sets off at 1.0 and its flight restarts at 1.4.
    flight_.Kill();
    flight_ = s_.tweens.Move(caught_->transform(), target, FlightSeconds)
                  .SetEase(Tweens::Ease::InOutCubic)
                  .OnComplete([this] { Arrived(); });
}

void ButterflyBonus::Arrived()
{
    // Reads the current count, not the one at the time of the catch.
    if (counter_)
        counter_->SetLevel(s_.bonusData.ButterfliesCaught());
    if (caught_)
    {
        Burst(caught_->transform().position());
        caught_->DestroyMe();
        // Emptied so that the next catch does not try to settle a butterfly that is already gone.
        caught_ = Engine::Ref<Butterfly>();
    }
    slideOut_ = s_.timers.Register(CounterSlideOutSeconds,
                                   [this]
                                   {
                                       if (counter_)
                                           counter_->Hide();
                                   });
}

void ButterflyBonus::Burst(Engine::Vector3 position)
{
    // The pulses share a fixed pool with the heart income; a full pool shows no burst.
    if (s_.heartParticles.ActiveCount() >= Game::HeartParticles::PoolSize)
        return;
    s_.heartParticles.Spawn(std::string(), position);
}

void ButterflyBonus::ShowCelebration()
{
    Game::FancyUnlockView& view = s_.celebrations.Spawn();
    view.SetDestroyOnClose(true);
    // The counter's icon is the fallback; a sprite named for the current world replaces it. With
    // neither, the unlock is set up without an icon.
    Engine::SpritePtr icon = counter_ ? counter_->ButterflyIcon : nullptr;
    if (const Kestrix::Data::SpriteSet* sprites = s_.spriteManager.CurrentSpriteSet.get())
    {
        const std::string id =
            sprites->GetSprite(Kestrix::Data::SpriteId::Butterfly, s_.saveManager.Settings().CurrentWorld(), "");
        if (!id.empty())
            icon = Kestrix::Views::IconSprite(id);
    }
    // Connections of closed celebrations are dropped here; live ones are held until Dispose,
    // because the handler captures this object.
    std::erase_if(celebrationHides_, [](const Engine::ScopedConnection& c) { return !c.Connected(); });
    // Connected before the view is queued, so its closing cannot be missed. The frenzy waits for
    // that, however long the view stays open.
    celebrationHides_.emplace_back(view.HideAction().Add([this] { StartBonus(); }));
    const std::string title = s_.texts.GetLocalString("BUTTERFLY_FRENZY");
    const std::string description = s_.texts.GetLocalString("BUTTERFLY_FRENZY_DESC");
    if (icon)
        view.SetupUnlock(Game::FancyUnlockType::BuyItem, title, description, std::move(icon), view.ActiveWorldColor());
    else
        view.SetupUnlock(Game::FancyUnlockType::BuyItem, title, description, view.ActiveWorldColor());
    view.QueueForDisplay();
}

// Swaps the music's speed under cover of a sound: the music stops, the sting plays, and a second
// later the music starts again at the new pitch.
void ButterflyBonus::ChangeMusic(const Engine::Ref<Engine::AudioSource>& sting, float pitch)
{
    if (s_.audioClips.Music)
        s_.audioClips.Music->Stop();
    Play(sting);
    After(MusicResumeSeconds,
          [this, pitch]
          {
              // Tested again because the source may have gone during the delay.
              if (!s_.audioClips.Music)
                  return;
              s_.audioClips.Music->SetPitch(pitch);
              s_.audioClips.Music->Play();
          });
}

// Leaves bonusAmount_ as it is: CollectBonus is what zeroes it, so a sum not yet collected carries
// on into this frenzy.
void ButterflyBonus::StartBonus()
{
    s_.analytics.SendDesignEvent(Kestrix::Analytics::DesignEvent::BonusStart);
    ChangeMusic(s_.audioClips.SpeedUp, FrenzyMusicPitch);
    if (view_)
        view_->Show();
    s_.granter.HeartInterval = FrenzyHeartInterval;
    s_.debug.OneTapBundles = true;
    // Cuts short the wait for the next spawn, which would otherwise run out at the length set
    // before the frenzy.
    s_.spawnProgress.SpawnTimeRemaining = 1.0f;
    // Tick does nothing until this is set, and the view refuses to collect while it is.
    s_.bonusData.SetIsBonusActive(true);
    s_.bonusData.SetBonusTimeRemainingSeconds(BonusDurationSeconds);
}

// Starts a frenzy without catches or a celebration, two seconds after its sound.
void ButterflyBonus::ActivateBonusPeriod()
{
    Play(s_.audioClips.Collect);
    After(ActivationDelaySeconds, [this] { StartBonus(); });
}

void ButterflyBonus::Tick()
{
    if (!s_.bonusData.IsBonusActive())
        return;
    const float delta = s_.runtime.time().deltaTime();
    s_.bonusData.SetBonusTimeRemainingSeconds(s_.bonusData.BonusTimeRemainingSeconds() - delta);
    // Income of 100 a second, a frame of 0.02 seconds and a multiplier of 3 add 6. The frame that
    // ends the frenzy counts in full.
    bonusAmount_ += s_.granter.GetCurrencyPerSecond() * delta * s_.settings.ButterflyBonusTickMultiplier();
    if (view_)
        view_->SetBonusAmount(bonusAmount_);
    // Checked last, so the label already shows the final sum when the frenzy ends.
    if (s_.bonusData.BonusTimeRemainingSeconds() <= 0.0f)
        EndBonus();
}

void ButterflyBonus::EndBonus()
{
    ChangeMusic(s_.audioClips.SlowDown, 1.0f);
    s_.granter.HeartInterval = NormalHeartInterval;
    s_.debug.OneTapBundles = false;
    s_.analytics.SendDesignEvent(Kestrix::Analytics::DesignEvent::BonusEnd, bonusAmount_);
    // Both counts restart together, so the next frenzy needs three new catches.
    s_.bonusData.SetButterfliesCaught(0);
    s_.bonusData.SetButterfliesSpawned(0);
    s_.bonusData.SetIsBonusActive(false);
    // The sum stays in bonusAmount_ until the player collects it, and the view starts pulsing to
    // ask for that tap.
    s_.bonusData.SetIsAwardPending(true);
    if (view_)
        view_->SetBonusPending(true);
    if (counter_)
        counter_->SetLevel(0);
}

// Adds a bundle's share as so many seconds of income: 100 a second and a multiplier of 5 add 500.
// The label follows on the next Tick of a running frenzy.
void ButterflyBonus::AddOpenBonus()
{
    bonusAmount_ += s_.granter.GetCurrencyPerSecond() * s_.settings.ButterflyBonusBundleMultiplier();
}

void ButterflyBonus::AddBonusAmount(float amount)
{
    bonusAmount_ += amount;
    if (view_)
        view_->SetBonusAmount(bonusAmount_);
}

// Hands the sum to one of two payers and returns it, so that the view can drain its label from the
// same figure.
float ButterflyBonus::CollectBonus()
{
    const float collected = bonusAmount_;
    s_.analytics.SendDesignEvent(Kestrix::Analytics::DesignEvent::BonusCollected, collected);
    if (s_.settings.EnableDoubleButterflyBonus())
    {
        // Nothing is granted on this path; the double bonus view receives the sum instead.
        s_.doubleBonusView.SetBonusAmount(collected);
        s_.doubleBonusView.QueueForDisplay();
    }
    else
    {
        if (s_.audioClips.Tally)
        {
            s_.audioClips.Tally->SetLoop(true);
            s_.audioClips.Tally->Play();
        }
        After(DrainTimeSeconds,
              [this]
              {
                  // Ending the loop, not the sound, lets the current pass play out.
                  if (s_.audioClips.Tally)
                      s_.audioClips.Tally->SetLoop(false);
              });
        s_.granter.AddCoinsPending(collected);
    }
    // Zeroed after the sum has been passed on, so a second call would collect 0.
    bonusAmount_ = 0.0f;
    s_.bonusData.SetIsAwardPending(false);
    return collected;
}

void ButterflyBonus::Dispose()
{
    // The bundle flag belongs to the whole run: a frenzy cut short by the scene's end must not
    // leave the next scene's spawner at one second.
    if (s_.bonusData.IsBonusActive())
    {
        s_.granter.HeartInterval = NormalHeartInterval;
        s_.bonusData.SetIsBonusActive(false);
    }
    // Outside the test above, so the flag is cleared even when no frenzy is running.
    s_.debug.OneTapBundles = false;
    flight_.Kill();
    slideOut_.Cancel();
    // Delayed actions and celebration handlers both capture this object, so neither list may
    // outlive it.
    delays_.clear();
    celebrationHides_.clear();
    // A tap after this finds no bonus attached and does nothing.
    if (view_)
        view_->Attach(nullptr);
}

} // namespace Zoravel::Animation
