/*
 * Runs a repeating delayed call that starts a rotation sequence each time it fires. Both are
 * registered with the animation manager under this object, so one Cancel ends them together, and
 * their handles tell IsShaking whether anything is still going on.
 */
#include "board/grid/AnimateShake.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"

#include <algorithm>
#include <exception>

namespace Zoravel::Game
{

void AnimateShake::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void AnimateShake::Construct(Services services)
{
    services_.emplace(services);
}

void AnimateShake::StartShake(int repeatCount)
{
    if (!services_)
        return;
    try
    {
        // Infinity becomes -1 loops, 0 and 1 both become one loop, and 3 stays 3.
        const int loops = repeatCount == Infinity ? -1 : std::max(1, repeatCount);
        Tweens::Tween call = services_->tweens.DelayedCall(*this, shakeDelay, [this] { Wiggle(); });
        call.SetLoops(loops);
        services_->animations.AddAnimation(this, call);
        wiggle_ = call;
    }
    catch (const std::exception& error)
    {
        Engine::Debug::LogError(error.what());
    }
}

void AnimateShake::Wiggle()
{
    if (!services_)
        return;
    Tweens::TweenSystem& tweens = services_->tweens;
    Engine::Transform& target = transform();
    Tweens::Sequence wiggle = tweens.NewSequence(*this);
    // Takes 0.15 + 0.09 + 0.09 + 0.15 = 0.48 s and ends upright, so repeats do not add up to a
    // tilt.
    wiggle.Append(tweens.RotateZ(target, 15.0f, 0.15f).SetEase(Tweens::Ease::Linear))
        .Append(tweens.RotateZ(target, -15.0f, 0.09f).SetEase(Tweens::Ease::Linear))
        .Append(tweens.RotateZ(target, 15.0f, 0.09f).SetEase(Tweens::Ease::Linear))
        .Append(tweens.RotateZ(target, 0.0f, 0.15f).SetEase(Tweens::Ease::Linear));
    services_->animations.AddAnimation(this, wiggle);
    motion_ = wiggle;
}

// Leaves the rotation where it is; a caller who wants the object upright has to reset it.
void AnimateShake::StopShake()
{
    if (services_)
        services_->animations.Cancel(this);
    wiggle_.reset();
    motion_.reset();
}

void AnimateShake::Update()
{
    // Also makes the first start, as nothing is running before the first frame.
    if (IsShaking() && !shouldShake)
        StopShake();
    else if (!IsShaking() && shouldShake)
        StartShake(Infinity);
}

void AnimateShake::OnDestroy()
{
    StopShake();
}

} // namespace Zoravel::Game
