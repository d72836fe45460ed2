/*
 * Plays a bounce by queuing all its scale tweens at once, each delayed until the one before it
 * ends. They are registered under this component, so Cancel and destruction stop them together,
 * and the settle tween is kept to tell whether a bounce still runs.
 */
#include "board/grid/SpriteAnimationBounce.h"

#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"

namespace Zoravel::Game
{

void SpriteAnimationBounce::Construct(Services services)
{
    services_.emplace(services);
}

float SpriteAnimationBounce::Animate(float scaling)
{
    if (IsBouncing() || !services_)
        return 0.0f;
    const Services& s = *services_;
    float t = duration;
    float q = squashVal;
    float d = delay;
    desiredScale_ = scaling;
    Engine::Transform& target = transform();
    for (int echo = 0; echo < echoes; ++echo)
    {
        Tweens::Tween squash = s.tweens.Scale(target, Engine::Vector3{q * scaling, scaling / q, 1.0f}, t);
        squash.SetEase(Tweens::Ease::InOutCubic).SetDelay(d).SetTarget(*this);
        s.animations.AddAnimation(this, squash);
        Tweens::Tween stretch = s.tweens.Scale(target, Engine::Vector3{scaling / q, q * scaling, 1.0f}, t);
        stretch.SetEase(Tweens::Ease::InOutCubic).SetDelay(d + t).SetTarget(*this);
        s.animations.AddAnimation(this, stretch);
        d += 2.0f * t;
        t *= decay;
        // Only the part above 1 shrinks: 1.08 becomes 1.056. With the default fields d goes 0,
        // 0.3, 0.51, and 0.51 is returned.
        q = decay * (q - 1.0f) + 1.0f;
    }
    Tweens::Tween settle = s.tweens.Scale(target, Engine::Vector3{scaling, scaling, scaling}, t);
    settle.SetEase(Tweens::Ease::InOutCubic).SetDelay(d).SetTarget(*this);
    s.animations.AddAnimation(this, settle);
    settle_ = settle;
    return d;
}

void SpriteAnimationBounce::Cancel()
{
    if (services_)
        services_->animations.Cancel(this);
    // A stopped tween can leave the scale halfway, so it is set here; before any Animate that
    // scale is 1.
    transform().SetLocalScale(Engine::Vector3{desiredScale_, desiredScale_, desiredScale_});
    settle_.reset();
}

void SpriteAnimationBounce::OnDestroy()
{
    if (services_)
        services_->animations.Cancel(this);
}

} // namespace Zoravel::Game
