#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"

#include <optional>

namespace Engine
{
class GameObject;
namespace UI
{
class Image;
}
} // namespace Engine

namespace Kestrix::Util
{
class AnimationManager;
class IServerSettings;
} // namespace Kestrix::Util

namespace Tweens
{
class TweenSystem;
}

namespace Zoravel::UI
{
class IDoubleCurrencyButton;
class IShopButton;
} // namespace Zoravel::UI

namespace Zoravel::Tutorial
{

class TutorialObjects;

// The pointing hand of a tutorial step: it taps over the step's target (a bundle, a button, a
// store row) or swipes for the merge. Hands that point at buttons and rows hide when the remote
// TutorialVariant is -1; the bundle and merge hands always play.
class TutorialHand final : public Engine::Behaviour, public Di::IInjectable
{
public:
    enum class HandAnimation
    {
        BundleTap = 0,
        AnimalMerge = 1,
        TapStore = 2,
        BuyAnimal = 3,
        TapBoost = 4,
        BuyBoost = 5,
        ConfirmBuyBoost = 6,
        ActivateBoost = 7,
    };

    static constexpr int HiddenHandVariant = -1;
    static constexpr float TapSeconds = 0.75f;
    static constexpr float TapOffset = 30.0f;
    static constexpr float TapDegrees = 15.0f;
    static constexpr float TapScale = 0.85f;
    static constexpr float MergeDistance = 370.0f;
    static constexpr float MergeSeconds = 1.5f;

    struct Services
    {
        TutorialObjects& objects;
        Kestrix::Util::AnimationManager& animations;
        Tweens::TweenSystem& tweens;
        Kestrix::Util::IServerSettings& serverSettings;
        UI::IShopButton& shopButton;
        UI::IDoubleCurrencyButton& boostButton;
    };
    using InjectConstruct = Di::Deps<TutorialObjects&, Kestrix::Util::AnimationManager&, Tweens::TweenSystem&,
                                     Kestrix::Util::IServerSettings&, UI::IShopButton&, UI::IDoubleCurrencyButton&>;
    void Construct(Services services);

    // Set by the scene.
    HandAnimation handAnimation = HandAnimation::BundleTap;
    Engine::Ref<Engine::UI::Image> HandImage;

    // The tap at a point in the space of the hand's parent.
    void PlayTapAnimation(Engine::Vector2 localPoint);
    void PlayTapAnimationOver(const Engine::GameObject& target);
    void PlayMergeAnimation();
    void PlayTapStoreAnimation();
    void PlayTapBoostAnimation();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Construct with what InjectConstruct names; defined where the dependencies are complete.
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    void FirstFrame();
    bool HandHidden() const;
    void HideHand();
    // The first tagged button inside the first tagged row of type T (the row when it has none).
    template <class Row, class Filter>
    const Engine::GameObject* RowTarget(Filter&& filter, bool buttonInside) const;

    std::optional<Services> services_;
    bool initialised_ = false;
    Engine::ScopedConnection buttonMoved_;
};

} // namespace Zoravel::Tutorial
