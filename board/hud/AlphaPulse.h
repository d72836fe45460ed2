#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <optional>

namespace Engine::UI
{
class CanvasGroup;
}

namespace Tweens
{
class TweenSystem;
}

namespace Kestrix::Util
{
class AnimationManager;
}

namespace Zoravel::Game
{

// Flashes its group into view each time it is enabled: two quick blinks, then two slow ones,
// ending fully visible.
class AlphaPulse final : public Engine::Behaviour, public Di::IInjectable
{
public:
    struct Services
    {
        Kestrix::Util::AnimationManager& animations;
        Tweens::TweenSystem& tweens;
    };
    using InjectConstruct = Di::Deps<Kestrix::Util::AnimationManager&, Tweens::TweenSystem&>;
    void Construct(Services services);

    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;

    std::optional<Services> services_;
};

} // namespace Zoravel::Game
