/*
 * Takes a bonus card from face down to revealed. Start fills in the prize but keeps it hidden; a
 * tap marks the card as picked and calls Flip, which queues the turning, growing and shining
 * tweens and ends in FlipFinished. Flip can also be called directly for a card that was not
 * picked, and the two flags then decide the tint, the easing, the shine and whether the view is
 * told. Construct must come first, since Flip does nothing without services.
 */
#include "progression/daily/BonusBox.h"

#include "core/data/DailyBonusData.h"
#include "core/util/debug/DebugSettings.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/lifecycle/AnimationManager.h"
#include "core/views/AudioClips.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/daily/DailyBonusAwarder.h"
#include "progression/daily/DailyBonusView.h"

namespace Zoravel::Views
{

namespace
{
// With Flip's delay as zero, the card closes until 0.15 and opens until 0.3, the prize grows from
// 0.3 to 0.7 and the shine from 0.7 to 1.1.
constexpr float HalfTurn = 0.15f;
constexpr float GrowTime = 0.4f;
constexpr float GrowStart = 0.3f;
constexpr float ShineStart = 0.7f;
constexpr Engine::Color CheatTint{1.0f, 1.0f, 1.0f, 0.7f};
constexpr Engine::Color MissedTint{0.8f, 0.8f, 0.8f, 0.5f};

// Switches the part's whole object, not just the component; a part the template lacks is skipped.
void SetActive(Engine::Component* part, bool active)
{
    if (part != nullptr)
        part->gameObject().SetActive(active);
}
} // namespace

void BonusBox::Construct(Services services, DailyBonusView* bonusView, const Kestrix::Data::DailyBonusData* bonusData)
{
    // Services holds references and so cannot be assigned; emplace builds it in place.
    services_.emplace(services);
    bonusView_ = bonusView;
    bonusData_ = bonusData;
}

Engine::SpritePtr BonusBox::RewardSprite() const
{
    const Engine::UI::Image* icon = rewardIcon.Get();
    return icon != nullptr ? icon->sprite() : Engine::SpritePtr();
}

void BonusBox::Start()
{
    transform().SetLocalScale(Engine::Vector3::one());
    Kestrix::Util::DailyBonus::DailyBonusAwarder* awarder = bonusData_ ? bonusData_->Awarder() : nullptr;
    if (Engine::UI::Image* icon = rewardIcon.Get(); icon != nullptr && awarder != nullptr)
        icon->SetSprite(awarder->AwardSprite(*bonusData_));
    SetActive(mysteryIcon.Get(), true);
    const bool cheat = services_ && services_->debugSettings.CheatBonusGift;
    if (cheat)
    {
        if (Engine::UI::Image* icon = rewardIcon.Get())
            icon->SetColor(CheatTint);
        if (Engine::UI::Image* mystery = mysteryIcon.Get())
            mystery->SetColor(CheatTint);
    }
    SetActive(rewardIcon.Get(), cheat);
    SetActive(label.Get(), cheat);
    // Set even while the label is hidden, because Flip only shows the label and never writes its
    // text.
    if (Engine::UI::Text* text = label.Get(); text != nullptr && awarder != nullptr && services_)
        text->SetText(services_->numberFormatter.ToKmb(awarder->CalculateAward(*bonusData_), false, false));
    if (Engine::GameObject* shine = shineEffect.Get())
        shine->SetActive(false);
    if (Engine::UI::Button* tap = button.Get())
        click_ = tap->onClick().Add([this] { OnClick(); });
}

void BonusBox::OnClick()
{
    if (wasFlipped_)
        return;
    HideMysteryIcon();
    // Must be set before Flip, which reads it to choose between the picked and the missed look.
    wasSelected_ = true;
    Flip(0.0f, PickedSize);
    // Called after Flip, so the view finds this card already marked as picked and does not turn it
    // again.
    if (bonusView_ != nullptr)
        bonusView_->SelectionMade();
}

void BonusBox::HideMysteryIcon()
{
    SetActive(mysteryIcon.Get(), false);
}

void BonusBox::PlayFlip()
{
    if (services_)
        services_->audioClips.PlayFlipSound();
}

void BonusBox::Flip(float delay, float maxSize)
{
    if (wasFlipped_ || !services_)
        return;
    // Set at the start of the turn, not at its end, so that a second call or tap during the
    // animation is refused.
    wasFlipped_ = true;
    click_.Disconnect();
    Kestrix::Util::DailyBonus::DailyBonusAwarder* awarder = bonusData_ ? bonusData_->Awarder() : nullptr;
    // A prize without a number hides the label again, even if the cheat had shown it.
    SetActive(label.Get(), awarder != nullptr && awarder->AwardHasNumericalValue(*bonusData_));
    HideMysteryIcon();
    Engine::UI::Image* icon = rewardIcon.Get();
    if (icon != nullptr)
    {
        icon->gameObject().SetActive(true);
        // Active but with no size, so the prize stays unseen until its growth starts.
        icon->transform().SetLocalScale(Engine::Vector3::zero());
        if (!wasSelected_)
            icon->SetColor(MissedTint);
    }

    Tweens::TweenSystem& tweens = services_->tweens;
    Kestrix::Util::AnimationManager& animations = services_->animationManager;
    Tweens::Tween close = tweens.ScaleX(transform(), 0.0f, HalfTurn);
    // The sound comes at the moment the card has no width, halfway through the turn.
    close.SetDelay(delay).OnComplete([this] { PlayFlip(); });
    animations.AddAnimation(this, close);
    Tweens::Tween open = tweens.ScaleX(transform(), 1.0f, HalfTurn);
    open.SetDelay(delay + HalfTurn);
    animations.AddAnimation(this, open);
    if (icon != nullptr)
    {
        Tweens::Tween grow = tweens.Scale(icon->transform(), maxSize, GrowTime);
        grow.SetDelay(delay + GrowStart).OnComplete([this] { FlipFinished(); });
        if (wasSelected_)
            grow.SetEase(Tweens::Ease::OutBack);
        animations.AddAnimation(this, grow);
    }
    else
    {
        // Without an icon there is no growth to wait for, so a plain timer of the same length
        // reports the end: a delay of 0.5 finishes at 1.2 either way.
        Tweens::Tween finish = tweens.DelayedCall(*this, delay + GrowStart + GrowTime, [this] { FlipFinished(); });
        animations.AddAnimation(this, finish);
    }
    if (Engine::GameObject* shine = shineEffect.Get(); shine != nullptr && wasSelected_)
    {
        shine->SetActive(true);
        shine->transform().SetLocalScale(Engine::Vector3::zero());
        // Starts when the prize has finished growing, so FlipFinished runs while the shine is
        // still to come.
        Tweens::Tween glow = tweens.Scale(shine->transform(), maxSize, GrowTime);
        glow.SetDelay(delay + ShineStart).SetEase(Tweens::Ease::OutBack);
        animations.AddAnimation(this, glow);
    }
}

void BonusBox::FlipFinished()
{
    // A missed card ends silently; only the picked one reports to the view.
    if (wasSelected_ && bonusView_ != nullptr)
        bonusView_->RevealFinished(*this);
}

} // namespace Zoravel::Views
