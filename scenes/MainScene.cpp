#include "scenes/MainScene.h"

#include "board/spawning/TileSpawnProgress.h"
#include "board/standins/TutorialManager.h"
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
#include "platform/input/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/standins/SurpriseBoxViewStandIn.h"
#include "scenes/SceneParts.h"
#include "scenes/prefabs/ViewPrefabs.h"

namespace Zoravel::Scenes
{

namespace
{

// The spawner on the board's lower edge: a round button that counts down to the next bundle.
void BuildSpawnerButton(Engine::Scene& scene)
{
    Engine::GameObject& button = scene.CreateGameObject("TileSpawner");
    button.transform().SetPosition({0.0f, -760.0f, 0.0f});
    button.AddComponent<Engine::SpriteRenderer>().SetSprite(
        std::make_shared<const Engine::Sprite>("spawner_button", Engine::Vector2{260, 260}));
    button.AddComponent<Engine::BoxCollider2D>().SetSize({2.6f, 2.6f});
    Engine::GameObject& canvas = button.CreateChild("Canvas");
    Engine::UI::RectTransform::Of(canvas);
    canvas.AddComponent<Engine::UI::Canvas>().SetRenderMode(Engine::UI::RenderMode::WorldSpace);
    Engine::GameObject& progress = NewPanel(canvas, "Progress");
    auto& bar = NewImage(progress, "ProgressBar", "spawner_progress");
    bar.SetType(Engine::UI::Image::Type::Filled);
    auto& label = NewText(progress, "ProgressText");
    Engine::GameObject& full = NewPanel(canvas, "Full");
    NewText(full, "Text", "FULL");
    full.SetActive(false);
    Engine::GameObject& hand = button.CreateChild("TapHand");
    hand.AddComponent<Engine::SpriteRenderer>().SetSprite(
        std::make_shared<const Engine::Sprite>("tutorial_hand", Engine::Vector2{128, 128}));
    hand.SetActive(false);

    auto& spawner = button.AddComponent<Game::TileSpawnProgress>();
    spawner.ProgressBar = bar;
    spawner.ProgressText = label;
    spawner.Progress = progress;
    spawner.Full = full;
    spawner.TapHand = hand;
}

} // namespace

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
    installer.TutorialManager =
        scene.CreateGameObject("TutorialManager").AddComponent<Tutorial::TutorialManager>();
    BuildSpawnerButton(scene);
    scene.CreateGameObject("SpriteManager").AddComponent<Kestrix::Util::SpriteManager>();

    Engine::GameObject& cameraCanvas = NewCanvas(scene, "CameraCanvas", 0).gameObject();
    installer.SharedOverlayView =
        NewPanel(cameraCanvas, "SharedOverlayView").AddComponent<Kestrix::Views::SharedOverlayView>();
    Engine::GameObject& popup = NewPanel(cameraCanvas, "PopupDialogView");
    BuildPopupDialog(popup);
    installer.PopupDialogView = popup.GetComponent<Kestrix::Views::PopupDialogView>();
    popup.SetActive(false);
    // The opened-gift dialog in its three layouts, hidden until a gift opens.
    auto surpriseBox = [&cameraCanvas](const char* name) -> Views::ISurpriseBoxView&
    {
        Engine::GameObject& view = NewPanel(cameraCanvas, name);
        view.SetActive(false);
        return view.AddComponent<Views::SurpriseBoxViewStandIn>();
    };
    installer.SurpriseBoxView = surpriseBox("SurpriseBoxView");
    installer.SurpriseBoxViewNew = surpriseBox("SurpriseBoxViewNew");
    installer.SurpriseBoxViewNew2 = surpriseBox("SurpriseBoxViewNew2");

    // The splash of a switch goes over everything.
    NewCanvas(scene, "ScreenCanvas", 100);
}

} // namespace Zoravel::Scenes
