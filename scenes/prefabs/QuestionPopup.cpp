/*
 * Assembles the yes/no question popup on a root object the caller supplies, with a third button
 * that shows a price. The root gets its canvas, panel and view component first, then the icon,
 * message and buttons are added as children. The view receives references to these parts at the
 * end.
 */
#include "board/tutorial/TutorialObjects.h"
#include "core/views/dialogs/QuestionPopupView.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneParts.h"
#include "scenes/prefabs/ViewPrefabs.h"

namespace Zoravel::Scenes
{

void BuildQuestionPopup(Engine::GameObject& root)
{
    Engine::UI::RectTransform::Of(root).SetSizeDelta({800.0f, 640.0f});
    // Its own canvas, sorted above the other popups once the view wakes.
    root.AddComponent<Engine::UI::Canvas>();
    AddImage(root, "PopupPanel");
    auto& question = root.AddComponent<Kestrix::Views::QuestionPopupView>();
    root.SetTag(Tutorial::TutorialObjects::Tag);

    Engine::GameObject& icon = NewRect(root, "Icon", {0.0f, 150.0f}, {220.0f, 220.0f}).gameObject();
    auto& iconImage = AddImage(icon, "");
    iconImage.SetPreserveAspect(true);
    Engine::GameObject& message = NewRect(root, "Message", {0.0f, -60.0f}, {700.0f, 200.0f}).gameObject();
    auto& messageText = AddLabel(message, 40);
    messageText.SetColor(Engine::Color(0.25f, 0.2f, 0.3f));

    Engine::UI::Button& no =
        NewButton(root, "NoButton", {-190.0f, -240.0f}, {300.0f, 110.0f}, "ButtonRed", "BUTTON_NO");
    Engine::UI::Button& yes =
        NewButton(root, "YesButton", {190.0f, -240.0f}, {300.0f, 110.0f}, "ButtonGreen", "BUTTON_YES");
    // The gem button has the same position and size as the yes button, so the two are
    // alternatives. It is switched off below, which leaves yes as the one showing at first.
    Engine::UI::Button& gem =
        NewButton(root, "GemButton", {190.0f, -240.0f}, {300.0f, 110.0f}, "ButtonGreen");
    // Inside the 300-unit button the icon spans x -130 to -60 and the price text -60 to 130, so
    // they meet without overlapping.
    Engine::GameObject& currency =
        NewRect(gem.gameObject(), "CurrencyIcon", {-95.0f, 0.0f}, {70.0f, 70.0f}).gameObject();
    auto& currencyImage = AddImage(currency, "");
    currencyImage.SetRaycastTarget(false);
    Engine::GameObject& price =
        NewRect(gem.gameObject(), "GemText", {35.0f, 0.0f}, {190.0f, 90.0f}).gameObject();
    auto& priceText = AddLabel(price, 38);
    priceText.SetRaycastTarget(false);
    gem.gameObject().SetActive(false);

    question.Message = messageText;
    question.YesButton = yes;
    question.NoButton = no;
    question.GemButton = gem;
    // The root already has this tag; the three buttons need it themselves, as it is set per
    // object. A new button has to be added to this list to be tagged too.
    for (Engine::UI::Button* button : {&no, &yes, &gem})
        button->gameObject().SetTag(Tutorial::TutorialObjects::Tag);
    question.GemText = priceText;
    question.Icon = iconImage;
    question.CurrencyIcon = currencyImage;
}

} // namespace Zoravel::Scenes
