/*
 * Builds the fatal-error screen in code: a scene context with its installer, then a canvas with a
 * background and a panel that carries the title, the message and the support button. The dialog
 * component sits on the panel and is given the button, and a click on the button calls the
 * dialog's ContactSupport.
 */
#include "scenes/ErrorScene.h"

#include "core/util/errors/ErrorDialog.h"
#include "core/util/errors/ErrorSceneInstaller.h"
#include "platform/di/SceneContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneParts.h"

namespace Zoravel::Scenes
{

void BuildErrorScene(Engine::Scene& scene)
{
    Engine::GameObject& context = scene.CreateGameObject("SceneContext");
    auto& installer = context.AddComponent<Kestrix::Util::ErrorSceneInstaller>();
    context.AddComponent<Di::SceneContext>().AddInstaller(installer);

    Engine::GameObject& canvasObject = NewCanvas(scene, "Canvas").gameObject();
    // Created before the panel so that it is drawn beneath it; the anchors from zero to one
    // stretch it over the whole canvas.
    AddImage(
        NewArea(canvasObject, "Background", Engine::Vector2::zero(), Engine::Vector2::one()).gameObject(), "",
        Engine::Color(0.96f, 0.92f, 0.86f));

    Engine::GameObject& panel =
        NewRect(canvasObject, "ErrorPanel", Engine::Vector2::zero(), {900.0f, 900.0f}).gameObject();
    AddImage(panel, "PopupPanel");
    AddLabel(NewRect(panel, "Title", {0.0f, 320.0f}, {800.0f, 120.0f}).gameObject(), 56, "ERROR_TITLE")
        .SetColor(Engine::Color(0.25f, 0.2f, 0.3f));
    AddLabel(NewRect(panel, "Message", {0.0f, 40.0f}, {800.0f, 360.0f}).gameObject(), 40, "ERROR_MESSAGE")
        .SetColor(Engine::Color(0.25f, 0.2f, 0.3f));
    Engine::UI::Button& button = NewButton(panel, "ContactSupport", {0.0f, -300.0f}, {560.0f, 130.0f},
                                           "ButtonGreen", "ERROR_CONTACT_SUPPORT");

    auto& dialog = panel.AddComponent<Kestrix::Util::ErrorDialog>();
    dialog.Button = button;
    // The click handler holds this reference and tests it on each click, so a click after the
    // dialog is gone does nothing.
    const Engine::Ref<Kestrix::Util::ErrorDialog> owner(dialog);
    button.onClick().Add(
        [owner]
        {
            if (owner)
                owner->ContactSupport();
        })
        .Release(); // wiring of the template: it lives as long as the button
}

} // namespace Zoravel::Scenes
