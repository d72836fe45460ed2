/*
 * Lights the icons of the HUD row and slides the row between its shown and hidden heights. Slides
 * share one tween handle and need the services that injection passes to Construct.
 */
#include "board/butterflies/ButterflyCounter.h"

#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenSystem.h"

#include <cstddef>

namespace Zoravel::Game
{

void ButterflyCounter::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void ButterflyCounter::Construct(Services services)
{
    services_.emplace(services);
}

void ButterflyCounter::Start()
{
    SetLevel(0);
}

void ButterflyCounter::SetLevel(int n)
{
    // With n = 2, icons 0 and 1 are on and the rest off; zero or less turns every icon off.
    for (std::size_t i = 0; i < images.size(); ++i)
        if (images[i])
            images[i]->SetActive(static_cast<int>(i) < n);
}

void ButterflyCounter::Show()
{
    SlideTo(ShownY);
}

void ButterflyCounter::Hide()
{
    SlideTo(HiddenY);
}

void ButterflyCounter::SlideTo(float y)
{
    if (!services_)
        return;
    // A new slide takes over from one still running, so the two never pull against each other.
    slide_.Kill();
    slide_ = services_->tweens.LocalMoveY(transform(), y, SlideSeconds).SetEase(Tweens::Ease::OutBack);
}

void ButterflyCounter::OnDestroy()
{
    // A slide still running would go on moving a transform that is being destroyed.
    slide_.Kill();
}

} // namespace Zoravel::Game
