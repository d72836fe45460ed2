#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <optional>

namespace Engine::UI
{
class RectTransform;
class ScrollRect;
} // namespace Engine::UI

namespace Tweens
{
class TweenSystem;
}

namespace Zoravel::UI
{

// Turns a horizontal scroll view into a carousel that comes to rest with one child centred:
// after a drag or a push it waits until the scroll has slowed down, then glides the nearest
// child into place; while the content moves, children near the centre grow.
class ScrollRectSnap final : public Engine::Behaviour, public Di::IInjectable
{
public:
    static constexpr float DefaultMidpointBetweenChildren = 300.0f;
    static constexpr float SnapVelocityThreshold = 700.0f;
    static constexpr float ScaleDistanceThreshold = 350.0f;
    static constexpr float ScaleIncrement = 0.2f;
    static constexpr float PushSnapTime = 0.2f;

    struct Services
    {
        Tweens::TweenSystem& tweens;
    };
    using InjectConstruct = Di::Deps<Tweens::TweenSystem&>;
    void Construct(Services services) { services_.emplace(services); }

    // Set by the scene: the scroll view's content.
    Engine::Ref<Engine::UI::RectTransform> contentTransform;

    // The child the carousel rests on or is heading for.
    int CurrentIndex() const { return itemIndex_; }
    // Jumps to the child at the next frame, without a glide.
    void SetScrollIndex(int index);
    // Pushes the scroll view; it snaps once it has slowed down.
    void SetVelocity(float x, float y);
    void OnEndDrag();

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    float GetMidpointBetweenChildren() const;
    void SnapScrollPosition(float time);
    void Rescale();
    // | |content x| - child x |
    float DistanceFromCentre(const Engine::UI::RectTransform& child) const;

    std::optional<Services> services_;
    Engine::Ref<Engine::UI::ScrollRect> scrollRect_;
    bool monitorScrollVelocity_ = false;
    bool becameVisible_ = false;
    float midpointBetweenChildren_ = DefaultMidpointBetweenChildren;
    std::optional<int> startingIndex_;
    int itemIndex_ = 0;
    Engine::ScopedConnection endDrag_;
};

} // namespace Zoravel::UI
