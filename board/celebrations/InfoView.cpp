/*
 * Builds the information popup's object tree in code, fills in its texts and lets its close button
 * hide it, while the queued base view handles display.
 */
#include "board/celebrations/InfoView.h"

#include "core/views/IconSprite.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Zoravel::Views
{

namespace
{

// Adds a centred text under the parent and returns it, so BuildTemplate can store it in the view's
// references.
Engine::UI::Text& Label(Engine::GameObject& parent, std::string name, Engine::Vector2 position,
                        Engine::Vector2 size, int fontSize)
{
    auto& rect = Engine::UI::RectTransform::Create(parent, std::move(name));
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    auto& text = rect.gameObject().AddComponent<Engine::UI::Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    return text;
}

} // namespace

void InfoView::BuildTemplate(Engine::GameObject& root)
{
    Engine::UI::RectTransform::Of(root).SetSizeDelta({860.0f, 900.0f});
    root.AddComponent<Engine::UI::Image>().SetSprite(Kestrix::Views::IconSprite("PopupPanel"));
    auto& view = root.AddComponent<InfoView>();
    view.titleText = Label(root, "Title", {0.0f, 340.0f}, {760.0f, 120.0f}, 64);
    view.bodyText = Label(root, "Body", {0.0f, -40.0f}, {760.0f, 600.0f}, 40);
    auto& close = Engine::UI::RectTransform::Create(root, "CloseButton");
    // With centred anchors the button overhangs the panel's corner a little: 390 + 55 = 445
    // against a half width of 430.
    close.SetAnchoredPosition({390.0f, 410.0f});
    close.SetSizeDelta({110.0f, 110.0f});
    close.gameObject().AddComponent<Engine::UI::Image>().SetSprite(Kestrix::Views::IconSprite("CloseButton"));
    view.closeButton = close.gameObject().AddComponent<Engine::UI::Button>();
    // The finished template is left inactive, so the popup stays hidden until it is shown.
    root.SetActive(false);
}

void InfoView::Awake()
{
    // The handler captures this, so the connection is kept in a member and ends with the view.
    if (closeButton)
        close_ = closeButton->onClick().Add([this] { Hide(); });
}

void InfoView::SetText(const std::string& title, const std::string& body)
{
    if (titleText)
        titleText->SetText(title);
    if (bodyText)
        bodyText->SetText(body);
}

void InfoView::Show()
{
    // The qualified call reaches the base version; an unqualified one would call this method again
    // without end.
    AbstractQueuedView::Show();
}

} // namespace Zoravel::Views
