/*
 * Supplies the inline building steps for interface templates, each returning the component it made
 * so that the caller can go on configuring it. AddButton is the composite one: it takes its
 * rectangle from Child, its background from AddImage and its optional caption from AddLabel.
 * Nothing is kept between calls; the results live on the objects passed in.
 */
#pragma once

#include "core/util/localization/LocalizedText.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>

namespace Zoravel::Scenes
{

// Small steps the templates share: a child rectangle centred at a position, with an image, a
// label or a button on it. Sprites are named by id; the front end draws them.
inline Engine::UI::RectTransform& Child(Engine::GameObject& parent, std::string name,
                                        Engine::Vector2 position, Engine::Vector2 size)
{
    Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Create(parent, std::move(name));
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

// An empty sprite id skips SetSprite, but the colour is still applied, so the caller gets an Image
// that has only a tint.
inline Engine::UI::Image& AddImage(Engine::GameObject& object, const std::string& spriteId,
                                   Engine::Color color = Engine::Color::white())
{
    auto& image = object.AddComponent<Engine::UI::Image>();
    if (!spriteId.empty())
        image.SetSprite(std::make_shared<const Engine::Sprite>(spriteId, Engine::Vector2{128.0f, 128.0f}));
    image.SetColor(color);
    return image;
}

// The LocalizedText component is added only when a token is given. Without one the label stays
// plain, and the caller has to supply its text.
inline Engine::UI::Text& AddLabel(Engine::GameObject& object, int fontSize, const std::string& token = {})
{
    auto& text = object.AddComponent<Engine::UI::Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    if (!token.empty())
        object.AddComponent<Kestrix::Localization::LocalizedText>().SetStringToken(token);
    return text;
}

// A button with its background and a caption child ("Text").
inline Engine::UI::Button& AddButton(Engine::GameObject& parent, std::string name, Engine::Vector2 position,
                                     Engine::Vector2 size, const std::string& spriteId,
                                     const std::string& captionToken = {})
{
    Engine::GameObject& object = Child(parent, std::move(name), position, size).gameObject();
    auto& background = AddImage(object, spriteId);
    auto& button = object.AddComponent<Engine::UI::Button>();
    // The background has to exist by now, because the button is given its address as the graphic
    // it acts on.
    button.SetTargetGraphic(&background);
    // The caption fills the whole button, so its raycasts are turned off; otherwise it would take
    // the pointer hits meant for the background.
    if (!captionToken.empty())
        AddLabel(Child(object, "Text", Engine::Vector2::zero(), size).gameObject(), 36, captionToken)
            .SetRaycastTarget(false);
    return button;
}

} // namespace Zoravel::Scenes
