#pragma once

#include "core/views/AbstractQueuedView.h"
#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "services/surveys/SurveyAnswerView.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine
{
class GameObject;
}

namespace Engine::UI
{
class Button;
class Image;
class Text;
} // namespace Engine::UI

namespace Kestrix::Data
{
class JsonSurveyData;
class JsonSurveyQuestion;
} // namespace Kestrix::Data

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Views
{

// The survey dialog: an intro page with the reward, one page per question with its answer rows,
// and a closing page where the reward is collected; a survey with a redirect sends the player to
// the external web survey instead. Hiding it keeps its page, so the tab reopens it where it was.
class SurveyView final : public AbstractQueuedView, public Di::IInjectable
{
public:
    struct Services
    {
        AbstractView::Services view;
        SurveyAnswerView::Factory& answerFactory;
        SaveData::ISaveManager& saveData;
    };
    using InjectConstruct =
        Di::Deps<ISharedOverlayView&, AudioClips&, IViewDisplayManager&, SurveyAnswerView::Factory&, SaveData::ISaveManager&>;
    void Construct(Services services);
    // The controller hands itself over when it is made (the two call each other).
    void SetController(Survey::SurveyController& surveyController) { surveyController_ = &surveyController; }

    // Parts of the scene.
    Engine::Ref<Engine::UI::Image> headerImage;
    Engine::Ref<Engine::GameObject> pnlIntro;
    Engine::Ref<Engine::GameObject> pnlQuestions;
    Engine::Ref<Engine::GameObject> pnlOutro;
    Engine::Ref<Engine::GameObject> pnlAnswers;
    Engine::Ref<Engine::UI::Text> txtIntro;
    Engine::Ref<Engine::UI::Text> txtOutro;
    Engine::Ref<Engine::UI::Text> txtQuestion;
    Engine::Ref<Engine::UI::Text> txtQuestionNumber;
    Engine::Ref<Engine::UI::Text> txtQuestionTotal;
    Engine::Ref<Engine::UI::Text> txtIntroRewardAmount;
    Engine::Ref<Engine::UI::Text> txtOutroRewardAmount;
    Engine::Ref<Engine::UI::Button> btnStart;
    Engine::Ref<Engine::UI::Button> btnDecline;
    Engine::Ref<Engine::UI::Button> btnNext;
    Engine::Ref<Engine::UI::Button> btnPrev;
    Engine::Ref<Engine::UI::Button> btnCollect;
    Engine::Ref<Engine::UI::Button> btnClose;
    Engine::Ref<Engine::UI::Button> btnLater;

    // Takes the survey and shows its intro page.
    void StartSurvey(std::shared_ptr<Data::JsonSurveyData> data);

    void StartClicked();
    void DeclineClicked();
    void NextClicked();
    void PrevClicked();
    void CollectClicked();

    const Data::JsonSurveyData* ActiveSurvey() const { return activeSurvey_.get(); }
    const Data::JsonSurveyQuestion* ActiveQuestion() const { return activeQuestion_; }
    const std::vector<SurveyAnswerView*>& Answers() const { return answers_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    void HideAll();
    void ShowIntro();
    void ShowQuestion(std::size_t index);
    void ShowOutro();
    void SetHeaderImage(const std::string& url);
    void ClearAnswers();
    void AnswerChosen(SurveyAnswerView& row);

    std::optional<Services> services_;
    Survey::SurveyController* surveyController_ = nullptr;
    std::shared_ptr<Data::JsonSurveyData> activeSurvey_;
    Data::JsonSurveyQuestion* activeQuestion_ = nullptr;
    std::size_t questionIndex_ = 0;
    std::vector<SurveyAnswerView*> answers_;
    std::vector<Engine::ScopedConnection> rowClicks_;
    std::vector<Engine::ScopedConnection> buttons_;
};

} // namespace Kestrix::Views
