/*
 * Builds the two butterfly widgets of the HUD on the camera canvas, and the scene object that
 * spawns the butterflies. Both widgets follow one path: a zero-size anchor at the top centre, a
 * rect parked at the hidden height, graphics and child objects, then references to those parts
 * stored in the fields of the widget's component. Nothing here moves, counts or times anything;
 * that is left to the components, which work through the references and numbers set here. A
 * renamed or dropped part therefore has to be followed through to the component that holds it.
 */
#include "board/butterflies/BonusHeartsView.h"
#include "board/butterflies/ButterflyCounter.h"
#include "board/butterflies/ButterflySpawner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneParts.h"
#include "scenes/prefabs/ViewPrefabs.h"

#include <memory>

namespace Zoravel::Scenes
{

namespace
{
constexpr Engine::Color PanelColor{1.0f, 0.97f, 0.88f, 0.95f};
constexpr Engine::Color LabelColor{0.208f, 0.118f, 0.09f, 1.0f};
// Both widgets wait above the top edge until they slide in.
constexpr float HiddenY = 300.0f;

// A point at the top centre of the canvas: the widgets' local heights count from the top edge.
Engine::GameObject& NewTopAnchor(Engine::GameObject& cameraCanvas, const char* name)
{
    Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Create(cameraCanvas, name);
    // Both anchors are the same point and the size is zero, so a child's y is its distance from
    // the canvas's top edge: 300 is above the screen, -100 would be on it, whatever the screen's
    // height.
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetSizeDelta(Engine::Vector2::zero());
    return rect.gameObject();
}

// The text does not take raycasts, so a tap on the digits goes on to the panel behind them, which
// carries the button.
Engine::UI::Text& NewWidgetText(Engine::GameObject& parent, const char* name, Engine::Vector2 position,
                                Engine::Vector2 size, int fontSize)
{
    auto& text = AddLabel(NewRect(parent, name, position, size).gameObject(), fontSize);
    text.SetColor(LabelColor);
    text.SetRaycastTarget(false);
    return text;
}
} // namespace

void BuildButterflyHud(Engine::GameObject& cameraCanvas)
{
    // The catches toward the next frenzy: three icons in a strip, the butterflies fly to its left end.
    Engine::GameObject& counterAnchor = NewTopAnchor(cameraCanvas, "ButterflyCounterAnchor");
    Engine::UI::RectTransform& counterRect = NewRect(counterAnchor, "ButterflyCounter", {0.0f, HiddenY}, {420.0f, 140.0f});
    Engine::GameObject& counterObject = counterRect.gameObject();
    AddImage(counterObject, "butterfly_bar", PanelColor).SetRaycastTarget(false);
    auto& counter = counterObject.AddComponent<Game::ButterflyCounter>();
    for (int i = 0; i < 3; ++i)
    {
        // The x positions come out as -120, 0 and 120. With icons 100 wide that leaves gaps of 20,
        // and the row spans 340 of the bar's 420.
        Engine::GameObject& icon =
            NewRect(counterObject, "Butterfly" + std::to_string(i + 1), {-120.0f + 120.0f * static_cast<float>(i), 0.0f},
                    {100.0f, 100.0f})
                .gameObject();
        AddImage(icon, "butterfly_icon").SetRaycastTarget(false);
        // Icons start hidden and are stored from left to right, so index 0 in the list is the
        // leftmost one.
        icon.SetActive(false);
        counter.images.emplace_back(icon);
    }
    // The landing point shares x = -120 with the first icon. Move both together if the strip's
    // spacing changes.
    Engine::Transform& anchor =
        NewRect(counterObject, "Anchor", {-120.0f, 0.0f}, Engine::Vector2::zero()).gameObject().transform();
    counter.Anchor = anchor;
    counter.ButterflyIcon = std::make_shared<const Engine::Sprite>("butterfly_icon", Engine::Vector2{128, 128});

    // The frenzy's bonus and its countdown, then the button that collects it.
    Engine::GameObject& bonusAnchor = NewTopAnchor(cameraCanvas, "BonusHeartsAnchor");
    Engine::GameObject& widget = NewRect(bonusAnchor, "BonusHeartsView", {0.0f, HiddenY}, {460.0f, 180.0f}).gameObject();
    auto& background = AddImage(widget, "bonus_hearts_panel", Engine::Color::white());
    auto& button = widget.AddComponent<Engine::UI::Button>();
    // The background is the button's graphic and keeps its raycast setting, while the texts and
    // the hand give theirs up. The whole panel thus acts as one tap area.
    button.SetTargetGraphic(&background);
    auto& view = widget.AddComponent<Game::BonusHeartsView>();
    view.button = button;
    view.bonusText = NewWidgetText(widget, "BonusText", {0.0f, 25.0f}, {440.0f, 80.0f}, 52);
    view.TimerText = NewWidgetText(widget, "TimerText", {0.0f, -45.0f}, {300.0f, 60.0f}, 40);
    Engine::GameObject& hand = NewRect(widget, "TapHand", {170.0f, -80.0f}, {110.0f, 110.0f}).gameObject();
    AddImage(hand, "tutorial_hand").SetRaycastTarget(false);
    hand.SetActive(false);
    view.tapHand = hand;
    Engine::GameObject& burst = widget.CreateChild("Particles");
    auto& particles = burst.AddComponent<Engine::ParticleSystem>();
    // The burst neither plays on waking nor repeats, and its object starts inactive, so it has to
    // be both activated and played. At 20 particles a second living 0.8 seconds, about 16 are
    // alive at once.
    particles.SetPlayOnAwake(false);
    particles.SetLoop(false);
    particles.SetStartLifetime(0.8f);
    particles.SetEmissionRateOverTime(20.0f);
    burst.SetActive(false);
    view.particles = particles;
}

void BuildButterflySpawner(Engine::Scene& scene)
{
    // Off the right edge of the board, so that butterflies fly in across it.
    Engine::GameObject& object = scene.CreateGameObject("ButterflySpawner");
    // This object belongs to the scene and not to the canvas, so the position is in world units
    // and does not follow the HUD's anchors.
    object.transform().SetPosition({620.0f, 150.0f, 0.0f});
    auto& spawner = object.AddComponent<Game::ButterflySpawner>();
    spawner.SpawnCountMin = 1;
    spawner.SpawnCountMax = 3;
    spawner.SpawnIntervalMin = 0.5f;
    spawner.SpawnIntervalMax = 1.5f;
    spawner.SpreadDistance = 500.0f;
}

} // namespace Zoravel::Scenes
