/*
 * Shows a pointing hand and moves it for one tutorial step, chosen by handAnimation. Awake keeps
 * the image hidden, and the first Update runs FirstFrame once, which shows the image and picks a
 * swipe, a tap in place or a tap over a row found in the scene. Hands for the store and boost
 * buttons get no motion there: theirs comes from the position reports subscribed to in Construct.
 * Every tap over an object ends in PlayTapAnimation, which works in the space of the hand's
 * parent. All tweens are registered under this object, so one Cancel clears the old motion before
 * a new one starts.
 */
#include "board/tutorial/TutorialHand.h"

#include "board/economy/BoostInventoryItemView.h"
#include "board/economy/BoostStoreItemView.h"
#include "board/economy/IDoubleCurrencyButton.h"
#include "board/store/IShopButton.h"
#include "board/store/StoreItemView.h"
#include "board/tutorial/TutorialObjects.h"
#include "board/tutorial/boost/BoostTutorialOverlayController.h"
#include "core/settings/IServerSettings.h"
#include "core/util/lifecycle/AnimationManager.h"
#include "core/views/dialogs/QuestionPopupView.h"
#include "platform/di/Container.h"
#include "platform//engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace Zoravel::Tutorial
{

void TutorialHand::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

// The subscription is chosen from handAnimation at this moment, so a value set after injection
// does not change which button is followed.
void TutorialHand::Construct(Services services)
{
    // Services holds references and so cannot be assigned; emplace builds it in place.
    services_.emplace(services);
    // These two follow their button: each report of a move replays the tap over it.
    if (handAnimation == HandAnimation::TapBoost)
        buttonMoved_ = services_->boostButton.OnPositionChanged().Add([this] { PlayTapBoostAnimation(); });
    else if (handAnimation == HandAnimation::TapStore)
        buttonMoved_ = services_->shopButton.OnPositionChanged().Add([this] { PlayTapStoreAnimation(); });
}

void TutorialHand::Awake()
{
    if (HandImage)
        HandImage->gameObject().SetActive(false);
}

void TutorialHand::Update()
{
    if (initialised_)
        return;
    // Set before the call, so that the start-up work runs on one frame only.
    initialised_ = true;
    FirstFrame();
}

// False while the services are absent, so a hand without injection is not treated as hidden.
bool TutorialHand::HandHidden() const
{
    return services_ && services_->serverSettings.TutorialVariant() == HiddenHandVariant;
}

void TutorialHand::HideHand()
{
    if (HandImage)
        HandImage->gameObject().SetActive(false);
}

// Gives null when no row passes the filter and also, with buttonInside, when the matching row has
// no button below it. It uses services_ unchecked, so the caller tests that first.
template <class Row, class Filter>
const Engine::GameObject* TutorialHand::RowTarget(Filter&& filter, bool buttonInside) const
{
    const std::vector<Row*> rows = services_->objects.template Find<Row>(std::forward<Filter>(filter));
    if (rows.empty())
        return nullptr;
    const Engine::Transform& row = rows.front()->transform();
    if (!buttonInside)
        return &row.gameObject();
    // The row itself is left out of the match: a button on the row's own object does not count as
    // one inside it.
    const std::vector<Engine::UI::Button*> buttons = services_->objects.Find<Engine::UI::Button>(
        [&row](const Engine::UI::Button& button) { return &button.transform() != &row && button.transform().IsChildOf(row); });
    return buttons.empty() ? nullptr : &buttons.front()->gameObject();
}

void TutorialHand::FirstFrame()
{
    if (HandImage)
        HandImage->gameObject().SetActive(true);
    if (!services_)
        return;
    using Boost::BoostTutorialOverlayController;
    // Both the store and the inventory list can hold several boosts; this picks the row of the one
    // being taught.
    const auto taught = [](const auto& row) { return row.Data.Name == BoostTutorialOverlayController::TaughtBoost; };
    const Engine::GameObject* target = nullptr;
    switch (handAnimation)
    {
    case HandAnimation::BundleTap:
    {
        // The bundle hand taps where the scene placed it, so its own local position is the target.
        const Engine::Vector3 local = transform().localPosition();
        PlayTapAnimation({local.x, local.y});
        return;
    }
    case HandAnimation::AnimalMerge:
        PlayMergeAnimation();
        return;
    case HandAnimation::TapStore:
    case HandAnimation::TapBoost:
        // No tap is started here, as the button's position report does that. A report that comes
        // after hiding moves the hand but does not show its image again.
        if (HandHidden())
            HideHand();
        return;
    case HandAnimation::BuyAnimal:
        // In this and the row cases below, a hidden hand skips the search and leaves the target
        // null; the test after the switch then hides the image.
        if (HandHidden())
            break;
        target = RowTarget<Kestrix::Views::StoreItemView>([](const auto&) { return true; }, true);
        break;
    case HandAnimation::BuyBoost:
        if (HandHidden())
            break;
        target = RowTarget<Views::BoostStoreItemView>(taught, false);
        break;
    case HandAnimation::ConfirmBuyBoost:
        if (HandHidden())
            break;
        target = RowTarget<Kestrix::Views::QuestionPopupView>([](const auto&) { return true; }, true);
        break;
    case HandAnimation::ActivateBoost:
        if (HandHidden())
            break;
        target = RowTarget<Views::BoostInventoryItemView>(taught, false);
        break;
    }
    if (HandHidden())
    {
        HideHand();
        return;
    }
    if (target != nullptr)
        PlayTapAnimationOver(*target);
}

// Target and hand may sit under different canvases, or the target under none, so the screen is the
// common space between them. With neither canvas nor camera, the target's world x and y serve as
// the screen point.
void TutorialHand::PlayTapAnimationOver(const Engine::GameObject& target)
{
    // The target's place on the screen, then in the hand's parent's space.
    Engine::Vector2 screen;
    if (const auto* canvas = target.GetComponentInParent<Engine::UI::Canvas>(true))
        screen = canvas->rootCanvas().WorldToScreenPoint(target.transform().position());
    else if (const Engine::Camera* camera = services_ ? services_->objects.MainCamera() : nullptr)
    {
        const Engine::Vector3 point = camera->WorldToScreenPoint(target.transform().position());
        screen = {point.x, point.y};
    }
    else
        screen = {target.transform().position().x, target.transform().position().y};

    // Without a canvas of its own the hand takes the screen point as a world position and keeps
    // its own depth.
    Engine::Vector3 world{screen.x, screen.y, transform().position().z};
    if (const auto* canvas = GetComponentInParent<Engine::UI::Canvas>(true))
        world = canvas->rootCanvas().ScreenToWorldPoint(screen);
    const Engine::Transform* parent = transform().parent();
    const Engine::Vector3 local = parent != nullptr ? parent->InverseTransformPoint(world) : world;
    PlayTapAnimation({local.x, local.y});
}

// A tap at (100, 50) runs between (100, 50) and (70, 20), while the hand turns to 15 degrees and
// shrinks to 0.85. The three tweens share one duration, loop type and ease, which keeps them in
// step; changing one alone would pull the press apart.
void TutorialHand::PlayTapAnimation(Engine::Vector2 p)
{
    if (!services_)
        return;
    Services& s = *services_;
    // Position reports can come repeatedly; without this each one would stack another set of
    // endless tweens on the hand.
    s.animations.Cancel(this);
    Engine::Transform& hand = transform();
    const Engine::Vector3 at{p.x, p.y, 0.0f};
    const Engine::Vector3 pressed{p.x - TapOffset, p.y - TapOffset, 0.0f};
    // The path starts where the hand is, and a ping-pong comes back there: the hand goes to the
    // point first, so that it taps over its target and nowhere else.
    hand.SetLocalPosition(at);
    s.animations.AddAnimation(this, s.tweens.LocalPath(hand, {at, at, pressed, pressed}, TapSeconds)
                                        .SetLoops(-1, Tweens::LoopType::Yoyo)
                                        .SetEase(Tweens::Ease::OutBack));
    s.animations.AddAnimation(this, s.tweens.RotateZ(hand, TapDegrees, TapSeconds)
                                        .SetLoops(-1, Tweens::LoopType::Yoyo)
                                        .SetEase(Tweens::Ease::OutBack));
    s.animations.AddAnimation(this, s.tweens.Scale(hand, TapScale, TapSeconds)
                                        .SetLoops(-1, Tweens::LoopType::Yoyo)
                                        .SetEase(Tweens::Ease::OutBack));
}

// The swipe restarts instead of coming back, so the hand moves one way only: from x = -185 it goes
// to 185, then jumps to -185 again. The end is measured from the x at the time of the call.
void TutorialHand::PlayMergeAnimation()
{
    if (!services_)
        return;
    Services& s = *services_;
    s.animations.Cancel(this);
    Engine::Transform& hand = transform();
    s.animations.AddAnimation(this, s.tweens.LocalMoveX(hand, hand.localPosition().x + MergeDistance, MergeSeconds)
                                        .SetLoops(-1, Tweens::LoopType::Restart)
                                        .SetEase(Tweens::Ease::OutQuart));
}

void TutorialHand::PlayTapStoreAnimation()
{
    if (services_)
        PlayTapAnimationOver(services_->shopButton.gameObject());
}

void TutorialHand::PlayTapBoostAnimation()
{
    if (services_)
        PlayTapAnimationOver(services_->boostButton.gameObject());
}

void TutorialHand::OnDestroy()
{
    // The callback holds a plain pointer to this hand, so it has to go before the hand does.
    buttonMoved_ = {};
    if (services_)
        services_->animations.Cancel(this);
}

} // namespace Zoravel::Tutorial
