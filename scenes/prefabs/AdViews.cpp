#include "scenes/prefabs/AdViews.h"

#include "monetisation/ads/AdLoadingView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneParts.h"

namespace Zoravel::Scenes
{

namespace
{
constexpr Engine::Color Shade{0.0f, 0.0f, 0.0f, 0.75f};
// Above the dialogs, below the splash of a world switch.
constexpr int AdCanvasOrder = 90;
} // namespace

void BuildAdLoadingView(Engine::Scene& scene)
{
    Engine::GameObject& canvas = NewCanvas(scene, "AdCanvas", AdCanvasOrder).gameObject();
    Engine::GameObject& cover = NewPanel(canvas, "AdLoadingView");
    AddImage(cover, "", Shade); // takes every press while it covers the game
    auto& view = cover.AddComponent<Kestrix::Util::Ads::AdLoadingView>();
    Engine::GameObject& icon = NewRect(cover, "PopUpAdIcon", {0.0f, 0.0f}, {220.0f, 220.0f}).gameObject();
    AddImage(icon, "icon_ad").SetRaycastTarget(false);
    auto& close = NewButton(cover, "CloseButton", {430.0f, 800.0f}, {120.0f, 120.0f}, "button_close");
    AddLabel(NewRect(close.gameObject(), "Text", {0.0f, 0.0f}, {120.0f, 120.0f}).gameObject(), 64)
        .SetText("X");
    view.CloseButton = close.gameObject();
    view.PopUpAdIcon = icon;
    close.gameObject().SetActive(false);
    cover.SetActive(false);
}

} // namespace Zoravel::Scenes
