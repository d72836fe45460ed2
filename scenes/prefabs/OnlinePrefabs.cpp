/*
 * Builds the parts for referrals and surveys: a tab, the tab manager, the two dialogs and the
 * answer row of a survey. The dialogs start from a common full-screen frame, add their controls to
 * its card, and store each control in the view component on the outer object. Both are left hidden
 * when finished. The tab is a generic tab with one more component on it. The small helpers at the
 * top keep text, input fields and prize looks alike across these builders.
 */
#include "core/data/NotificationType.h"
#include "core/views/tabs/Tab.h"
#include "core/views/tabs/TabManager.h"
#include "platform/engine/Transform.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "scenes/prefabs/PrefabParts.h"
#include "scenes/prefabs/ViewPrefabs.h"
#include "services/referrals/CounterElement.h"
#include "services/referrals/ReferralCodeView.h"
#include "services/referrals/ReferralTab.h"
#include "services/referrals/ReferralViewCounterItem.h"
#include "services/surveys/SurveyAnswerView.h"
#include "services/surveys/SurveyView.h"

namespace Zoravel::Scenes
{
namespace
{

const Engine::Color Paper(0.98f, 0.96f, 0.9f);
const Engine::Color Ink(0.25f, 0.2f, 0.15f);
const Engine::Color Shade(0.0f, 0.0f, 0.0f, 0.6f);
// The prize loop places exactly two rows of five, so this number cannot be raised without changing
// the layout there.
constexpr int ReferralPrizePositions = 10;

// Raycasts are off, so that text inside a button or an input field lets the tap through to it.
Engine::UI::Text& Label(Engine::GameObject& parent, std::string name, Engine::Vector2 position, Engine::Vector2 size,
                        int fontSize)
{
    auto& text = AddLabel(Child(parent, std::move(name), position, size).gameObject(), fontSize);
    text.SetColor(Ink);
    text.SetRaycastTarget(false);
    return text;
}

// A dialog over the whole screen: the shade, and a card in the middle.
Engine::GameObject& Dialog(Engine::GameObject& cameraCanvas, const char* name, Engine::Vector2 cardSize)
{
    Engine::GameObject& object = Engine::UI::RectTransform::Create(cameraCanvas, name).gameObject();
    auto& rect = Engine::UI::RectTransform::Of(object);
    // Anchors on opposite corners with no size difference make the object as large as its canvas,
    // whatever the resolution.
    rect.SetAnchors(Engine::Vector2::zero(), Engine::Vector2::one());
    rect.SetSizeDelta(Engine::Vector2::zero());
    AddImage(object, "", Shade);
    // The card must stay the first child. Callers get the outer object back, to put their view on
    // it, and fetch the card with GetChild(0).
    Engine::GameObject& card = Child(object, "Panel", Engine::Vector2::zero(), cardSize).gameObject();
    AddImage(card, "panel", Paper);
    return object;
}

// The image takes the taps and the label shows what is typed. The label is as large as the field
// and ignores raycasts, so the whole area can be tapped to start typing.
Engine::UI::InputField& Input(Engine::GameObject& parent, std::string name, Engine::Vector2 position,
                              Engine::Vector2 size)
{
    Engine::GameObject& object = Child(parent, std::move(name), position, size).gameObject();
    AddImage(object, "input_field");
    auto& field = object.AddComponent<Engine::UI::InputField>();
    field.SetTextComponent(&Label(object, "Text", Engine::Vector2::zero(), size, 40));
    return field;
}

// One look of a referral prize position: its art and the amount.
Views::CounterElement& CounterLook(Engine::GameObject& item, const char* name, const char* sprite)
{
    // The looks of one item have the same size and centre, so changing from one to another does
    // not shift the prize row.
    Engine::GameObject& object = Child(item, name, Engine::Vector2::zero(), {80.0f, 110.0f}).gameObject();
    AddImage(object, sprite);
    auto& element = object.AddComponent<Views::CounterElement>();
    element.text = Label(object, "Text", {0.0f, -40.0f}, {80.0f, 30.0f}, 24);
    return element;
}

} // namespace

// BuildGenericTab has to run first: it puts the Tab on this root, and the lookup below is
// dereferenced without a check. The referral component then shares the generic tab's icon image
// instead of adding a second one, so both components act on the same picture.
void BuildReferralTab(Engine::GameObject& root)
{
    BuildGenericTab(root);
    auto& tab = *root.GetComponent<Kestrix::Views::Tab>();
    root.AddComponent<UI::Tabs::ReferralTab>().tabImage = tab.IconImage;
}

void BuildTabManager(Engine::GameObject& cameraCanvas)
{
    Engine::GameObject& object = Engine::UI::RectTransform::Create(cameraCanvas, "TabManager").gameObject();
    auto& rect = Engine::UI::RectTransform::Of(object);
    rect.SetAnchors(Engine::Vector2::zero(), Engine::Vector2::one());
    rect.SetSizeDelta(Engine::Vector2::zero());
    auto& manager = object.AddComponent<Kestrix::Views::TabManager>();
    using Kestrix::Views::TabId;
    using Kestrix::Views::TabPos;
    // The assignment replaces whatever the registry held. The values are matched by position, so a
    // new or moved field in the entry type has to be followed here. Both tabs go to the right
    // side, and only the referral entry lists a notification type.
    manager.TabRegistry = {
        {TabId::Referral, {}, TabPos::Right, 5, "ReferralTab", {Kestrix::Data::NotificationType::Referral}},
        {TabId::Survey, {}, TabPos::Right, 8, "", {}},
    };
}

void BuildReferralCodeView(Engine::GameObject& cameraCanvas)
{
    Engine::GameObject& object = Dialog(cameraCanvas, "ReferralCodeView", {980.0f, 1400.0f});
    // This is the card that Dialog made. The view goes on the outer object instead, so that hiding
    // it takes the shade along.
    Engine::GameObject& card = object.transform().GetChild(0).gameObject();
    auto& view = object.AddComponent<Views::ReferralCodeView>();
    view.ReferralCode = Label(card, "ReferralCode", {0.0f, 520.0f}, {700.0f, 90.0f}, 64);
    view.StatusTextLabel = Label(card, "StatusTextLabel", {0.0f, 420.0f}, {860.0f, 80.0f}, 32);
    view.ErrorTextLabel = Label(card, "ErrorTextLabel", {0.0f, -330.0f}, {860.0f, 60.0f}, 28);
    view.ReferButton = AddButton(card, "ReferButton", {-220.0f, 300.0f}, {260.0f, 100.0f}, "button_green");
    view.ShareButton = AddButton(card, "ShareButton", {0.0f, 300.0f}, {160.0f, 100.0f}, "button_share");
    view.CopyButton = AddButton(card, "CopyButton", {220.0f, 300.0f}, {160.0f, 100.0f}, "button_copy");
    view.InputReferralCode = Input(card, "InputReferralCode", {-120.0f, -220.0f}, {480.0f, 100.0f});
    view.ClaimButton = AddButton(card, "ClaimButton", {260.0f, -220.0f}, {220.0f, 100.0f}, "button_green");
    view.CloseButton = AddButton(card, "CloseButton", {430.0f, 640.0f}, {110.0f, 110.0f}, "CloseButton");
    view.InfoButton = AddButton(card, "InfoButton", {-430.0f, 640.0f}, {90.0f, 90.0f}, "button_info");
    // The information panel covers most of the card. Its error text and close button are its
    // children, so the single switch below hides them all.
    Engine::GameObject& info = Child(card, "InfoPanel", Engine::Vector2::zero(), {900.0f, 1200.0f}).gameObject();
    AddImage(info, "panel", Paper);
    view.InfoError = Label(info, "InfoError", {0.0f, -400.0f}, {820.0f, 60.0f}, 28);
    view.CloseInfoButton = AddButton(info, "CloseInfoButton", {390.0f, 540.0f}, {100.0f, 100.0f}, "CloseButton");
    info.SetActive(false);
    // The prize row: ten positions, two rows of five.
    for (int position = 1; position <= ReferralPrizePositions; ++position)
    {
        // The remainder gives the column and the comparison gives the row. Position 1 lands at
        // (-360, 120), position 5 at (360, 120) and position 7, with (7 - 1) % 5 = 1, at (-180,
        // -40). An eleventh position would land at (-360, -40), on top of the sixth.
        const float x = -360.0f + 180.0f * static_cast<float>((position - 1) % 5);
        const float y = (position <= 5 ? 120.0f : -40.0f);
        Engine::GameObject& itemObject =
            Child(card, "Counter" + std::to_string(position), {x, y}, {100.0f, 130.0f}).gameObject();
        auto& item = itemObject.AddComponent<Views::ReferralViewCounterItem>();
        item.active = CounterLook(itemObject, "Active", "referral_prize_collected");
        item.inactive = CounterLook(itemObject, "Inactive", "referral_prize_locked");
        item.highlighted = CounterLook(itemObject, "Highlighted", "referral_prize_ready");
        // Items are added in order, so the entry at index 0 is position 1 and the last one, at
        // index 9, is position 10.
        view.CounterItems.emplace_back(item);
    }
    object.SetActive(false);
}

void BuildSurveyAnswer(Engine::GameObject& root)
{
    auto& rect = Engine::UI::RectTransform::Of(root);
    rect.SetSizeDelta({820.0f, 90.0f});
    auto& row = root.AddComponent<Kestrix::Views::SurveyAnswerView>();
    auto& layout = root.AddComponent<Engine::UI::LayoutElement>();
    // With the minimum equal to the preferred height, a layout group cannot squeeze the row below
    // 90 when there are many answers.
    layout.SetMinHeight(90.0f);
    layout.SetPreferredHeight(90.0f);
    // The background is on the row itself and starts with the view class's own transparent colour,
    // so the two cannot drift apart.
    row.imgAnswerBG = AddImage(root, "", Kestrix::Views::SurveyAnswerView::transparentColor);
    row.btnCheckbox = AddButton(root, "Checkbox", {-370.0f, 0.0f}, {70.0f, 70.0f}, "checkbox");
    // The mark is centred on the checkbox and leaves a margin of (70 - 56) / 2 = 7 around it. It
    // ignores raycasts, so the tap still reaches the checkbox.
    Engine::GameObject& mark = Child(root, "Checkmark", {-370.0f, 0.0f}, {56.0f, 56.0f}).gameObject();
    row.imgCheckmark = AddImage(mark, "checkmark");
    row.imgCheckmark->SetRaycastTarget(false);
    row.txtAnswer = Label(root, "Answer", {60.0f, 0.0f}, {700.0f, 80.0f}, 34);
    // This label and the input field form a pair: the label ends at -200 + 100 = -100 and the
    // field starts at 150 - 240 = -90. Together they lie over the space of the plain answer text,
    // so a row is meant to use one form or the other.
    row.txtOther = Label(root, "Other", {-200.0f, 0.0f}, {200.0f, 80.0f}, 34);
    row.txtInput = Input(root, "Input", {150.0f, 0.0f}, {480.0f, 80.0f});
    Engine::GameObject& image = Child(root, "Image", {330.0f, 0.0f}, {120.0f, 80.0f}).gameObject();
    row.imgImageAnswer = AddImage(image, "");
    image.AddComponent<Engine::UI::LayoutElement>();
}

void BuildSurveyView(Engine::GameObject& cameraCanvas)
{
    Engine::GameObject& object = Dialog(cameraCanvas, "SurveyView", {980.0f, 1500.0f});
    Engine::GameObject& card = object.transform().GetChild(0).gameObject();
    auto& view = object.AddComponent<Kestrix::Views::SurveyView>();
    Engine::GameObject& header = Child(card, "HeaderImage", {0.0f, 560.0f}, {900.0f, 300.0f}).gameObject();
    view.headerImage = AddImage(header, "");
    // The pages are the same size and in the same place, so moving from one to the next is a
    // matter of switching panels. Each one starts hidden, and none is shown until the view chooses
    // it.
    auto page = [&card](const char* name) -> Engine::GameObject&
    {
        Engine::GameObject& panel = Child(card, name, {0.0f, -150.0f}, {940.0f, 1100.0f}).gameObject();
        panel.SetActive(false);
        return panel;
    };
    Engine::GameObject& intro = page("pnlIntro");
    view.pnlIntro = intro;
    view.txtIntro = Label(intro, "txtIntro", {0.0f, 300.0f}, {860.0f, 400.0f}, 36);
    view.txtIntroRewardAmount = Label(intro, "txtIntroRewardAmount", {0.0f, 0.0f}, {300.0f, 90.0f}, 56);
    view.btnStart = AddButton(intro, "btnStart", {0.0f, -250.0f}, {360.0f, 110.0f}, "button_green");
    view.btnLater = AddButton(intro, "btnLater", {-250.0f, -430.0f}, {280.0f, 90.0f}, "button_grey");
    view.btnDecline = AddButton(intro, "btnDecline", {250.0f, -430.0f}, {280.0f, 90.0f}, "button_grey");

    Engine::GameObject& questions = page("pnlQuestions");
    view.pnlQuestions = questions;
    view.txtQuestionNumber = Label(questions, "txtQuestionNumber", {-80.0f, 500.0f}, {120.0f, 60.0f}, 32);
    view.txtQuestionTotal = Label(questions, "txtQuestionTotal", {80.0f, 500.0f}, {120.0f, 60.0f}, 32);
    view.txtQuestion = Label(questions, "txtQuestion", {0.0f, 380.0f}, {860.0f, 180.0f}, 38);
    auto& answers = Child(questions, "pnlAnswers", {0.0f, -40.0f}, {860.0f, 640.0f});
    auto& list = answers.gameObject().AddComponent<Engine::UI::VerticalLayoutGroup>();
    list.SetSpacing(10.0f);
    // Rows keep their own height instead of stretching. Six answers of 90 with gaps of 10 take 540
    // + 50 = 590 of the 640 available; a seventh would need 690 and run past the panel.
    list.SetChildForceExpandHeight(false);
    view.pnlAnswers = answers.gameObject();
    view.btnPrev = AddButton(questions, "btnPrev", {-250.0f, -450.0f}, {280.0f, 100.0f}, "button_grey");
    view.btnNext = AddButton(questions, "btnNext", {250.0f, -450.0f}, {280.0f, 100.0f}, "button_green");

    Engine::GameObject& outro = page("pnlOutro");
    view.pnlOutro = outro;
    view.txtOutro = Label(outro, "txtOutro", {0.0f, 300.0f}, {860.0f, 400.0f}, 36);
    view.txtOutroRewardAmount = Label(outro, "txtOutroRewardAmount", {0.0f, 0.0f}, {300.0f, 90.0f}, 56);
    view.btnCollect = AddButton(outro, "btnCollect", {0.0f, -300.0f}, {360.0f, 110.0f}, "button_green");

    // The close button belongs to the card and not to a page, so it remains whichever page is
    // showing.
    view.btnClose = AddButton(card, "btnClose", {430.0f, 690.0f}, {110.0f, 110.0f}, "CloseButton");
    object.SetActive(false);
}

} // namespace Zoravel::Scenes
