/*
 * Binds one answer of a survey question to its row on screen. Construct fills the row from the
 * answer data and hooks up the inputs; after that, a press on the box and typing in the field end
 * in the same onClick event with the row as its argument. The row does not tick itself: SetChecked
 * changes its state and look, and is left to whoever listens.
 */
#include "services/surveys/SurveyAnswerView.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/surveys/JsonSurveyData.h"
#include "services/surveys/SurveyController.h"

#include <algorithm>
#include <cctype>

namespace Kestrix::Views
{

void SurveyAnswerView::Construct(Survey::SurveyController& surveyController, Data::JsonSurveyAnswer& answerData)
{
    answerData_ = &answerData;
    // Both labels get the text, since which one shows is decided further down by the answer's
    // type.
    for (const Engine::Ref<Engine::UI::Text>* label : {&txtAnswer, &txtOther})
        if (*label)
            (*label)->SetText(answerData.Text());
    const Engine::SpritePtr sprite = surveyController.GetImage(answerData.IconUrl());
    if (imgImageAnswer)
        imgImageAnswer->SetSprite(sprite);

    // The handlers capture this, so their connections are kept in inputs_, a member of the row.
    if (btnCheckbox)
        inputs_.emplace_back(btnCheckbox->onClick().Add([this] { OnPressed(); }));
    if (txtInput)
    {
        inputs_.emplace_back(txtInput->onValueChanged().Add([this](const std::string& text) { InputChanged(text); }));
        inputs_.emplace_back(txtInput->onEndEdit().Add([this](const std::string& text) { InputFinished(text); }));
    }

    if (txtAnswer)
        txtAnswer->gameObject().SetActive(!IsInput());
    if (txtOther)
        txtOther->gameObject().SetActive(IsInput());
    if (imgImageAnswer)
        imgImageAnswer->gameObject().SetActive(sprite != nullptr);

    if (sprite && imgImageAnswer)
    {
        const Engine::Rect size = sprite->rect();
        if (auto* layout = imgImageAnswer->GetComponent<Engine::UI::LayoutElement>())
        {
            layout->SetMinHeight(size.height);
            layout->SetPreferredHeight(size.height);
            layout->SetMinWidth(size.width);
            layout->SetPreferredWidth(size.width);
        }
        // Picture and label can each raise the row but not lower it: with a minimum of 60, a
        // picture of 120 makes it 120 and a label of 90 then changes nothing.
        GrowTo(size.height);
    }
    if (txtAnswer)
        GrowTo(Engine::UI::RectTransform::Of(txtAnswer->gameObject()).rect().height);
    // Needs answerData_ to be set already, because it asks IsInput whether to show the field.
    SetChecked(false);
}

bool SurveyAnswerView::IsInput() const
{
    return answerData_ != nullptr && answerData_->Type() == Data::JsonSurveyAnswerType::Input;
}

void SurveyAnswerView::GrowTo(float height)
{
    auto* layout = GetComponent<Engine::UI::LayoutElement>();
    if (layout == nullptr || height <= layout->minHeight())
        return;
    layout->SetMinHeight(height);
    layout->SetPreferredHeight(height);
}

void SurveyAnswerView::SetChecked(bool state)
{
    checked_ = state;
    if (imgCheckmark)
        imgCheckmark->gameObject().SetActive(state);
    if (txtInput)
        txtInput->gameObject().SetActive(IsInput());
    if (imgAnswerBG)
        imgAnswerBG->SetColor(state ? selectedColor : transparentColor);
}

std::string SurveyAnswerView::GetAnswerText() const
{
    if (IsInput())
        return txtInput ? txtInput->text() : std::string();
    return txtAnswer ? txtAnswer->text() : answerData_->Text();
}

bool SurveyAnswerView::ValidAnswer() const
{
    const std::string text = GetAnswerText();
    // Two blanks fail and " a " passes. The unsigned char matters: std::isspace is undefined for
    // negative values, which bytes of non-ASCII text can be.
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) == 0; });
}

void SurveyAnswerView::OnPressed()
{
    onClick_.Invoke(*this);
}

void SurveyAnswerView::InputChanged(const std::string&)
{
    // The text is not passed on; a listener reads it from the row with GetAnswerText.
    OnPressed();
}

void SurveyAnswerView::InputFinished(const std::string&)
{
    OnPressed();
}

} // namespace Kestrix::Views
