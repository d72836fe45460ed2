#pragma once

#include "board/spawning/ITileSpawner.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/debug/DebugSettings.h"
#include "core/util/haptics/VibrationManager.h"
#include "core/util/lifecycle/AnimationManager.h"
#include "core/views/AudioClips.h"
#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/input/PointerHandlers.h"
#include "platform/timer/Timer.h"
#include "platform/timer/TimerManager.h"
#include "platform/tween/TweenSystem.h"

#include <optional>

namespace Engine
{
class GameObject;
namespace UI
{
class Image;
class Text;
} // namespace UI
} // namespace Engine

namespace Zoravel::Game
{

// The spawner button on the board: it counts down and drops a default bundle when the countdown
// ends; each tap takes a second off. The countdown stands still while the board is full or the
// button is paused. It is not saved: every world scene starts it at 10 seconds.
class TileSpawnProgress final : public Engine::Behaviour,
                                public Engine::IMouseHandler,
                                public Di::Injectable<TileSpawnProgress>
{
public:
    static constexpr float BaseSpawnIntervalSeconds = 10.0f;
    static constexpr float FasterSpawnIntervalSeconds = 5.0f;
    static constexpr float OneTapSpawnIntervalSeconds = 1.0f;

    struct Services
    {
        ITileSpawner& spawner;
        Kestrix::SaveData::ISaveManager& saveManager;
        Debugging::DebugSettings& debug;
        Kestrix::Util::IServerSettings& serverSettings;
        Timers::TimerManager& timers;
        Kestrix::Util::AnimationManager& animations;
        Tweens::TweenSystem& tweens;
        Kestrix::Views::AudioClips& audioClips;
        Kestrix::Util::VibrationManager& vibration;
    };
    using InjectConstruct =
        Di::Deps<ITileSpawner&, Kestrix::SaveData::ISaveManager&, Debugging::DebugSettings&,
                 Kestrix::Util::IServerSettings&, Timers::TimerManager&, Kestrix::Util::AnimationManager&,
                 Tweens::TweenSystem&, Kestrix::Views::AudioClips&, Kestrix::Util::VibrationManager&>;
    void Construct(Services services);

    // Editor references.
    Engine::Ref<Engine::UI::Image> ProgressBar;
    Engine::Ref<Engine::UI::Text> ProgressText;
    Engine::Ref<Engine::GameObject> Progress; // shown while bundles can come
    Engine::Ref<Engine::GameObject> Full;     // shown while the board is full
    Engine::Ref<Engine::GameObject> TapHand;

    // Other features set these: the frenzy shortens the countdown, the tutorial pauses it.
    float SpawnTimeRemaining = BaseSpawnIntervalSeconds;
    bool IsPaused = false;
    bool ForceTutorialHand = false;

    float SpawnInterval() const { return interval_; }
    float TimeSinceLastTap() const { return timeSinceLastTap_; }
    // The button's interactable look.
    void SetInteractable(bool interactable);
    bool Interactable() const { return interactable_; }
    Engine::Sink<> OnPositionChanged() { return positionChanged_; }

    // "{0}": the whole seconds left, counted up, at most the interval.
    static int LabelSeconds(float remaining, float interval);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnMouseUpAsButton() override;

private:
    float CurrentInterval() const;
    void SpawnDefaultBundle();
    void RefreshLabel();
    void Pulse();

    // What Construct received; asking before Construct is a wiring fault and throws.
    const Services& services() const { return services_.value(); }

    std::optional<Services> services_;
    float interval_ = BaseSpawnIntervalSeconds;
    float timeSinceLastTap_ = 0.0f;
    bool interactable_ = true;
    Engine::Vector3 startScale_ = Engine::Vector3::one();
    Engine::Vector3 labelStartScale_ = Engine::Vector3::one();
    Timers::Timer labelTimer_;
    Engine::Event<> positionChanged_;
};

} // namespace Zoravel::Game
