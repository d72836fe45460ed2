/*
 * Supplies the shared look of the dialogs: three colours, and helpers that build a label, a dialog
 * shell and an input field. NewInputField builds its text through NewLabel, so a change to label
 * styling reaches input fields too.
 */
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneParts.h"

#include <string>

// Parts the online screens' templates share: a dialog card over a shade, its labels and input
// fields.
namespace Zoravel::Scenes
{

inline const Engine::Color DialogPaper(0.98f, 0.96f, 0.9f);
inline const Engine::Color DialogInk(0.25f, 0.2f, 0.15f);
inline const Engine::Color DialogShade(0.0f, 0.0f, 0.0f, 0.6f);

// The label is decoration by default: a tap on it passes to whatever lies behind. Code that needs
// a tappable label has to turn raycasts back on.
inline Engine::UI::Text& NewLabel(Engine::GameObject& parent, std::string name, Engine::Vector2 position, Engine::Vector2 size,
                               int fontSize)
{
    auto& text = AddLabel(NewRect(parent, std::move(name), position, size).gameObject(), fontSize);
    text.SetColor(DialogInk);
    text.SetRaycastTarget(false);
    return text;
}

// A dialog over the whole screen: the shade, and a card in the middle.
inline Engine::GameObject& NewDialog(Engine::GameObject& cameraCanvas, const char* name, Engine::Vector2 cardSize)
{
    Engine::GameObject& object = Engine::UI::RectTransform::Create(cameraCanvas, name).gameObject();
    auto& rect = Engine::UI::RectTransform::Of(object);
    // Anchors at opposite corners with a zero size delta make the rect follow its parent's size
    // exactly, so the shade covers the canvas at any resolution.
    rect.SetAnchors(Engine::Vector2::zero(), Engine::Vector2::one());
    rect.SetSizeDelta(Engine::Vector2::zero());
    AddImage(object, "", DialogShade);
    // Callers receive the outer object, not this card, and find the card by the name "Panel".
    // Renaming it breaks that lookup.
    Engine::GameObject& card = NewRect(object, "Panel", Engine::Vector2::zero(), cardSize).gameObject();
    AddImage(card, "panel", DialogPaper);
    return object;
}

inline Engine::UI::InputField& NewInputField(Engine::GameObject& parent, std::string name, Engine::Vector2 position,
                                              Engine::Vector2 size)
{
    Engine::GameObject& object = NewRect(parent, std::move(name), position, size).gameObject();
    AddImage(object, "input_field");
    auto& field = object.AddComponent<Engine::UI::InputField>();
    // The text has the same size as the field and ignores raycasts, so a tap on typed text still
    // lands on the field's own image.
    field.SetTextComponent(&NewLabel(object, "Text", Engine::Vector2::zero(), size, 40));
    return field;
}

} // namespace Zoravel::Scenes
