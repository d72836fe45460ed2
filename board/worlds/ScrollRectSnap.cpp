/*
 * Brings a scrolled row of items to rest with one of them in the centre. The end of a drag, or a
 * push through SetVelocity, starts a watch on the scroll speed; once Update sees it fall below the
 * threshold, SnapScrollPosition picks the nearest child and tweens the content to it. While the
 * content moves, Rescale enlarges children near the centre. OnEnable and SetScrollIndex leave
 * their work to the next Update, which places the content before it snaps.
 */
#include "board/worlds/ScrollRectSnap.h"

#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <cmath>
#include <limits>

namespace Zoravel::UI
{

namespace
{

// Null when the child has no RectTransform, so callers must check.
Engine::UI::RectTransform* ChildRect(const Engine::UI::RectTransform& content, int index)
{
    return content.transform().GetChild(index).gameObject().GetComponent<Engine::UI::RectTransform>();
}

} // namespace

void ScrollRectSnap::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void ScrollRectSnap::Start()
{
    scrollRect_ = GetComponent<Engine::UI::ScrollRect>();
    if (scrollRect_)
        endDrag_ = scrollRect_->onEndDrag().Add([this](Engine::PointerEventData&) { OnEndDrag(); });
    // Measured before the snap, which divides by it.
    midpointBetweenChildren_ = GetMidpointBetweenChildren();
    SnapScrollPosition(0.0f);
}

void ScrollRectSnap::OnEnable()
{
    // Merely noted here; the next Update measures the spacing again and snaps without a glide.
    becameVisible_ = true;
}

void ScrollRectSnap::OnEndDrag()
{
    monitorScrollVelocity_ = true;
}

void ScrollRectSnap::SetScrollIndex(int index)
{
    // Kept for the next Update to move the content, while itemIndex_ changes at once.
    startingIndex_ = index;
    itemIndex_ = index;
}

void ScrollRectSnap::SetVelocity(float x, float y)
{
    if (scrollRect_)
        scrollRect_->SetVelocity({x, y});
    // Without this the pushed content would coast to a stop between two items.
    monitorScrollVelocity_ = true;
}

float ScrollRectSnap::DistanceFromCentre(const Engine::UI::RectTransform& child) const
{
    // The content moves left by a child's x to centre it: with the content at -300, the child at
    // 300 is at distance 0 and the one at 500 at distance 200.
    return std::fabs(std::fabs(contentTransform->anchoredPosition().x) - child.anchoredPosition().x);
}

float ScrollRectSnap::GetMidpointBetweenChildren() const
{
    if (!contentTransform || contentTransform->transform().childCount() <= 1)
        return DefaultMidpointBetweenChildren;
    const Engine::UI::RectTransform* first = ChildRect(*contentTransform, 0);
    const Engine::UI::RectTransform* second = ChildRect(*contentTransform, 1);
    if (first == nullptr || second == nullptr)
        return DefaultMidpointBetweenChildren;
    // Half the gap between the first two children stands for the whole row: positions 0 and 400
    // give 200.
    return std::fabs(std::fabs(first->anchoredPosition().x) - second->anchoredPosition().x) / 2.0f;
}

void ScrollRectSnap::SnapScrollPosition(float time)
{
    // A midpoint of zero would make the duration below a division by zero.
    if (!contentTransform || contentTransform->transform().childCount() == 0 || midpointBetweenChildren_ == 0.0f)
        return;
    const int count = contentTransform->transform().childCount();
    int best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < count; ++i)
    {
        const Engine::UI::RectTransform* child = ChildRect(*contentTransform, i);
        if (child == nullptr)
            continue;
        // Ties go to the later child.
        const float distance = DistanceFromCentre(*child);
        if (distance <= bestDistance)
        {
            best = i;
            bestDistance = distance;
        }
    }
    Engine::UI::RectTransform* target = ChildRect(*contentTransform, best);
    // Reached with null when no child has a RectTransform, since best then stays 0.
    if (target == nullptr)
        return;
    itemIndex_ = best;
    // Ends the scroll's own motion, which would otherwise pull against the tween.
    if (scrollRect_)
        scrollRect_->StopMovement();
    // Comes to bestDistance / midpoint * time: 50 off centre with a midpoint of 200 takes a
    // quarter of the time, and the full time applies halfway between two items. Past the end of
    // the row it can exceed time.
    const float duration =
        (1.0f - (midpointBetweenChildren_ - bestDistance) / midpointBetweenChildren_) * time;
    if (!services_)
        return;
    services_->tweens.AnchorPosX(*contentTransform, -target->anchoredPosition().x, duration);
    services_->tweens.Scale(target->transform(), Engine::Vector3{1.0f + ScaleIncrement, 1.0f + ScaleIncrement, 1.0f},
                            duration);
}

// Needs contentTransform to be set; Update checks it first.
void ScrollRectSnap::Rescale()
{
    const int count = contentTransform->transform().childCount();
    for (int i = 0; i < count; ++i)
    {
        Engine::UI::RectTransform* child = ChildRect(*contentTransform, i);
        if (child == nullptr)
            continue;
        const float distance = DistanceFromCentre(*child);
        // Falls in a straight line from 1 + ScaleIncrement at the centre to 1 at the threshold, so
        // halfway out a child has half the increment.
        const float scale = distance < ScaleDistanceThreshold
                                ? 1.0f + ScaleIncrement * (ScaleDistanceThreshold - distance) / ScaleDistanceThreshold
                                : 1.0f;
        child->transform().SetLocalScale({scale, scale, 1.0f});
    }
}

void ScrollRectSnap::Update()
{
    if (!contentTransform)
        return;
    if (startingIndex_)
    {
        const int index = *startingIndex_;
        startingIndex_.reset();
        // A glide of no length: the content is there at once, before this frame's snap looks.
        if (index >= 0 && index < contentTransform->transform().childCount())
            if (const Engine::UI::RectTransform* child = ChildRect(*contentTransform, index))
            {
                // A glide still running would go on writing the position and undo the jump.
                if (services_)
                    services_->tweens.Kill(*contentTransform);
                contentTransform->SetAnchoredPosition({-child->anchoredPosition().x, contentTransform->anchoredPosition().y});
            }
    }
    if (becameVisible_)
    {
        midpointBetweenChildren_ = GetMidpointBetweenChildren();
        SnapScrollPosition(0.0f);
        becameVisible_ = false;
    }
    if (!scrollRect_)
        return;
    const float speed = std::fabs(scrollRect_->velocity().x);
    if (monitorScrollVelocity_ && speed < SnapVelocityThreshold)
    {
        // Cleared so that one drag or push leads to one snap, not a new tween each frame.
        monitorScrollVelocity_ = false;
        SnapScrollPosition(PushSnapTime);
    }
    // The velocity is read again because the snap may just have stopped the scroll. At rest the
    // rescale is skipped, so it does not write over the snap's scale tween.
    if (std::fabs(scrollRect_->velocity().x) > std::numeric_limits<float>::min() ||
        std::fabs(scrollRect_->velocity().y) > std::numeric_limits<float>::min())
        Rescale();
}

} // namespace Zoravel::UI
