#include "scenes/WorldChooserScene.h"

#include "board/worlds/WorldSelectorView.h"
#include "composition/scene/DataFixInstaller.h"
#include "composition/startingworld/StartingWorldView.h"
#include "composition/worldchooser/StartingWorldInstaller.h"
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
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/SavePicker.h"
#include "scenes/SceneParts.h"
#include "scenes/prefabs/AdViews.h"
#include "scenes/prefabs/DebugMenu.h"
#include "scenes/prefabs/StoreViews.h"
#include "scenes/prefabs/ViewPrefabs.h"
#include "services/consent/PrivacyPolicyView.h"

namespace Zoravel::Scenes
{

namespace
{

constexpr Engine::Color DaySky{0.47f, 0.74f, 0.95f};
constexpr Engine::Color NightSky{0.11f, 0.12f, 0.3f};
constexpr Engine::Color Card{1.0f, 1.0f, 1.0f, 0.92f};
constexpr Engine::Color ReadyGreen{0.3f, 0.72f, 0.35f};

Engine::UI::Text& NewLabel(Engine::GameObject& parent, std::string name, Engine::Vector2 position,
                           Engine::Vector2 size, int fontSize, const std::string& token = {})
{
    auto& text = AddLabel(NewRect(parent, std::move(name), position, size).gameObject(), fontSize, token);
    text.SetColor(Engine::Color::white());
    text.SetRaycastTarget(false);
    return text;
}

// A button drawn as a rounded panel of one colour.
Engine::UI::Button& NewPanelButton(Engine::GameObject& parent, std::string name, Engine::Vector2 position,
                                   Engine::Vector2 size, Engine::Color colour)
{
    Engine::UI::Button& button = NewButton(parent, std::move(name), position, size, "panel");
    auto* face = button.GetComponent<Engine::UI::Image>();
    face->SetType(Engine::UI::Image::Type::Sliced);
    face->SetColor(colour);
    return button;
}

// The day or night half of the screen: its button (hidden until the choice is offered) with the
// world's emblem and the checkmark, the world's name under it and the requirement text.
struct WorldSide
{
    Engine::UI::Button* button;
    Engine::GameObject* checkmark;
    Engine::GameObject* requirement;
};

WorldSide NewWorldSide(Engine::GameObject& view, const char* panel, float left, const char* button,
                       const char* emblem, const char* nameToken)
{
    Engine::GameObject& side = NewArea(view, panel, {left, 0.32f}, {left + 0.5f, 0.8f}).gameObject();
    Engine::UI::Button& pick = NewPanelButton(side, button, {0.0f, 100.0f}, {420.0f, 420.0f}, Card);
    AddImage(NewRect(pick.gameObject(), "Icon", Engine::Vector2::zero(), {300.0f, 300.0f}).gameObject(),
             emblem)
        .SetRaycastTarget(false);
    Engine::GameObject& checkmark =
        NewRect(pick.gameObject(), "Checkmark", {165.0f, 165.0f}, {140.0f, 140.0f}).gameObject();
    AddImage(checkmark, "checkmark").SetRaycastTarget(false);
    NewLabel(side, "Name", {0.0f, -165.0f}, {500.0f, 80.0f}, 46, nameToken);
    Engine::GameObject& requirement =
        NewRect(side, "RequiredMerges", {0.0f, -250.0f}, {500.0f, 100.0f}).gameObject();
    NewLabel(requirement, "Text", Engine::Vector2::zero(), {500.0f, 100.0f}, 34);
    pick.gameObject().SetActive(false);
    checkmark.SetActive(false);
    requirement.SetActive(false);
    return {&pick, &checkmark, &requirement};
}

Views::StartingWorldView& NewStartingWorldView(Engine::GameObject& cameraCanvas)
{
    Engine::GameObject& object = NewPanel(cameraCanvas, "StartingWorldView");
    object.AddComponent<Engine::UI::CanvasGroup>();
    AddImage(NewArea(object, "DayBackground", Engine::Vector2::zero(), Engine::Vector2::one()).gameObject(),
             "", DaySky);
    Engine::GameObject& night =
        NewArea(object, "NightBackground", Engine::Vector2::zero(), Engine::Vector2::one()).gameObject();
    AddImage(night, "", NightSky);
    auto& nightGroup = night.AddComponent<Engine::UI::CanvasGroup>();
    nightGroup.SetAlpha(0.0f);
    Engine::GameObject& title = NewArea(object, "Title", {0.0f, 0.84f}, {1.0f, 0.95f}).gameObject();
    NewLabel(title, "Text", Engine::Vector2::zero(), {1000.0f, 160.0f}, 64, "STARTING_WORLD_TITLE");

    const WorldSide day = NewWorldSide(object, "DayPanel", 0.0f, "DayButton", "day_emblem", "WORLD_NAME_DAY");
    const WorldSide nightSide =
        NewWorldSide(object, "NightPanel", 0.5f, "NightButton", "night_emblem", "WORLD_NAME_NIGHT");
    Engine::GameObject& bottom = NewArea(object, "BottomPanel", {0.0f, 0.05f}, {1.0f, 0.3f}).gameObject();
    Engine::UI::Text& readyText = NewLabel(bottom, "ReadyText", {0.0f, 120.0f}, {1000.0f, 100.0f}, 44);
    Engine::UI::Button& ready =
        NewPanelButton(bottom, "ReadyButton", {0.0f, -60.0f}, {560.0f, 170.0f}, ReadyGreen);
    // The caption: the first text among the button's children.
    NewLabel(ready.gameObject(), "Text", Engine::Vector2::zero(), {560.0f, 170.0f}, 64, "READY");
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

// A toggle drawn as a box with a checkmark, its label beside it; the whole row takes the tap.
Engine::UI::Toggle& NewLabelledToggle(Engine::GameObject& parent, std::string name, Engine::Vector2 position,
                                      const std::string& token)
{
    Engine::GameObject& row = NewRect(parent, std::move(name), position, {820.0f, 110.0f}).gameObject();
    auto& hit = AddImage(row, "", Engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    auto& toggle = row.AddComponent<Engine::UI::Toggle>();
    toggle.SetTargetGraphic(&hit);
    Engine::GameObject& box = NewRect(row, "Box", {-350.0f, 0.0f}, {90.0f, 90.0f}).gameObject();
    AddImage(box, "panel", Card).SetRaycastTarget(false);
    auto& check = AddImage(NewRect(box, "Checkmark", Engine::Vector2::zero(), {80.0f, 80.0f}).gameObject(),
                           "checkmark");
    check.SetRaycastTarget(false);
    toggle.SetGraphic(&check);
    auto& label = NewLabel(row, "Label", {60.0f, 0.0f}, {680.0f, 110.0f}, 36, token);
    label.SetAlignment(Engine::UI::TextAnchor::MiddleLeft);
    return toggle;
}

// The privacy screen: what the game collects, the age and policy toggles, the policy's link and
// OK, which waits for both toggles. It hides itself once the player has agreed.
void NewPrivacyPolicyView(Engine::GameObject& cameraCanvas)
{
    Engine::GameObject& object = NewPanel(cameraCanvas, "PrivacyPolicy");
    AddImage(NewArea(object, "Background", Engine::Vector2::zero(), Engine::Vector2::one()).gameObject(), "",
             NightSky);
    auto& view = object.AddComponent<Kestrix::Views::PrivacyPolicyView>();
    Engine::GameObject& panel =
        NewRect(object, "pnlInstructions", Engine::Vector2::zero(), {940.0f, 1300.0f}).gameObject();
    AddImage(panel, "panel", Engine::Color(1.0f, 1.0f, 1.0f, 0.12f)).SetRaycastTarget(false);
    NewLabel(panel, "Title", {0.0f, 520.0f}, {860.0f, 120.0f}, 60, "PRIVACY_TITLE");
    NewLabel(panel, "Body", {0.0f, 260.0f}, {860.0f, 380.0f}, 38, "PRIVACY_BODY");
    view.ageToggle = NewLabelledToggle(panel, "AgeToggle", {0.0f, -20.0f}, "PRIVACY_AGE_TOGGLE");
    view.privacyPolicyToggle =
        NewLabelledToggle(panel, "PrivacyPolicyToggle", {0.0f, -160.0f}, "PRIVACY_POLICY_TOGGLE");
    Engine::UI::Button& link = NewPanelButton(panel, "PrivacyPolicyLink", {0.0f, -310.0f}, {620.0f, 100.0f},
                                              Engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    NewLabel(link.gameObject(), "Text", Engine::Vector2::zero(), {620.0f, 100.0f}, 36, "PRIVACY_POLICY_LINK")
        .SetColor(Engine::Color(0.6f, 0.8f, 1.0f));
    view.privacyPolicyLink = link;
    Engine::UI::Button& ok = NewPanelButton(panel, "Button", {0.0f, -500.0f}, {560.0f, 170.0f}, ReadyGreen);
    NewLabel(ok.gameObject(), "Text", Engine::Vector2::zero(), {560.0f, 170.0f}, 64, "PRIVACY_OK");
    view.okButton = ok;
    // Shown by the screen's start only when the player has not agreed yet.
    for (int i = 0; i < object.transform().childCount(); ++i)
        object.transform().GetChild(i).gameObject().SetActive(false);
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
    installer.StartingWorldView = NewStartingWorldView(cameraCanvas);
    NewPrivacyPolicyView(cameraCanvas);
    installer.SharedOverlayView = NewSharedOverlayView(cameraCanvas);
    BuildPromoPanel(*installer.SharedOverlayView);
    // The world selector opens on later runs, when the remote settings ask for it; it is a queued
    // view, so it draws over the queue's overlay, and hidden until then, so that its merge-point
    // panel never covers the screens under it.
    NewWorldSelectorView(cameraCanvas).gameObject().SetActive(false);
    BuildBadgeCollectionView(cameraCanvas);
    // The news feed opens over the overlay.
    BuildFeedView(cameraCanvas);
    BuildSavePicker(cameraCanvas);
    BuildPurchasesView(cameraCanvas);
    // The purchase command's status popup, hidden until a purchase starts.
    Engine::GameObject& popup = NewPanel(cameraCanvas, "PopupDialogView");
    BuildPopupDialog(popup);
    popup.SetActive(false);
#if KX_DEVELOPER_TOOLS
    BuildDebugMenu(cameraCanvas);
#endif

    // The splash goes over everything.
    NewCanvas(scene, "ScreenCanvas", 100);
}

} // namespace Zoravel::Scenes
