#pragma once

#include "core/util/lifecycle/AnimationManager.h"
#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

#include <optional>

namespace Zoravel::Game
{

// A wiggle about z that invites a tap: after `shakeDelay` seconds, and again every `shakeDelay`
// seconds as many times as asked. On its own it wiggles endlessly while `shouldShake` is on.
class AnimateShake : public Engine::Behaviour, public Di::IInjectable
{
public:
    static constexpr int Infinity = -1;

    float shakeDelay = 6.0f;
    bool shouldShake = true;

    struct Services
    {
        Kestrix::Util::AnimationManager& animations;
        Tweens::TweenSystem& tweens;
    };
    using InjectConstruct = Di::Deps<Kestrix::Util::AnimationManager&, Tweens::TweenSystem&>;
    void Construct(Services services);

    // repeatCount 0 wiggles once, Infinity for ever.
    void StartShake(int repeatCount);
    void StopShake();
    // Waiting for a wiggle or in one.
    bool IsShaking() const
    {
        return (wiggle_.has_value() && wiggle_->IsActive()) || (motion_.has_value() && motion_->IsActive());
    }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    void Wiggle();

    std::optional<Services> services_;
    // The delayed call that starts each wiggle.
    std::optional<Tweens::Tween> wiggle_;
    // The wiggle under way.
    std::optional<Tweens::Tween> motion_;
};

} // namespace Zoravel::Game
