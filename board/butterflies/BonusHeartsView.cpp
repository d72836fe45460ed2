/*
 * Shows the bonus as it grows, offers it for collection and plays the payout. Show slides the
 * widget in, SetBonusAmount relabels it, SetBonusPending starts the pulse, and OnClick collects
 * from the attached bonus. After a tap the widget either hides at once, when the double offer
 * takes over, or drains its label to 0 and hides when the payout time is up. Construct must run
 * before Start, which otherwise connects neither the button nor the countdown.
 */
#include "board/butterflies/BonusHeartsView.h"

#include "board/butterflies/ButterflyBonus.h"
#include "board/butterflies/ButterflyCounter.h"
#include "board/butterflies/IButterflyBonusData.h"
#include "core/settings/IServerSettings.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Format.h"
#include "platform/timer/TimerManager.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace Zoravel::Game
{

namespace
{
constexpr Engine::Color PendingColor{1.0f, 0.92f, 0.016f, 1.0f};
constexpr std::size_t LabelCapacity = 64;
} // namespace

void BonusHeartsView::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void BonusHeartsView::Construct(Services services)
{
    services_.emplace(services);
}

void BonusHeartsView::Start()
{
    image_ = GetComponent<Engine::UI::Image>();
    if (!services_)
        return;
    prefix_ = services_->texts.GetLocalString("BONUS");
    prefix_ += ' ';
    label_.reserve(LabelCapacity);
    if (button)
        click_ = button->onClick().Add([this] { OnClick(); });
    // Loops from Start on, whether or not a frenzy is running, so the text can lag the real time
    // by up to a second.
    countdown_ = services_->timers.Register(1.0f, [this] { RefreshTimer(); },
                                            {.looped = true, .owner = &gameObject()});
}

void BonusHeartsView::RefreshTimer()
{
    if (!TimerText || !services_)
        return;
    // The cast drops the fraction: 12.7 seconds left reads "12s", and the last second reads "0s".
    const int seconds = static_cast<int>(services_->bonusData.BonusTimeRemainingSeconds());
    TimerText->SetText(Engine::Format("{0}s", seconds));
}

void BonusHeartsView::OnClick()
{
    if (!services_ || bonus_ == nullptr || services_->bonusData.IsBonusActive())
        return;
    // Blocks a second tap during the payout; Show makes the button usable again.
    if (button)
        button->SetInteractable(false);
    // Read before the bonus pays, which decides the same way.
    const bool doubleOffer = services_->settings.EnableDoubleButterflyBonus();
    const float collected = bonus_->CollectBonus();
    // Must come before Hide, because it kills the current slide and would stop the one that Hide
    // starts.
    SetBonusPending(false);
    if (doubleOffer)
    {
        Hide();
        return;
    }
    PlayParticles();
    Drain(collected);
    hideTimer_.Cancel();
    // The same span as the drain, so the widget leaves as the label reaches 0.
    hideTimer_ = services_->timers.Register(DrainSeconds, [this] { Hide(); }, {.owner = &gameObject()});
}

void BonusHeartsView::SetBonusAmount(float amount)
{
    ShowAmount(amount);
}

void BonusHeartsView::ShowAmount(float amount)
{
    if (!bonusText || !services_)
        return;
    label_.assign(prefix_);
    label_ += services_->numberFormatter.ToKmb(amount, true, false);
    // Many frames round to the same short text, and the comparison spares the text component those
    // repeats.
    if (bonusText->text() != label_)
        bonusText->SetText(label_);
}

void BonusHeartsView::Show()
{
    // Clears what an earlier payout left, so that Update cannot overwrite the new frenzy's amounts
    // with drain values.
    draining_ = false;
    drainValue_ = 0.0f;
    drainRate_ = 0.0f;
    if (button)
        button->SetInteractable(true);
    SlideTo(ShownY, true);
    if (services_)
        services_->counter.Hide();
}

void BonusHeartsView::Hide()
{
    if (particles)
        particles->gameObject().SetActive(false);
    SlideTo(HiddenY, false);
}

void BonusHeartsView::SlideTo(float y, bool easeOut)
{
    if (!services_)
        return;
    // One slide at a time: two tweens on the same y would pull the widget both ways.
    slide_.Kill();
    slide_ = services_->tweens.LocalMoveY(transform(), y, SlideSeconds)
                 .SetEase(easeOut ? Tweens::Ease::OutBack : Tweens::Ease::InBack);
}

void BonusHeartsView::SetBonusPending(bool pending)
{
    if (pending)
    {
        if (tapHand)
            tapHand->SetActive(true);
        if (image_ && services_)
        {
            // The old pulse goes and the colour returns to white first, so the new pulse swings
            // between white and yellow, not from a half-blended colour.
            pulse_.Kill();
            image_->SetColor(Engine::Color::white());
            pulse_ = services_->tweens.Color(*image_, PendingColor, 1.0f)
                         .SetEase(Tweens::Ease::InOutCubic)
                         .SetLoops(-1, Tweens::LoopType::Yoyo);
        }
        return;
    }
    // Every tween of the widget stops: the pulse and any slide.
    pulse_.Kill();
    slide_.Kill();
    if (tapHand)
        tapHand->SetActive(false);
    if (image_)
        image_->SetColor(Engine::Color::white());
}

void BonusHeartsView::PlayParticles()
{
    if (!particles)
        return;
    // Hide deactivates the particle object, so it is switched on again here, and particles of an
    // earlier payout are cleared before playing.
    particles->Stop();
    particles->SetDuration(DrainSeconds);
    particles->gameObject().SetActive(true);
    particles->Clear();
    particles->Play();
}

void BonusHeartsView::Drain(float value)
{
    drainValue_ = value;
    // A value of 500 drains at 200 a second and reads 300 after one second. A value of 0 gives a
    // rate of 0, which Update ignores.
    drainRate_ = value / DrainSeconds;
    draining_ = true;
}

void BonusHeartsView::Update()
{
    if (!draining_ || drainRate_ <= 0.0f || drainValue_ <= 0.0f)
        return;
    // Clamped so that a long frame ends on exactly 0 and not below; that 0 is shown once, then the
    // guard above returns.
    drainValue_ = std::fmax(0.0f, drainValue_ - drainRate_ * runtime().time().deltaTime());
    ShowAmount(drainValue_);
}

void BonusHeartsView::OnDestroy()
{
    // The timer callbacks capture this object, so they are cancelled before it goes.
    hideTimer_.Cancel();
    countdown_.Cancel();
    slide_.Kill();
    pulse_.Kill();
    click_.Disconnect();
}

} // namespace Zoravel::Game
