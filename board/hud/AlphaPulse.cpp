/*
 * Queues a fixed run of fades on a canvas group when the object is enabled. The whole run is added
 * at once, with delays putting the fades in order. Services and canvasGroup must be set before the
 * enabling, or it passes without a pulse.
 */
#include "board/hud/AlphaPulse.h"

#include "core/util/lifecycle/AnimationManager.h"
#include "platform/di/Container.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/CanvasGroup.h"

namespace Zoravel::Game
{

namespace
{
struct Step
{
    // Seconds counted from the enabling, not from the previous step.
    float start;
    float duration;
    float alpha;
};
// Each start is the previous start plus its duration, as in 0.75 + 0.25 = 1.0, so fades do not
// overlap; the run ends at 4 seconds.
constexpr Step Steps[] = {
    {0.0f, 0.25f, 1.0f}, {0.25f, 0.25f, 0.2f}, {0.5f, 0.25f, 1.0f}, {0.75f, 0.25f, 0.2f},
    {1.0f, 1.0f, 1.0f},  {2.0f, 1.0f, 0.2f},   {3.0f, 1.0f, 1.0f},
};
} // namespace

void AlphaPulse::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void AlphaPulse::Construct(Services services)
{
    services_.emplace(services);
}

void AlphaPulse::OnEnable()
{
    if (!services_ || !canvasGroup)
        return;
    // A pulse still running from the last enabling gives way to the new one.
    services_->animations.Cancel(this);
    canvasGroup->SetAlpha(0.0f);
    for (const Step& step : Steps)
        services_->animations.AddAnimation(this, services_->tweens.Fade(*canvasGroup, step.alpha, step.duration)
                                                     .SetDelay(step.start)
                                                     .SetEase(Tweens::Ease::InCubic));
}

void AlphaPulse::OnDestroy()
{
    if (services_)
        services_->animations.Cancel(this);
}

} // namespace Zoravel::Game
