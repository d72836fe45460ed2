/*
 * Fills in the prompt's template parts and connects its two buttons. Yes goes through Agree, which
 * ends in Close, while no goes straight to Hide and leaves the stored callback unrun.
 */
#include "core/views/dialogs/UserPromptDialogView.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Kestrix::Views
{

void UserPromptDialogView::Awake()
{
    if (YesButton)
        yes_ = YesButton->onClick().Add([this] { Agree(); });
    if (NoButton)
        no_ = NoButton->onClick().Add([this] { Hide(); });
}

void UserPromptDialogView::SetParams(const std::string& title, const std::string& body,
                                     Engine::SpritePtr icon, std::function<void()> okCallback)
{
    if (Title)
        Title->SetText(title);
    if (Body)
        Body->SetText(body);
    if (Sprite)
        Sprite->SetSprite(std::move(icon));
    okCallback_ = std::move(okCallback);
}

void UserPromptDialogView::CenterInScreen()
{
    auto& rect = Engine::UI::RectTransform::Of(gameObject());
    // A dialog 400 high ends up at y = -200.
    rect.SetAnchoredPosition({0.0f, -0.5f * rect.rect().height});
}

void UserPromptDialogView::Agree()
{
    if (okCallback_)
    {
        // Runs a copy, so a callback that calls SetParams can replace the stored one without
        // destroying the function being run.
        const std::function<void()> callback = okCallback_;
        callback();
    }
    Close();
}

} // namespace Kestrix::Views
