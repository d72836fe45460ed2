#include "scenes/prefabs/AdViews.h"

#include "core/views/SharedOverlayView.h"
#include "monetisation/ads/AdLoadingView.h"
#include "monetisation/ads/AdPassBanner.h"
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

void BuildAdPassBanner(Kestrix::Views::SharedOverlayView& overlay)
{
    Engine::GameObject& area =
        NewArea(overlay.gameObject(), "AdPassBanner", {0.0f, 1.0f}, {1.0f, 1.0f}).gameObject();
    Engine::UI::RectTransform::Of(area).SetSizeDelta({0.0f, 180.0f});
    Engine::UI::RectTransform::Of(area).SetPivot({0.5f, 1.0f});
    auto& banner = area.AddComponent<Kestrix::Util::Ads::AdPassBanner>();
    Engine::GameObject& content = NewPanel(area, "Content");
    AddImage(content, "", {0.16f, 0.1f, 0.35f, 0.95f});
    AddLabel(NewRect(content, "Title", {-120.0f, 0.0f}, {700.0f, 120.0f}).gameObject(), 40, "AD_PASS_BANNER");
    auto& buy = NewButton(content, "BuyButton", {380.0f, 0.0f}, {240.0f, 110.0f}, "button_green", "AD_PASS_BUY");
    banner.Content = content;
    banner.BuyButton = buy;
    content.SetActive(false);
    overlay.BannerPanel = Engine::Ref<Kestrix::Views::ISharedOverlayPanel>(banner);
}

} // namespace Zoravel::Scenes
