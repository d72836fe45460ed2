#include "scenes/WorldChooserScene.h"

#include "board/standins/WorldSelectorView.h"
#include "core/composition/scene/DataFixInstaller.h"
#include "core/composition/startingworld/StartingWorldView.h"
#include "core/composition/worldchooser/StartingWorldInstaller.h"
#include "core/data/worlds/SpriteManager.h"
#include "core/views/AudioClips.h"
#include "core/views/SharedOverlayView.h"
#include "platform/di/SceneContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/SceneParts.h"
#include "services/standins/PrivacyPolicyViewStandIn.h"

namespace Zoravel::Scenes
{

namespace
{

// The day or night half of the screen: its button (hidden until the choice is offered), the
// checkmark and the requirement text.
struct WorldSide
{
    Engine::UI::Button* button;
    Engine::GameObject* checkmark;
    Engine::GameObject* requirement;
};

WorldSide AddWorldSide(Engine::GameObject& view, const char* panel, const char* button, const char* icon)
{
    Engine::GameObject& side = NewPanel(view, panel);
    Engine::UI::Button& pick = NewButton(side, button);
    NewImage(pick.gameObject(), "Icon", icon);
    Engine::GameObject& checkmark = NewImage(pick.gameObject(), "Checkmark", "checkmark").gameObject();
    Engine::GameObject& requirement = NewPanel(side, "RequiredMerges");
    NewText(requirement, "Text");
    pick.gameObject().SetActive(false);
    checkmark.SetActive(false);
    requirement.SetActive(false);
    return {&pick, &checkmark, &requirement};
}

Views::StartingWorldView& AddStartingWorldView(Engine::GameObject& cameraCanvas)
{
    Engine::GameObject& object = NewPanel(cameraCanvas, "StartingWorldView");
    object.AddComponent<Engine::UI::CanvasGroup>();
    NewImage(object, "DayBackground", "start_bg_day");
    Engine::UI::Image& night = NewImage(object, "NightBackground", "start_bg_night");
    auto& nightGroup = night.gameObject().AddComponent<Engine::UI::CanvasGroup>();
    nightGroup.SetAlpha(0.0f);

    const WorldSide day = AddWorldSide(object, "DayPanel", "DayButton", "start_icon_day");
    const WorldSide nightSide = AddWorldSide(object, "NightPanel", "NightButton", "start_icon_night");
    Engine::GameObject& bottom = NewPanel(object, "BottomPanel");
    Engine::UI::Text& readyText = NewText(bottom, "ReadyText");
    Engine::UI::Button& ready = NewButton(bottom, "ReadyButton", "READY");
    ready.gameObject().SetActive(false);

    auto& view = object.AddComponent<Views::StartingWorldView>();
    view.DayButton = *day.button;
    view.DayCheckmark = *day.checkmark;
    view.DayRequiredMerges = *day.requirement;
    view.NightButton = *nightSide.button;
    view.NightCheckmark = *nightSide.checkmark;
    view.NightRequiredMerges = *nightSide.requirement;
    view.ReadyButton = ready;
    view.ReadyText = readyText;
    view.nightBG = nightGroup;
    // Shown by its start step once the privacy agreement is recorded.
    object.SetActive(false);
    return view;
}

} // namespace

void BuildWorldChooserScene(Engine::Scene& scene)
{
    Engine::GameObject& context = scene.CreateGameObject("SceneContext");
    auto& sceneContext = context.AddComponent<Di::SceneContext>();
    auto& installer = context.AddComponent<Installer::StartingWorldInstaller>();
    auto& dataFixes = context.AddComponent<Installer::DataFixInstaller>();
    sceneContext.AddInstaller(installer);
    sceneContext.AddInstaller(dataFixes);

    scene.CreateGameObject("SpriteManager").AddComponent<Kestrix::Util::SpriteManager>();
    installer.AudioClips = NewAudioClips(scene);

    Engine::GameObject& cameraCanvas = NewCanvas(scene, "CameraCanvas", 0).gameObject();
    installer.StartingWorldView = AddStartingWorldView(cameraCanvas);
    NewPanel(cameraCanvas, "WorldSelectorView").AddComponent<Views::WorldSelectorView>();
    NewPanel(cameraCanvas, "PrivacyPolicyView").AddComponent<Kestrix::StandIns::PrivacyPolicyViewStandIn>();
    installer.SharedOverlayView =
        NewPanel(cameraCanvas, "SharedOverlayView").AddComponent<Kestrix::Views::SharedOverlayView>();

    // The splash goes over everything.
    NewCanvas(scene, "ScreenCanvas", 100);
}

} // namespace Zoravel::Scenes
