#pragma once

#include "core/views/dialogs/QuestionPopupView.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Kestrix::Testing
{

// The question popup's template as bare parts: its message, its yes, no and gem buttons with the
// gem price, and its two icons, each an empty rectangle of its own.
inline void BuildBareQuestionPopup(Engine::GameObject& root)
{
    auto& popup = root.AddComponent<Views::QuestionPopupView>();
    const auto part = [&root](const char* name) -> Engine::GameObject&
    { return Engine::UI::RectTransform::Create(root, name).gameObject(); };
    popup.Message = part("Message").AddComponent<Engine::UI::Text>();
    popup.YesButton = part("Yes").AddComponent<Engine::UI::Button>();
    popup.NoButton = part("No").AddComponent<Engine::UI::Button>();
    popup.GemButton = part("Gem").AddComponent<Engine::UI::Button>();
    popup.GemText = part("GemText").AddComponent<Engine::UI::Text>();
    popup.Icon = part("Icon").AddComponent<Engine::UI::Image>();
    popup.CurrencyIcon = part("CurrencyIcon").AddComponent<Engine::UI::Image>();
}

} // namespace Kestrix::Testing
