/*
 * Holds the edited UTF-8 text and keeps the shown text, the placeholder and the listeners in step
 * with it. Typing, deleting, direct setting and a new limit all end in Set, which cuts the text,
 * stops if nothing changed, and updates the display before raising onValueChanged. Focus gates
 * keyboard input, and giving it up raises onEndEdit.
 */
#include "platform/ui/InputField.h"

#include "platform/input/PointerEventData.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace Engine::UI
{
namespace
{

bool StartsCodePoint(char c)
{
    // UTF-8 continuation bytes have the form 10xxxxxx; any other byte begins a code point.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// The text cut after limit code points (0: no limit), never inside a code point.
std::string Limited(std::string text, int limit)
{
    if (limit <= 0)
        return text;
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (StartsCodePoint(text[i]) && ++count > limit)
        {
            // Here i is the first byte of the code point past the limit: with limit 2, "aéb" is
            // cut at byte 3, keeping both bytes of é.
            text.resize(i);
            break;
        }
    }
    return text;
}

} // namespace

void InputField::SetText(std::string text)
{
    Set(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text)
{
    Set(std::move(text), false);
}

void InputField::Set(std::string text, bool notify)
{
    text = Limited(std::move(text), characterLimit_);
    if (text == text_)
        return;
    text_ = std::move(text);
    Show();
    if (notify)
        onValueChanged_.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit)
{
    characterLimit_ = limit < 0 ? 0 : limit;
    Set(text_, true);
}

Text* InputField::textComponent() const
{
    return textComponent_.Get();
}

void InputField::SetTextComponent(Text* text)
{
    textComponent_ = text;
    Show();
}

Graphic* InputField::placeholder() const
{
    return placeholder_.Get();
}

void InputField::SetPlaceholder(Graphic* placeholder)
{
    placeholder_ = placeholder;
    Show();
}

void InputField::Show()
{
    if (Text* shown = textComponent_.Get())
        shown->SetText(text_);
    if (Graphic* hint = placeholder_.Get())
        hint->SetEnabled(text_.empty());
}

void InputField::ActivateInputField()
{
    if (IsInteractable())
        focused_ = true;
}

void InputField::DeactivateInputField()
{
    if (!focused_)
        return;
    // Cleared before the event, so a listener that deactivates the field again does not raise it
    // twice.
    focused_ = false;
    onEndEdit_.Invoke(text_);
}

void InputField::InsertText(std::string_view utf8)
{
    if (!focused_ || !IsInteractable())
        return;
    SetText(text_ + std::string(utf8));
}

void InputField::DeleteBackward()
{
    if (!focused_ || !IsInteractable() || text_.empty())
        return;
    std::string text = text_;
    std::size_t end = text.size() - 1;
    // Steps back over continuation bytes to the lead byte, so é goes as a whole.
    while (end > 0 && !StartsCodePoint(text[end]))
        --end;
    text.resize(end);
    SetText(std::move(text));
}

void InputField::OnPointerClick(PointerEventData& event)
{
    event.Use();
    ActivateInputField();
}

void InputField::OnDisable()
{
    DeactivateInputField();
}

} // namespace Engine::UI
