#pragma once

#include "core/util/lifecycle/AnimationManager.h"
#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

#include <optional>

namespace Zoravel::Game
{

// The squash-and-stretch bounce of an animal's sprite: a few echoes that shrink by `decay`, then
// a settle back to the scale it was asked for. One bounce at a time.
class SpriteAnimationBounce final : public Engine::Behaviour, public Di::Injectable<SpriteAnimationBounce>
{
public:
    float duration = 0.15f;
    float squashVal = 1.08f;
    int echoes = 2;
    float delay = 0.0f;
    float decay = 0.7f;

    struct Services
    {
        Kestrix::Util::AnimationManager& animations;
        Tweens::TweenSystem& tweens;
    };
    using InjectConstruct = Di::Deps<Kestrix::Util::AnimationManager&, Tweens::TweenSystem&>;
    void Construct(Services services);

    // The seconds until the settle starts; 0, and nothing done, while a bounce runs.
    float Animate(float scaling);
    // Ends the bounce at once, at the scale it was asked for.
    void Cancel();
    bool IsBouncing() const { return settle_.has_value() && settle_->IsActive(); }

protected:
    void OnDestroy() override;

private:
    std::optional<Services> services_;
    std::optional<Tweens::Tween> settle_;
    float desiredScale_ = 1.0f;
};

} // namespace Zoravel::Game
