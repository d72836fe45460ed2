/*
 * Runs the spawner button's countdown, taps and feedback. Update lowers SpawnTimeRemaining by the
 * frame time and a tap lowers it by a second; whichever finds it expired asks the spawner for a
 * bundle and restarts it from interval_. That interval is read afresh every frame, and the
 * progress bar and label are both derived from it. Construct has to supply the services first:
 * without them the frame update and the tap handler do nothing.
 */
#include "board/spawning/TileSpawnProgress.h"

#include "board/spawning/ITileSpawner.h"
#include "core/data/PurchaseData.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/debug/DebugSettings.h"
#include "core/util/haptics/VibrationManager.h"
#include "core/util/lifecycle/AnimationManager.h"
#include "core/views/AudioClips.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Format.h"
#include "platform/timer/TimerManager.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zoravel::Game
{

namespace
{
// No positive float is smaller, so a value below this is zero or negative.
constexpr float SmallestPositive = std::numeric_limits<float>::denorm_min();
constexpr float PulseScale = 1.1f;
constexpr float PulseSeconds = 0.1f;
constexpr float TapSeconds = 1.0f;
// The tint a disabled button shows.
constexpr Engine::Color DisabledTint{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};

using Kestrix::Util::VibrationType;
} // namespace

void TileSpawnProgress::Construct(Services services)
{
    // Services consists of references and cannot be assigned, so the optional is filled by
    // emplace.
    services_.emplace(std::move(services));
    for (VibrationType type :
         {VibrationType::HapticImpactLight, VibrationType::HapticImpactMedium, VibrationType::HapticSelect})
        services_->vibration.Prepare(type);
}

int TileSpawnProgress::LabelSeconds(float remaining, float interval)
{
    // Truncating and adding one keeps the label at 1 or more: 3.5 gives 4 and -0.5 gives 1. A full
    // 10.0 would give 11, which the cap brings back to 10.
    const int left = static_cast<int>(std::max(0.0f, remaining)) + 1;
    return std::min(left, static_cast<int>(interval));
}

float TileSpawnProgress::CurrentInterval() const
{
    const Services& s = services();
    // The debug switch is tested first, so it wins over a purchased FasterBundles.
    if (s.debug.OneTapBundles)
        return OneTapSpawnIntervalSeconds;
    if (s.saveManager.Settings().IsProductActive(Kestrix::Data::PurchaseData::Id::FasterBundles))
        return FasterSpawnIntervalSeconds;
    return BaseSpawnIntervalSeconds;
}

void TileSpawnProgress::Start()
{
    // The resting scales are recorded before any pulse, because Pulse resets to them and scales
    // from them.
    startScale_ = transform().localScale();
    if (ProgressText)
        labelStartScale_ = ProgressText->transform().localScale();
    if (!services_)
        return;
    // The timer first fires after a second, so the label is filled in at once.
    RefreshLabel();
    labelTimer_ = services_->timers.Register(1.0f, [this] { RefreshLabel(); },
                                             {.looped = true, .owner = &gameObject()});
}

void TileSpawnProgress::Update()
{
    if (!services_)
        return;
    const Services& s = *services_;
    const float delta = runtime().time().deltaTime();
    // A changed interval applies from this frame to the bar and the next restart; the time already
    // remaining is not rescaled.
    interval_ = CurrentInterval();
    if (ProgressBar)
        ProgressBar->SetFillAmount(1.0f - std::max(0.0f, SpawnTimeRemaining) / interval_);

    const bool canSpawn = s.spawner.CanSpawn();
    // The frame that takes the countdown to zero or below only subtracts; the bundle drops on the
    // next frame that may spawn. The restart uses the full interval, so any overshoot is not
    // carried over.
    if (canSpawn && SpawnTimeRemaining > SmallestPositive && !IsPaused)
    {
        SpawnTimeRemaining -= delta;
    }
    else if (canSpawn && !IsPaused)
    {
        SpawnDefaultBundle();
        SpawnTimeRemaining = interval_;
    }

    // Asked again because the bundle just dropped may have taken the last seat.
    const bool canSpawnNow = s.spawner.CanSpawn();
    if (Full)
        Full->SetActive(!canSpawnNow);
    if (Progress)
        Progress->SetActive(canSpawnNow);

    timeSinceLastTap_ += delta;
    if (TapHand)
        TapHand->SetActive(
            ForceTutorialHand ||
            (timeSinceLastTap_ > s.serverSettings.ShowBundleTapHandThreshold() && canSpawnNow && !IsPaused));

    if (transform().hasChanged())
    {
        positionChanged_.Invoke();
        // Cleared only after the listeners have run; otherwise the event would be raised again
        // every frame.
        transform().SetHasChanged(false);
    }
}

void TileSpawnProgress::OnMouseUpAsButton()
{
    if (!services_)
        return;
    const Services& s = *services_;
    // Counted before any other test, so taps on a full board are included.
    s.saveManager.PlayerData().SpawnerTaps += 1;
    // While paused, Update never spawns, so this branch is how an expired countdown still yields a
    // bundle.
    if (SpawnTimeRemaining < SmallestPositive)
    {
        // No test for space: with a full board only the countdown restarts.
        SpawnDefaultBundle();
        SpawnTimeRemaining = interval_;
    }
    else if (s.spawner.CanSpawn())
    {
        Pulse();
        s.audioClips.PlayTapSound();
        s.vibration.Vibrate(VibrationType::HapticImpactLight);
        // This may go below zero: 0.4 becomes -0.6, and the next unpaused Update with space drops
        // the bundle.
        SpawnTimeRemaining -= TapSeconds;
    }
    timeSinceLastTap_ = 0.0f;
    // Shows the tap's effect now instead of at the label timer's next tick.
    RefreshLabel();
}

void TileSpawnProgress::SpawnDefaultBundle()
{
    services().spawner.SpawnTile(transform().position(), -1, false, ContainerType::None);
}

void TileSpawnProgress::RefreshLabel()
{
    if (ProgressText)
        ProgressText->SetText(Engine::Format("{0}", LabelSeconds(SpawnTimeRemaining, interval_)));
}

void TileSpawnProgress::Pulse()
{
    // A new pulse replaces one still running, so quick taps never leave the button grown.
    const Services& s = services();
    // Both sequences below are registered under this, the same key that is cancelled here. The
    // scale is then reset by hand, since a cancelled pulse may have stopped halfway.
    s.animations.Cancel(this);
    transform().SetLocalScale(startScale_);
    s.animations.AddAnimation(
        this,
        s.tweens.NewSequence(*this)
            .Append(s.tweens.Scale(transform(), startScale_ * PulseScale, PulseSeconds)
                        .SetEase(Tweens::Ease::InOutCubic))
            .Append(
                s.tweens.Scale(transform(), startScale_, PulseSeconds).SetEase(Tweens::Ease::InOutCubic)));
    if (!ProgressText)
        return;
    Engine::Transform& label = ProgressText->transform();
    label.SetLocalScale(labelStartScale_);
    s.animations.AddAnimation(
        this,
        s.tweens.NewSequence(*this)
            .Append(s.tweens.Scale(label, labelStartScale_ * PulseScale, PulseSeconds)
                        .SetEase(Tweens::Ease::InOutCubic))
            .Append(s.tweens.Scale(label, labelStartScale_, PulseSeconds).SetEase(Tweens::Ease::InOutCubic)));
}

void TileSpawnProgress::SetInteractable(bool interactable)
{
    // Only the stored flag and the tint change; the tap handler does not read the flag.
    interactable_ = interactable;
    const Engine::Color tint = interactable ? Engine::Color::white() : DisabledTint;
    for (Engine::SpriteRenderer* renderer :
         gameObject().GetComponentsInChildren<Engine::SpriteRenderer>(true))
        renderer->SetColor(tint);
}

void TileSpawnProgress::OnDestroy()
{
    // The pulses animate this object's transform, so they are cancelled before it goes.
    if (services_)
        services_->animations.Cancel(this);
}

} // namespace Zoravel::Game
