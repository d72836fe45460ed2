#pragma once

#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine::UI
{
class Button;
class Image;
class InputField;
class Text;
} // namespace Engine::UI

namespace Kestrix::Data
{
struct JsonSurveyAnswer;
}

namespace Kestrix::Survey
{
class SurveyController;
}

namespace Kestrix::Views
{

// One answer row of a survey question: a check box with the answer's label, its picture when it
// has one, and for a free-text answer an input field; typing in it chooses the row too.
class SurveyAnswerView final : public Engine::Behaviour
{
public:
    static constexpr const char* TemplatePath = "Prefabs/pnlSurveyAnswer";
    static constexpr Engine::Color transparentColor{1.0f, 1.0f, 1.0f, 0.0f};
    static constexpr Engine::Color selectedColor{1.0f, 1.0f, 1.0f, 0.45f};

    struct Factory final : Di::Factory<SurveyAnswerView, Survey::SurveyController&, Data::JsonSurveyAnswer&>
    {
    };

    using InjectConstruct = Di::Deps<>;
    void Construct(Survey::SurveyController& surveyController, Data::JsonSurveyAnswer& answerData);

    // Parts of the template; the picture and its layout are optional.
    Engine::Ref<Engine::UI::Button> btnCheckbox;
    Engine::Ref<Engine::UI::Image> imgCheckmark;
    Engine::Ref<Engine::UI::Text> txtAnswer;
    Engine::Ref<Engine::UI::Text> txtOther;
    Engine::Ref<Engine::UI::InputField> txtInput;
    Engine::Ref<Engine::UI::Image> imgImageAnswer;
    Engine::Ref<Engine::UI::Image> imgAnswerBG;

    Data::JsonSurveyAnswer& AnswerData() const { return *answerData_; }
    Engine::Sink<SurveyAnswerView&> OnClick() { return onClick_; }

    void SetChecked(bool state);
    bool IsChecked() const { return checked_; }
    // The typed text of a free-text answer, else the label.
    std::string GetAnswerText() const;
    // That text has something other than blanks.
    bool ValidAnswer() const;
    void OnPressed();
    void InputChanged(const std::string& text);
    void InputFinished(const std::string& text);

private:
    bool IsInput() const;
    void GrowTo(float height);

    Data::JsonSurveyAnswer* answerData_ = nullptr;
    bool checked_ = false;
    Engine::Event<SurveyAnswerView&> onClick_;
    std::vector<Engine::ScopedConnection> inputs_;
};

} // namespace Kestrix::Views
