/*
 * Builds the yes/no prompt's object tree under a given root and hands the finished parts to a
 * UserPromptDialogView placed on that root.
 */
#include "core/views/dialogs/UserPromptDialogView.h"
#include "scenes/prefabs/PrefabParts.h"
#include "scenes/prefabs/ViewPrefabs.h"

namespace Zoravel::Scenes
{

void BuildUserPrompt(Engine::GameObject& root)
{
    Engine::UI::RectTransform::Of(root).SetSizeDelta({820.0f, 700.0f});
    // Added before the children exist, so its fields stay unset until the assignments at the end.
    auto& prompt = root.AddComponent<Kestrix::Views::UserPromptDialogView>();

    // The automated test presses "pnlUserPrompt(Clone)/pnlQuestion/Cancel".
    Engine::GameObject& panel =
        Child(root, "pnlQuestion", Engine::Vector2::zero(), {820.0f, 700.0f}).gameObject();
    AddImage(panel, "PopupPanel");
    Engine::GameObject& title = Child(panel, "Title", {0.0f, 260.0f}, {720.0f, 90.0f}).gameObject();
    auto& titleText = AddLabel(title, 48);
    titleText.SetColor(Engine::Color(0.25f, 0.2f, 0.3f));
    Engine::GameObject& sprite = Child(panel, "Sprite", {0.0f, 110.0f}, {200.0f, 200.0f}).gameObject();
    auto& spriteImage = AddImage(sprite, "");
    spriteImage.SetPreserveAspect(true);
    Engine::GameObject& body = Child(panel, "Body", {0.0f, -90.0f}, {720.0f, 180.0f}).gameObject();
    auto& bodyText = AddLabel(body, 36);
    bodyText.SetColor(Engine::Color(0.25f, 0.2f, 0.3f));
    // Both buttons are 300 wide and their positions lie 380 apart, from -190 to 190, which leaves
    // a gap of 80 between them.
    Engine::UI::Button& no =
        AddButton(panel, "Cancel", {-190.0f, -270.0f}, {300.0f, 110.0f}, "ButtonRed", "BUTTON_NO");
    Engine::UI::Button& yes =
        AddButton(panel, "Yes", {190.0f, -270.0f}, {300.0f, 110.0f}, "ButtonGreen", "BUTTON_YES");

    // A part built above reaches the view through these fields, so a new one needs its own
    // assignment here as well.
    prompt.Title = titleText;
    prompt.Body = bodyText;
    prompt.Sprite = spriteImage;
    prompt.YesButton = yes;
    prompt.NoButton = no;
}

} // namespace Zoravel::Scenes
