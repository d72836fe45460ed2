/*
 * Turns the given root into the yes-or-no prompt: a panel with title, picture, body text and two
 * buttons, handed to a UserPromptDialogView on the root. The title, body and picture get their
 * content later, through the view's fields.
 */
#include "core/views/dialogs/UserPromptDialogView.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneParts.h"
#include "scenes/prefabs/ViewPrefabs.h"

namespace Zoravel::Scenes
{

void BuildUserPrompt(Engine::GameObject& root)
{
    Engine::UI::RectTransform::Of(root).SetSizeDelta({820.0f, 700.0f});
    auto& prompt = root.AddComponent<Kestrix::Views::UserPromptDialogView>();

    // The automated test presses "pnlUserPrompt(Clone)/pnlQuestion/Cancel".
    Engine::GameObject& panel =
        NewRect(root, "pnlQuestion", Engine::Vector2::zero(), {820.0f, 700.0f}).gameObject();
    AddImage(panel, "PopupPanel");
    // From the top down, the title ends at 215, the picture spans 210 to 10, the body 0 to -180
    // and the buttons start at -215. A taller part needs the others moved.
    Engine::GameObject& title = NewRect(panel, "Title", {0.0f, 260.0f}, {720.0f, 90.0f}).gameObject();
    auto& titleText = AddLabel(title, 48);
    titleText.SetColor(Engine::Color(0.25f, 0.2f, 0.3f));
    Engine::GameObject& sprite = NewRect(panel, "Sprite", {0.0f, 110.0f}, {200.0f, 200.0f}).gameObject();
    auto& spriteImage = AddImage(sprite, "");
    spriteImage.SetPreserveAspect(true);
    Engine::GameObject& body = NewRect(panel, "Body", {0.0f, -90.0f}, {720.0f, 180.0f}).gameObject();
    auto& bodyText = AddLabel(body, 36);
    bodyText.SetColor(Engine::Color(0.25f, 0.2f, 0.3f));
    // The object is called "Cancel" but fills the view's NoButton; the test's path depends on the
    // object's name.
    Engine::UI::Button& no =
        NewButton(panel, "Cancel", {-190.0f, -270.0f}, {300.0f, 110.0f}, "ButtonRed", "BUTTON_NO");
    Engine::UI::Button& yes =
        NewButton(panel, "Yes", {190.0f, -270.0f}, {300.0f, 110.0f}, "ButtonGreen", "BUTTON_YES");

    prompt.Title = titleText;
    prompt.Body = bodyText;
    prompt.Sprite = spriteImage;
    prompt.YesButton = yes;
    prompt.NoButton = no;
}

} // namespace Zoravel::Scenes
