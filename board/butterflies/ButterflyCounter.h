#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tween.h"

#include <optional>
#include <vector>

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine

namespace Tweens
{
class TweenSystem;
}

namespace Zoravel::Game
{

// The HUD row of butterfly icons, one per catch toward the next frenzy. It slides in on a catch
// and out again a few seconds later; caught butterflies fly to its anchor.
class ButterflyCounter final : public Engine::Behaviour, public Di::IInjectable
{
public:
    static constexpr float ShownY = -210.0f;
    static constexpr float HiddenY = 300.0f;
    static constexpr float SlideSeconds = 1.0f;

    struct Services
    {
        Tweens::TweenSystem& tweens;
    };
    using InjectConstruct = Di::Deps<Tweens::TweenSystem&>;
    void Construct(Services services);

    // Editor references: one icon per catch, the point caught butterflies fly to, and the
    // frenzy celebration's icon when the sprite set has none.
    std::vector<Engine::Ref<Engine::GameObject>> images;
    Engine::Ref<Engine::Transform> Anchor;
    Engine::SpritePtr ButterflyIcon;

    // Shows the first n icons.
    void SetLevel(int n);
    void Show();
    void Hide();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Construct with what InjectConstruct names; defined where the dependencies are complete.
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    void SlideTo(float y);

    std::optional<Services> services_;
    Tweens::Tween slide_;
};

} // namespace Zoravel::Game
