#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"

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
class AnimationManager;
}

namespace Tweens
{
class TweenSystem;
}

namespace Zoravel::Game
{

class IExperienceTracker;
class ISnapGrid;

// Frames the main camera on the active board slots: at once when the world loads, and with a
// one-second tween whenever the platforms change.
class ZoomCameraToFitCommand final : public Di::IInitializable, public Di::IDisposable
{
public:
    static constexpr float MarginX = 225.0f;
    static constexpr float MarginY = 600.0f;
    static constexpr float CameraZ = -200.0f;
    static constexpr float TweenSeconds = 1.0f;
    // Above the board while the first-run tutorial needs room below it, then just below centre.
    static constexpr float TutorialOffsetY = 200.0f;
    static constexpr float PlayOffsetY = -25.0f;

    using Interfaces = Di::Implements<Di::IInitializable, Di::IDisposable>;
    using Inject =
        Di::Deps<Kestrix::Util::AnimationManager&, Tweens::TweenSystem&, Kestrix::SaveData::ISaveManager&,
                 IExperienceTracker&, ISnapGrid&, Engine::Runtime&>;

    ZoomCameraToFitCommand(Kestrix::Util::AnimationManager& animations, Tweens::TweenSystem& tweens,
                           Kestrix::SaveData::ISaveManager& saveManager, IExperienceTracker& experience,
                           ISnapGrid& board, Engine::Runtime& runtime);

    void Invoke(bool doTween);

    // Refits with a tween on every platforms change.
    void Initialize() override;
    void Dispose() override;

private:
    Kestrix::Util::AnimationManager& animations_;
    Tweens::TweenSystem& tweens_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    IExperienceTracker& experience_;
    ISnapGrid& board_;
    Engine::Runtime& runtime_;
    Engine::ScopedConnection platformsChanged_;
};

} // namespace Zoravel::Game
