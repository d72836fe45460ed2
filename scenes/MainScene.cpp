#include "scenes/MainScene.h"

#include "board/hud/ViewportAnchor.h"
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
#include "scenes/prefabs/PrefabParts.h"
#include "scenes/prefabs/ViewPrefabs.h"

namespace Zoravel::Scenes
{

namespace
{

constexpr Engine::Color SpawnerLabel{0.3f, 0.15f, 0.05f};

// The spawner below the board: a round button that counts down to the next bundle, held near the
// bottom of the camera's view (in the margin the camera fit leaves below the slots). Its art is
// at one pixel per world unit, the scale of the board.
void BuildSpawnerButton(Engine::Scene& scene)
{
    Engine::GameObject& dock = scene.CreateGameObject("SpawnerDock");
    dock.AddComponent<Game::ViewportAnchor>().ViewportPoint = {0.5f, 0.11f};
    Engine::GameObject& button = dock.CreateChild("TileSpawner");
    button.AddComponent<Engine::SpriteRenderer>().SetSprite(
        std::make_shared<const Engine::Sprite>("spawner_button", Engine::Vector2{260, 260}, 1.0f));
    button.AddComponent<Engine::BoxCollider2D>().SetSize({260.0f, 260.0f});

    // Its face: a pie that fills as the countdown runs, the seconds left, or "FULL".
    Engine::GameObject& canvasObject = button.CreateChild("Canvas");
    Engine::UI::RectTransform::Of(canvasObject).SetSizeDelta({260.0f, 260.0f});
    auto& canvas = canvasObject.AddComponent<Engine::UI::Canvas>();
    canvas.SetRenderMode(Engine::UI::RenderMode::WorldSpace);
    canvas.SetSortingOrder(1);
    Engine::GameObject& progress = NewPanel(canvasObject, "Progress");
    auto& bar =
        AddImage(Child(progress, "ProgressBar", Engine::Vector2::zero(), {216.0f, 216.0f}).gameObject(),
                 "spawner_progress");
    bar.SetType(Engine::UI::Image::Type::Filled);
    bar.SetRaycastTarget(false);
    auto& label = AddLabel(
        Child(progress, "ProgressText", Engine::Vector2::zero(), {220.0f, 160.0f}).gameObject(), 110);
    label.SetColor(SpawnerLabel);
    label.SetRaycastTarget(false);
    Engine::GameObject& full = NewPanel(canvasObject, "Full");
    auto& fullText =
        AddLabel(Child(full, "Text", Engine::Vector2::zero(), {240.0f, 120.0f}).gameObject(), 64, "FULL");
    fullText.SetColor(SpawnerLabel);
    fullText.SetRaycastTarget(false);
    full.SetActive(false);

    Engine::GameObject& hand = button.CreateChild("TapHand");
    hand.transform().SetLocalPosition({110.0f, -90.0f, 0.0f});
    auto& handArt = hand.AddComponent<Engine::SpriteRenderer>();
    handArt.SetSprite(
        std::make_shared<const Engine::Sprite>("tutorial_hand", Engine::Vector2{128, 128}, 1.0f));
    handArt.SetSortingOrder(2);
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
    installer.SharedOverlayView = NewSharedOverlayView(cameraCanvas);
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
