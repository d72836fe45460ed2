/*
 * Builds a short scale sequence whenever the object is enabled and cancels it when the object is
 * disabled or destroyed. Enabled before Construct, the object keeps its scale and does not pop.
 */
#include "board/grid/AnimateAppearance.h"

#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenSystem.h"

namespace Zoravel::Game
{

void AnimateAppearance::Construct(Services services)
{
    services_.emplace(services);
}

void AnimateAppearance::OnEnable()
{
    if (!services_)
        return;
    Tweens::TweenSystem& tweens = services_->tweens;
    Engine::Transform& target = transform();
    // Set at once, or the object would show at its old size during the start delay.
    target.SetLocalScale(Engine::Vector3::zero());
    Tweens::Sequence pop = tweens.NewSequence(*this);
    pop.AppendInterval(StartDelay)
        .Append(tweens.Scale(target, Overshoot, StepTime).SetEase(Tweens::Ease::InOutCubic))
        .Append(tweens.Scale(target, 1.0f, StepTime).SetEase(Tweens::Ease::InOutCubic));
    // Registered under this object, which is the key Cancel uses later.
    services_->animations.AddAnimation(this, pop);
}

void AnimateAppearance::OnDisable()
{
    if (services_)
        services_->animations.Cancel(this);
}

void AnimateAppearance::OnDestroy()
{
    if (services_)
        services_->animations.Cancel(this);
}

} // namespace Zoravel::Game
