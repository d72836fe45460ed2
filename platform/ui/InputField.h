#pragma once

#include "platform/engine/Ref.h"
#include "platform/input/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

#include <string>
#include <string_view>

namespace Engine::UI
{

class Graphic;
class Text;

// A one-line text entry: a click focuses it, typed text (from the front end's keyboard) goes
// into the focused field, and leaving it ends the edit. Its text shows in its text component,
// and the placeholder shows while it is empty.
class InputField final : public Selectable, public IPointerClickHandler
{
public:
    const std::string& text() const { return text_; }
    // Cut to the character limit; raises onValueChanged when it changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // In characters (UTF-8 code points); 0 for no limit.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);

    Text* textComponent() const;
    void SetTextComponent(Text* text);
    Graphic* placeholder() const;
    void SetPlaceholder(Graphic* placeholder);

    UIEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    UIEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit (raising onEndEdit) when it was focused.
    void DeactivateInputField();

    // Keyboard input for the focused, interactable field.
    void InsertText(std::string_view utf8);
    void DeleteBackward();

    void OnPointerClick(PointerEventData& event) override;

protected:
    void OnDisable() override;

private:
    void Set(std::string text, bool notify);
    void Show();

    std::string text_;
    int characterLimit_ = 0;
    bool focused_ = false;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    UIEvent<const std::string&> onValueChanged_;
    UIEvent<const std::string&> onEndEdit_;
};

} // namespace Engine::UI
