/*
 * Assembles the general popup dialog on a root object the caller supplies. The root gets its size,
 * its panel image and the view component first; then the shine, icon, message and close button are
 * made as its children. The finished parts are handed to the view's fields at the end, so the view
 * depends on this wiring to reach them.
 */
#include "core/views/IconSprite.h"
#include "core/views/dialogs/PopupDialogView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneParts.h"
#include "scenes/prefabs/ViewPrefabs.h"

namespace Zoravel::Scenes
{

void BuildPopupDialog(Engine::GameObject& root)
{
    Engine::UI::RectTransform::Of(root).SetSizeDelta({800.0f, 640.0f});
    AddImage(root, "PopupPanel");
    auto& popup = root.AddComponent<Kestrix::Views::PopupDialogView>();

    // Shine and icon share the centre (0, 140), so the 520-unit rays reach 140 units past the
    // 240-unit icon on each side. Raycasts are off to keep the decoration from catching clicks.
    Engine::GameObject& shine = NewRect(root, "Shine", {0.0f, 140.0f}, {520.0f, 520.0f}).gameObject();
    AddImage(shine, "ShineRays", Engine::Color(1.0f, 0.95f, 0.6f, 0.8f)).SetRaycastTarget(false);
    Engine::GameObject& icon = NewRect(root, "Icon", {0.0f, 140.0f}, {240.0f, 240.0f}).gameObject();
    auto& iconImage = AddImage(icon, "");
    iconImage.SetPreserveAspect(true);
    Engine::GameObject& message = NewRect(root, "Message", {0.0f, -120.0f}, {700.0f, 260.0f}).gameObject();
    auto& messageText = AddLabel(message, 40);
    messageText.SetColor(Engine::Color(0.25f, 0.2f, 0.3f));

    // The close button is the one way a popup runs its close action and leaves the queue.
    Engine::UI::Button& close =
        NewButton(root, "CloseButton", {360.0f, 280.0f}, {110.0f, 110.0f}, "CloseButton");
    // The handler keeps a Ref and tests it before the call, so a click does nothing once the view
    // is gone.
    const Engine::Ref<Kestrix::Views::PopupDialogView> owner(popup);
    close.onClick().Add(
        [owner]
        {
            if (owner)
                owner->Hide();
        })
        .Release(); // wiring of the template: it lives as long as the button

    popup.Message = messageText;
    popup.Icon = iconImage;
    popup.ShineEffect = shine;
    popup.CloseButton = close.gameObject();
    // Keep this order: code that picks an entry by position would get another sprite if the list
    // were rearranged.
    popup.iconOptions = {
        Kestrix::Views::IconSprite("DoubleHearts"), Kestrix::Views::IconSprite("House"),
        Kestrix::Views::IconSprite("Bundle"),       Kestrix::Views::IconSprite("LevelUp"),
        Kestrix::Views::IconSprite("FreeBundle"),   Kestrix::Views::IconSprite("TripleHearts"),
    };
}

} // namespace Zoravel::Scenes
