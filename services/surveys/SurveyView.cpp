/*
 * Runs the pages of the survey dialog. StartSurvey takes a survey and shows the intro; the buttons
 * wired in Start then move through the questions to the closing page, or hand a redirected survey
 * to the browser. HideAll clears the page before another is shown, and activeSurvey_,
 * activeQuestion_ and questionIndex_ remember where the player is. The controller supplies
 * pictures and settles the survey on collect or decline, so SetController must have been called
 * before those buttons are used.
 */
#include "services/surveys/SurveyView.h"

#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/surveys/JsonSurveyData.h"
#include "services/surveys/SurveyController.h"

namespace Kestrix::Views
{

void SurveyView::Construct(Services services)
{
    AbstractView::Construct(services.view);
    services_.emplace(services);
}

void SurveyView::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void SurveyView::Start()
{
    auto wire = [this](const Engine::Ref<Engine::UI::Button>& button, std::function<void()> action)
    {
        // A button the scene leaves unset is skipped. The connections are kept in buttons_ because
        // their handlers capture this view.
        if (button)
            buttons_.emplace_back(button->onClick().Add(std::move(action)));
    };
    wire(btnStart, [this] { StartClicked(); });
    wire(btnDecline, [this] { DeclineClicked(); });
    wire(btnNext, [this] { NextClicked(); });
    wire(btnPrev, [this] { PrevClicked(); });
    wire(btnCollect, [this] { CollectClicked(); });
    wire(btnClose, [this] { Hide(); });
    wire(btnLater, [this] { Hide(); });
}

void SurveyView::OnDestroy()
{
    // The handlers capture this view, so the connections are dropped before it goes.
    rowClicks_.clear();
    buttons_.clear();
}

void SurveyView::StartSurvey(std::shared_ptr<Data::JsonSurveyData> data)
{
    // The view shares ownership, so the survey outlives its replacement in the controller. It must
    // not be null: ShowIntro reads it unchecked.
    activeSurvey_ = std::move(data);
    ShowIntro();
}

void SurveyView::HideAll()
{
    for (const Engine::Ref<Engine::GameObject>* panel : {&pnlIntro, &pnlQuestions, &pnlOutro})
        if (*panel)
            (*panel)->SetActive(false);
    // The close button is switched apart from the three panels; StartClicked turns it on again for
    // the questions.
    if (btnClose)
        btnClose->gameObject().SetActive(false);
}

void SurveyView::ShowIntro()
{
    HideAll();
    if (pnlIntro)
        pnlIntro->SetActive(true);
    if (txtIntro)
        txtIntro->SetText(activeSurvey_->Header());
    if (txtIntroRewardAmount)
        txtIntroRewardAmount->SetText(std::to_string(activeSurvey_->GemReward()));
    SetHeaderImage(activeSurvey_->HeaderImageUrl());
}

void SurveyView::StartClicked()
{
    if (!activeSurvey_)
        return;
    if (!activeSurvey_->Redirect().empty())
    {
        // The survey stays open; its reward comes back through the return link.
        Hide();
        surveyController_->OpenUrl(activeSurvey_->Redirect() + "?playerid=" + surveyController_->PlayerSurveyId());
        HideAll();
        return;
    }
    HideAll();
    if (pnlQuestions)
        pnlQuestions->SetActive(true);
    if (btnClose)
        btnClose->gameObject().SetActive(true);
    // A survey without questions leaves the question page empty, and Next then leads straight to
    // the closing page.
    if (!activeSurvey_->Questions().empty())
        ShowQuestion(0);
}

void SurveyView::ShowQuestion(std::size_t index)
{
    questionIndex_ = index;
    // A raw pointer beside the shared survey. ShowOutro and the step back to the intro reset it to
    // null, which makes AnswerChosen ignore late clicks.
    activeQuestion_ = activeSurvey_->Questions()[index];
    SetHeaderImage(activeQuestion_->HeaderImageUrl().empty() ? activeSurvey_->HeaderImageUrl()
                                                              : activeQuestion_->HeaderImageUrl());
    if (txtQuestion)
        txtQuestion->SetText(activeQuestion_->Text());
    if (txtQuestionNumber)
        txtQuestionNumber->SetText(std::to_string(index + 1));
    if (txtQuestionTotal)
        txtQuestionTotal->SetText(std::to_string(activeSurvey_->Questions().size()));
    ClearAnswers();
    // Rows are built anew on every visit, so a question the player returns to shows no checked row
    // and needs a fresh choice.
    for (Data::JsonSurveyAnswer* answer : activeQuestion_->Answers())
    {
        SurveyAnswerView& row = services_->answerFactory.Create(*surveyController_, *answer);
        if (pnlAnswers)
            row.transform().SetParent(&pnlAnswers->transform(), false);
        row.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        rowClicks_.emplace_back(row.OnClick().Add([this](SurveyAnswerView& chosen) { AnswerChosen(chosen); }));
        row.SetChecked(false);
        answers_.push_back(&row);
    }
    // Next stays off until AnswerChosen finds a valid answer.
    if (btnNext)
        btnNext->SetInteractable(false);
}

void SurveyView::ClearAnswers()
{
    rowClicks_.clear();
    answers_.clear();
    if (!pnlAnswers)
        return;
    Engine::Transform& container = pnlAnswers->transform();
    // The rows are gathered first, because after DetachChildren the container no longer lists
    // them. Detaching keeps old rows from sharing the panel with new ones.
    std::vector<Engine::GameObject*> rows;
    for (int i = 0; i < container.childCount(); ++i)
        rows.push_back(&container.GetChild(i).gameObject());
    container.DetachChildren();
    for (Engine::GameObject* row : rows)
        Engine::Destroy(*row);
}

void SurveyView::AnswerChosen(SurveyAnswerView& row)
{
    if (activeQuestion_ == nullptr)
        return;
    activeQuestion_->ChosenAnswer = &row.AnswerData();
    row.AnswerData().AnswerText = row.GetAnswerText();
    // A chosen row may still be invalid, such as free text left blank; it is checked all the same,
    // but Next stays off.
    if (btnNext)
        btnNext->SetInteractable(row.ValidAnswer());
    // The list includes the chosen row, so it has to be checked after this loop, not before.
    for (SurveyAnswerView* other : answers_)
        other->SetChecked(false);
    row.SetChecked(true);
}

void SurveyView::NextClicked()
{
    if (!activeSurvey_)
        return;
    // With two questions, index 0 gives 1 < 2 and shows the second; index 1 gives 2 < 2, which
    // fails, and the closing page follows.
    if (questionIndex_ + 1 < activeSurvey_->Questions().size())
        ShowQuestion(questionIndex_ + 1);
    else
        ShowOutro();
}

void SurveyView::PrevClicked()
{
    if (!activeSurvey_)
        return;
    if (questionIndex_ == 0)
    {
        // The rows and the question pointer go before the intro appears, so no click can reach a
        // question that is no longer shown.
        ClearAnswers();
        activeQuestion_ = nullptr;
        ShowIntro();
    }
    else
        ShowQuestion(questionIndex_ - 1);
}

void SurveyView::ShowOutro()
{
    ClearAnswers();
    activeQuestion_ = nullptr;
    HideAll();
    if (pnlOutro)
        pnlOutro->SetActive(true);
    if (txtOutro)
        txtOutro->SetText(activeSurvey_->Footer());
    if (txtOutroRewardAmount)
        txtOutroRewardAmount->SetText(std::to_string(activeSurvey_->GemReward()));
    SetHeaderImage(activeSurvey_->HeaderImageUrl());
}

void SurveyView::CollectClicked()
{
    if (!activeSurvey_)
        return;
    Hide();
    // The survey stays alive through the payment even if a refresh replaces it.
    const std::shared_ptr<Data::JsonSurveyData> survey = activeSurvey_;
    surveyController_->SurveyCompleted(*survey);
}

void SurveyView::DeclineClicked()
{
    if (!activeSurvey_)
        return;
    Hide();
    // Held for the length of the call, for the same reason as in CollectClicked.
    const std::shared_ptr<Data::JsonSurveyData> survey = activeSurvey_;
    surveyController_->DeclineSurvey(*survey);
}

void SurveyView::SetHeaderImage(const std::string& url)
{
    if (headerImage && surveyController_ != nullptr)
        headerImage->SetSprite(surveyController_->GetImage(url));
}

} // namespace Kestrix::Views
