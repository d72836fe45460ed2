/*
 * Shows one free gem or heart offer, fills in its icon, amount and texts, and settles it by one of
 * two exits. Show stores the offer in activeOffer_, which the text and sprite helpers dereference
 * unchecked, so they may run only while an offer is held. Hide takes the offer out and declines
 * it, while AwardGranted goes round that Hide and drops the offer before the celebration, so a
 * paid offer is not declined.
 */
#include "monetisation/ads/FreeCurrencyView.h"

#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "board/economy/FreeCurrencyOffer.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/di/Container.h"
#include "platform/runtime/Invariant.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace Zoravel::Views
{

void FreeCurrencyView::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

namespace
{
constexpr int CelebrationPriority = 1;

void SetText(const Engine::Ref<Engine::UI::Text>& label, std::string text)
{
    if (Engine::UI::Text* target = label.Get())
        target->SetText(std::move(text));
}
} // namespace

void FreeCurrencyView::Construct(Services services)
{
    AbstractView::Construct(services.view);
    services_.emplace(services);
}

void FreeCurrencyView::Start()
{
    if (Engine::UI::Button* button = WatchAdButton.Get())
        watch_ = button->onClick().Add([this] { Invoke(); });
    if (Engine::UI::Button* button = CloseButton.Get())
        close_ = button->onClick().Add([this] { Hide(); });
}

void FreeCurrencyView::Show(std::shared_ptr<Game::FreeCurrencyOffer> offer)
{
    // A null offer leaves the dialog and any offer it already holds as they were.
    if (!offer)
        return;
    Show();
    activeOffer_ = std::move(offer);
    const bool gems = activeOffer_->type == Game::FreeCurrencyType::Gems;
    if (Engine::UI::Image* image = ImgAward.Get())
        image->SetSprite(AwardSprite());
    SetText(TxtAward, AwardText());
    if (services_)
    {
        SetText(TitleText, services_->texts.GetLocalString(TitleToken()));
        SetText(HeadlineText, services_->texts.GetLocalString(gems ? "FREE_GEMS_HEADLINE" : "FREE_HEARTS_HEADLINE"));
    }
}

void FreeCurrencyView::Invoke()
{
    // The offer may be paid and this dialog closed within the call.
    if (std::shared_ptr<Game::FreeCurrencyOffer> offer = activeOffer_)
        offer->Invoke();
}

void FreeCurrencyView::Hide()
{
    AbstractQueuedView::Hide();
    // The move empties activeOffer_ before Decline runs, so a second Hide, even one made from
    // within Decline, declines nothing.
    if (std::shared_ptr<Game::FreeCurrencyOffer> offer = std::move(activeOffer_))
        offer->Decline();
}

void FreeCurrencyView::AwardGranted()
{
    // The base Hide is named because this class's own Hide would decline the offer just paid.
    AbstractQueuedView::Hide();
    if (!activeOffer_ || !services_)
        return;
    // Text, sprite and title are read before the reset, because all three helpers dereference
    // activeOffer_.
    const std::string award = AwardText();
    const Engine::SpritePtr sprite = AwardSprite();
    const char* title = TitleToken();
    activeOffer_.reset();
    services_->celebrations.Invoke(services_->texts.GetLocalString(title), award, sprite, CelebrationPriority, false);
}

std::string FreeCurrencyView::AwardText() const
{
    // Gems are cut to a whole number, so 5.9 reads "5"; hearts go through numberFormatter and give
    // an empty string without services.
    if (activeOffer_->type == Game::FreeCurrencyType::Gems)
        return Engine::Invariant::ToString(static_cast<std::int64_t>(std::trunc(activeOffer_->amount)));
    return services_ ? services_->numberFormatter.ToKmb(activeOffer_->amount, true, false) : std::string();
}

const Engine::SpritePtr& FreeCurrencyView::AwardSprite() const
{
    return activeOffer_->type == Game::FreeCurrencyType::Gems ? GemSprite : HeartSprite;
}

const char* FreeCurrencyView::TitleToken() const
{
    return activeOffer_->type == Game::FreeCurrencyType::Gems ? "FREE_GEMS_TITLE" : "FREE_HEARTS_TITLE";
}

} // namespace Zoravel::Views
