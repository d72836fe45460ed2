/*
 * Builds the survey's answer row on a given root, and the survey dialog with its intro, question
 * and outro pages under the camera canvas. The pages share one place on the card and all start
 * inactive, so showing the dialog is not enough: a page has to be activated too. No answer rows
 * are made here; the list panel starts empty. The widgets are stored in the fields of
 * SurveyAnswerView and SurveyView, which work with them from then on.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "scenes/prefabs/DialogParts.h"
#include "scenes/prefabs/ViewPrefabs.h"
#include "services/surveys/SurveyAnswerView.h"
#include "services/surveys/SurveyView.h"

namespace Zoravel::Scenes
{

// One row holds the parts for several kinds of answer at once. The answer text spans -290 to 410,
// and the "Other" label, the input field and the image all lie across that stretch, so they are
// not meant to be seen all together.
void BuildSurveyAnswer(Engine::GameObject& root)
{
    auto& rect = Engine::UI::RectTransform::Of(root);
    rect.SetSizeDelta({820.0f, 90.0f});
    auto& row = root.AddComponent<Kestrix::Views::SurveyAnswerView>();
    auto& layout = root.AddComponent<Engine::UI::LayoutElement>();
    // Minimum and preferred height repeat the rect's 90, which gives a layout group the same
    // height to work with. Change all three together.
    layout.SetMinHeight(90.0f);
    layout.SetPreferredHeight(90.0f);
    row.imgAnswerBG = AddImage(root, "", Kestrix::Views::SurveyAnswerView::transparentColor);
    row.btnCheckbox = NewButton(root, "Checkbox", {-370.0f, 0.0f}, {70.0f, 70.0f}, "checkbox");
    // Centred on the checkbox and smaller, 56 against 70, so the box stays visible around the
    // mark. It ignores raycasts to leave the press to the checkbox beneath.
    Engine::GameObject& mark = NewRect(root, "Checkmark", {-370.0f, 0.0f}, {56.0f, 56.0f}).gameObject();
    row.imgCheckmark = AddImage(mark, "checkmark");
    row.imgCheckmark->SetRaycastTarget(false);
    row.txtAnswer = NewLabel(root, "Answer", {60.0f, 0.0f}, {700.0f, 80.0f}, 34);
    row.txtOther = NewLabel(root, "Other", {-200.0f, 0.0f}, {200.0f, 80.0f}, 34);
    row.txtInput = NewInputField(root, "Input", {150.0f, 0.0f}, {480.0f, 80.0f});
    Engine::GameObject& image = NewRect(root, "Image", {330.0f, 0.0f}, {120.0f, 80.0f}).gameObject();
    row.imgImageAnswer = AddImage(image, "");
    image.AddComponent<Engine::UI::LayoutElement>();
}

void BuildSurveyView(Engine::GameObject& cameraCanvas)
{
    Engine::GameObject& object = NewDialog(cameraCanvas, "SurveyView", {980.0f, 1500.0f});
    // Takes the dialog's first child as the card, so NewDialog must keep creating the card before
    // any other child.
    Engine::GameObject& card = object.transform().GetChild(0).gameObject();
    auto& view = object.AddComponent<Kestrix::Views::SurveyView>();
    Engine::GameObject& header = NewRect(card, "HeaderImage", {0.0f, 560.0f}, {900.0f, 300.0f}).gameObject();
    view.headerImage = AddImage(header, "");
    // Each page reaches from -700 to 400 on the card, just below the header image, whose lower
    // edge is at 410. A taller page would run into the header.
    auto page = [&card](const char* name) -> Engine::GameObject&
    {
        Engine::GameObject& panel = NewRect(card, name, {0.0f, -150.0f}, {940.0f, 1100.0f}).gameObject();
        panel.SetActive(false);
        return panel;
    };
    Engine::GameObject& intro = page("pnlIntro");
    view.pnlIntro = intro;
    view.txtIntro = NewLabel(intro, "txtIntro", {0.0f, 300.0f}, {860.0f, 400.0f}, 36);
    view.txtIntroRewardAmount = NewLabel(intro, "txtIntroRewardAmount", {0.0f, 0.0f}, {300.0f, 90.0f}, 56);
    view.btnStart = NewButton(intro, "btnStart", {0.0f, -250.0f}, {360.0f, 110.0f}, "button_green");
    view.btnLater = NewButton(intro, "btnLater", {-250.0f, -430.0f}, {280.0f, 90.0f}, "button_grey");
    view.btnDecline = NewButton(intro, "btnDecline", {250.0f, -430.0f}, {280.0f, 90.0f}, "button_grey");

    Engine::GameObject& questions = page("pnlQuestions");
    view.pnlQuestions = questions;
    view.txtQuestionNumber = NewLabel(questions, "txtQuestionNumber", {-80.0f, 500.0f}, {120.0f, 60.0f}, 32);
    view.txtQuestionTotal = NewLabel(questions, "txtQuestionTotal", {80.0f, 500.0f}, {120.0f, 60.0f}, 32);
    view.txtQuestion = NewLabel(questions, "txtQuestion", {0.0f, 380.0f}, {860.0f, 180.0f}, 38);
    auto& answers = NewRect(questions, "pnlAnswers", {0.0f, -40.0f}, {860.0f, 640.0f});
    auto& list = answers.gameObject().AddComponent<Engine::UI::VerticalLayoutGroup>();
    list.SetSpacing(10.0f);
    // Rows are not stretched to share out the spare height when there are few of them. At 90 each
    // with gaps of 10, six rows take 590 of the panel's 640; a seventh would need 690.
    list.SetChildForceExpandHeight(false);
    view.pnlAnswers = answers.gameObject();
    view.btnPrev = NewButton(questions, "btnPrev", {-250.0f, -450.0f}, {280.0f, 100.0f}, "button_grey");
    view.btnNext = NewButton(questions, "btnNext", {250.0f, -450.0f}, {280.0f, 100.0f}, "button_green");

    Engine::GameObject& outro = page("pnlOutro");
    view.pnlOutro = outro;
    view.txtOutro = NewLabel(outro, "txtOutro", {0.0f, 300.0f}, {860.0f, 400.0f}, 36);
    view.txtOutroRewardAmount = NewLabel(outro, "txtOutroRewardAmount", {0.0f, 0.0f}, {300.0f, 90.0f}, 56);
    view.btnCollect = NewButton(outro, "btnCollect", {0.0f, -300.0f}, {360.0f, 110.0f}, "button_green");

    // Hangs from the card rather than from a page, so it stays available whichever page is active.
    view.btnClose = NewButton(card, "btnClose", {430.0f, 690.0f}, {110.0f, 110.0f}, "CloseButton");
    object.SetActive(false);
}

} // namespace Zoravel::Scenes
