/*
 * Asks a yes-no question and reports the answer through callbacks. The Display forms end in the
 * one that takes both callbacks, which picks the visible buttons from the price and the no
 * callback, stores the callbacks and queues the popup. Start connects the buttons, and a tap then
 * hides the popup before it runs the chosen callback. Services must come through Construct before
 * Display for a price to get its text and currency icon.
 */
#include "core/views/dialogs/QuestionPopupView.h"

#include "core/data/CostData.h"
#include "core/data/GameData.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/views/IconSprite.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Kestrix::Views
{

namespace
{

void ShowButton(const Engine::Ref<Engine::UI::Button>& button, bool active)
{
    if (button)
        button->gameObject().SetActive(active);
}

void SetCaption(const Engine::Ref<Engine::UI::Button>& button, const std::string& text)
{
    if (!button)
        return;
    if (auto* caption = button->GetComponentInChildren<Engine::UI::Text>(true))
        caption->SetText(text);
}

} // namespace

void QuestionPopupView::Construct(Services services)
{
    // Reads the view part before the next line moves the whole struct away.
    AbstractQueuedView::Construct(services.view);
    // Built in place because Services holds references and so cannot be assigned.
    services_.emplace(std::move(services));
}

void QuestionPopupView::Start()
{
    if (YesButton)
        yes_ = YesButton->onClick().Add([this] { OnYes(); });
    // The price button gives the same answer as the yes button. Nothing in this class spends the
    // cost, so that is left to the yes callback.
    if (GemButton)
        gem_ = GemButton->onClick().Add([this] { OnYes(); });
    if (NoButton)
        no_ = NoButton->onClick().Add([this] { OnNo(); });
    if (auto* canvas = GetComponent<Engine::UI::Canvas>())
    {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerName("PopupUI");
    }
    SetDestroyOnClose(true);
}

void QuestionPopupView::Display(const std::string& message, Engine::SpritePtr icon, Callback yesCallback,
                                const std::optional<Zoravel::Data::CostData>& yesCost)
{
    // The empty no callback means that a question without a price shows the yes button alone.
    Display(message, std::move(icon), std::move(yesCallback), Callback(), yesCost);
}

void QuestionPopupView::Display(const std::string& message, const std::string& yesButtonText,
                                Engine::SpritePtr icon, Callback yesCallback, const std::string& noButtonText,
                                Callback noCallback, const std::optional<Zoravel::Data::CostData>& yesCost)
{
    // Only this form changes the captions; the others leave them as they are. With a price the yes
    // button is hidden, so its caption is not seen.
    SetCaption(YesButton, yesButtonText);
    SetCaption(NoButton, noButtonText);
    Display(message, std::move(icon), std::move(yesCallback), std::move(noCallback), yesCost);
}

void QuestionPopupView::Display(const std::string& message, Engine::SpritePtr icon, Callback yesCallback,
                                Callback noCallback, const std::optional<Zoravel::Data::CostData>& yesCost)
{
    if (Message)
        Message->SetText(message);
    // A price decides first, whether or not there is a no callback. This branch and the next leave
    // the no button in the state it already has; only the last one hides it.
    if (yesCost)
    {
        if (CurrencyIcon && services_)
        {
            // Game data without the currency's icon shows the price without one.
            const auto& icons = services_->gameData.CurrencyIcons;
            const auto icon = icons.find(yesCost->Currency);
            if (icon != icons.end())
                CurrencyIcon->SetSprite(IconSprite(icon->second));
            else
                Engine::Debug::LogWarning("No icon for the currency " + Engine::EnumToString(yesCost->Currency));
        }
        ShowButton(GemButton, true);
        ShowButton(YesButton, false);
        if (GemText && services_)
            GemText->SetText(yesCost->Currency == Kestrix::Data::CurrencyType::Hearts
                                 ? services_->numberFormatter.ToKmb(yesCost->Cost, true, true)
                                 : services_->numberFormatter.DecimalFormat(yesCost->Cost));
    }
    else if (noCallback)
    {
        ShowButton(GemButton, false);
        ShowButton(YesButton, true);
    }
    else
    {
        // With neither a price nor a no callback the popup is a plain notice with one button to
        // confirm it.
        ShowButton(YesButton, true);
        ShowButton(NoButton, false);
        ShowButton(GemButton, false);
    }
    yesCallback_ = std::move(yesCallback);
    noCallback_ = std::move(noCallback);
    if (Icon)
        Icon->SetSprite(std::move(icon));
    // Queued last, so the texts, buttons and callbacks are already in place whenever the queue
    // shows it.
    QueueForDisplay();
}

void QuestionPopupView::OnYes()
{
    // The popup leaves the queue (and is destroyed at the end of the frame) before the callback.
    const Callback callback = yesCallback_;
    Hide();
    if (callback)
        callback();
}

void QuestionPopupView::OnNo()
{
    // Copied before Hide for the same reason as in OnYes; an empty callback just closes the popup.
    const Callback callback = noCallback_;
    Hide();
    if (callback)
        callback();
}

} // namespace Kestrix::Views
