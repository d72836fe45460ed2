#include "scenes/MainScene.h"

#include "core/composition/scene/DataFixInstaller.h"
#include "core/composition/world/GameInstaller.h"
#include "core/data/worlds/SpriteManager.h"
#include "core/views/AudioClips.h"
#include "core/views/SharedOverlayView.h"
#include "core/views/dialogs/PopupDialogView.h"
#include "platform/di/SceneContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "scenes/SceneParts.h"
#include "scenes/prefabs/ViewPrefabs.h"

namespace Zoravel::Scenes
{

void BuildMainScene(Engine::Scene& scene)
{
    Engine::GameObject& context = scene.CreateGameObject("SceneContext");
    auto& sceneContext = context.AddComponent<Di::SceneContext>();
    auto& installer = context.AddComponent<Installer::GameInstaller>();
    auto& dataFixes = context.AddComponent<Installer::DataFixInstaller>();
    sceneContext.AddInstaller(installer);
    sceneContext.AddInstaller(dataFixes);

    Engine::GameObject& camera = scene.CreateGameObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0.0f, 0.0f, -200.0f});
    camera.AddComponent<Engine::Camera>().SetOrthographicSize(960.0f);

    installer.AudioClips = NewAudioClips(scene);
    scene.CreateGameObject("SpriteManager").AddComponent<Kestrix::Util::SpriteManager>();

    Engine::GameObject& cameraCanvas = NewCanvas(scene, "CameraCanvas", 0).gameObject();
    installer.SharedOverlayView =
        NewPanel(cameraCanvas, "SharedOverlayView").AddComponent<Kestrix::Views::SharedOverlayView>();
    Engine::GameObject& popup = NewPanel(cameraCanvas, "PopupDialogView");
    BuildPopupDialog(popup);
    installer.PopupDialogView = popup.GetComponent<Kestrix::Views::PopupDialogView>();
    popup.SetActive(false);

    // The splash of a switch goes over everything.
    NewCanvas(scene, "ScreenCanvas", 100);
}

} // namespace Zoravel::Scenes
