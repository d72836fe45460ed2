/*
 * Declares a panel that remembers where it was placed and which side it was last sent to, so that
 * repeated requests for the same side do nothing.
 */
#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector2.h"

#include <optional>

namespace Tweens
{
class TweenSystem;
}

namespace Kestrix::Util
{
class AnimationManager;
}

namespace Zoravel::UI
{

// A panel that slides in sideways from its placed position when a scene event asks, and back.
class ActivateSlideIn final : public Engine::Behaviour, public Di::IInjectable
{
public:
    static constexpr float SlideSeconds = 1.5f;

    struct Services
    {
        Kestrix::Util::AnimationManager& animations;
        Tweens::TweenSystem& tweens;
    };
    using InjectConstruct = Di::Deps<Kestrix::Util::AnimationManager&, Tweens::TweenSystem&>;
    void Construct(Services services);

    // Signed offset from the rest position, so a negative value slides towards smaller x.
    int SlideAmount = -160;
    bool Activated() const { return activated_; }

    void Invoke();
    void SlideOut();

protected:
    void OnDestroy() override;

private:
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    void SlideTo(float x);

    std::optional<Services> services_;
    Engine::Vector2 restPosition_;
    // Flips when a slide is requested, not when its tween ends, so Activated() can be true while
    // the panel is still moving.
    bool activated_ = false;
};

} // namespace Zoravel::UI
