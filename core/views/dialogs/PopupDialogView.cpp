/*
 * Shows or queues a message popup and fills in its template parts. The shorter Display forms all
 * end in the longest one, which sets the text, close button, shine and icon and stores the close
 * action. Hide runs that action first and then lets the base class hide the view. Parts that the
 * template leaves unset are skipped.
 */
#include "core/views/dialogs/PopupDialogView.h"

#include "core/views/AudioClips.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Kestrix::Views
{

namespace
{
constexpr PopupOptions defaultOptions = PopupOptions::ShowShineEffect | PopupOptions::ShowCloseButton;
} // namespace

void PopupDialogView::Display(const std::string& message, bool showImmediately)
{
    Display(message, nullptr, defaultOptions, {}, showImmediately);
}

void PopupDialogView::Display(const std::string& message, Engine::SpritePtr icon, bool showImmediately)
{
    Display(message, std::move(icon), defaultOptions, {}, showImmediately);
}

void PopupDialogView::Display(const std::string& message, Engine::SpritePtr icon, PopupOptions options,
                              bool showImmediately)
{
    Display(message, std::move(icon), options, {}, showImmediately);
}

void PopupDialogView::Display(const std::string& message, Engine::SpritePtr icon, PopupOptions options,
                              std::function<void()> onClose, bool showImmediately)
{
    if (showImmediately)
        Show();
    else
        QueueForDisplay();
    SetMessage(message);
    SetCloseButtonEnabled(HasFlag(options, PopupOptions::ShowCloseButton));
    const bool shine = HasFlag(options, PopupOptions::ShowShineEffect);
    if (ShineEffect)
        ShineEffect->SetActive(shine);
    // The sound goes with the shine and plays when Display is called, so a queued popup sounds at
    // that moment too.
    if (shine && viewServices())
        viewServices()->audioClips.PlayRewardSound();
    // Tests the icon before the move below takes it; without an icon the image is switched off
    // rather than shown blank.
    if (Icon)
        Icon->gameObject().SetActive(icon != nullptr);
    SetIconSprite(std::move(icon));
    // Overwrites the action of an earlier Display even with an empty one, so a reused popup does
    // not run an old action.
    onClose_ = std::move(onClose);
}

void PopupDialogView::Hide()
{
    if (onClose_)
    {
        // The action may display this popup again, which replaces the stored one.
        const std::function<void()> onClose = onClose_;
        onClose();
    }
    // The qualified name reaches the base version; a plain Hide() would call this method again
    // without end.
    AbstractQueuedView::Hide();
}

bool PopupDialogView::CloseButtonEnabled() const
{
    return CloseButton && CloseButton->activeInHierarchy();
}

void PopupDialogView::SetCloseButtonEnabled(bool enabled)
{
    if (CloseButton)
        CloseButton->SetActive(enabled);
}

void PopupDialogView::SetMessage(const std::string& message)
{
    if (Message)
        Message->SetText(message);
}

void PopupDialogView::SetIconSprite(Engine::SpritePtr sprite)
{
    if (Icon)
        Icon->SetSprite(std::move(sprite));
}

void PopupDialogView::CenterInScreen()
{
    auto& rect = Engine::UI::RectTransform::Of(gameObject());
    // A popup 300 high ends up at y = -600.
    rect.SetAnchoredPosition({0.0f, -2.0f * rect.rect().height});
}

} // namespace Kestrix::Views
