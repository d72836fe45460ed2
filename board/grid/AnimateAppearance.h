#pragma once

#include "core/util/lifecycle/AnimationManager.h"
#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Behaviour.h"

#include <optional>

namespace Tweens
{
class TweenSystem;
}

namespace Zoravel::Game
{

// A pop-in each time the object is shown: from nothing, a little past full size, then back.
class AnimateAppearance final : public Engine::Behaviour, public Di::Injectable<AnimateAppearance>
{
public:
    static constexpr float StartDelay = 0.15f;
    static constexpr float StepTime = 0.1f;
    static constexpr float Overshoot = 1.1f;

    struct Services
    {
        Kestrix::Util::AnimationManager& animations;
        Tweens::TweenSystem& tweens;
    };
    using InjectConstruct = Di::Deps<Kestrix::Util::AnimationManager&, Tweens::TweenSystem&>;
    void Construct(Services services);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::optional<Services> services_;
};

} // namespace Zoravel::Game
