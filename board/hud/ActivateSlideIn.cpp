/*
 * Slides a panel between its placed position and an offset from it by handing anchor tweens to the
 * animation manager. Construct must run while the panel stands at its placed position, because
 * both slides aim at absolute targets taken from that reading. Repeated slides therefore do not
 * add up.
 */
#include "board/hud/ActivateSlideIn.h"

#include "core/util/lifecycle/AnimationManager.h"
#include "platform/di/Container.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/RectTransform.h"

namespace Zoravel::UI
{

void ActivateSlideIn::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void ActivateSlideIn::Construct(Services services)
{
    services_.emplace(services);
    restPosition_ = Engine::UI::RectTransform::Of(gameObject()).anchoredPosition();
}

void ActivateSlideIn::Invoke()
{
    if (activated_)
        return;
    Engine::Debug::Log("ActivateSlideIn Animation");
    gameObject().SetActive(true);
    // With the default SlideAmount, a panel placed at x 40 goes to 40 - 160 = -120.
    SlideTo(restPosition_.x + static_cast<float>(SlideAmount));
    activated_ = true;
}

void ActivateSlideIn::SlideOut()
{
    if (!activated_)
        return;
    SlideTo(restPosition_.x);
    activated_ = false;
}

void ActivateSlideIn::SlideTo(float x)
{
    if (!services_)
        return;
    services_->animations.AddAnimation(
        this, services_->tweens.AnchorPosX(Engine::UI::RectTransform::Of(gameObject()), x, SlideSeconds)
                  .SetEase(Tweens::Ease::InOutCubic));
}

void ActivateSlideIn::OnDestroy()
{
    // The tweens were added under this as owner, so the same key cancels them.
    if (services_)
        services_->animations.Cancel(this);
}

} // namespace Zoravel::UI
