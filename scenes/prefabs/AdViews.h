#pragma once

namespace Engine
{
class GameObject;
class Resources;
class Scene;
} // namespace Engine

namespace Kestrix::Views
{
class SharedOverlayView;
}

namespace Zoravel::Views
{
class DoubleCurrencyView;
}

namespace Zoravel::Scenes
{

// The advert screens of the world scene, each inactive until it is shown.
// The cover over everything from an advert request until its answer, on a canvas of its own.
void BuildAdLoadingView(Engine::Scene& scene);
// The ad-pass offer banner along the top of the shared overlay, its panel for the banner.
void BuildAdPassBanner(Kestrix::Views::SharedOverlayView& overlay);
// The overlay's cross-promotion panel, at the foot of the screen.
void BuildPromoPanel(Kestrix::Views::SharedOverlayView& overlay);
// The hold-ads offer under the camera canvas.
void BuildHoldAdsView(Engine::GameObject& cameraCanvas);
// The rewarded offers under the camera canvas: the hearts doubler with its countdown, the
// frenzy's double bonus and the free hearts or gems.
Zoravel::Views::DoubleCurrencyView& BuildDoubleCurrencyView(Engine::GameObject& cameraCanvas);
void BuildDoubleButterflyBonusView(Engine::GameObject& cameraCanvas);
void BuildFreeCurrencyView(Engine::GameObject& cameraCanvas);
// The developers' advert screen under the camera canvas.
void BuildMediationDebugView(Engine::GameObject& cameraCanvas);
// The mega-drop dialog under the camera canvas.
void BuildMegaBundleView(Engine::GameObject& cameraCanvas);

// The advert templates: the debug screen's row, the next platform's advert button and the
// mega-drop tab.
void RegisterAdTemplates(Engine::Resources& resources);
void BuildMediationDebugItem(Engine::GameObject& root);
// The advert button on the platform offered next ("Prefabs/FreePlatformButton").
void BuildFreePlatformButton(Engine::GameObject& root);
// The mega-drop side tab ("Prefabs/Tabs/MegaBundleTab"): the generic tab that shows itself.
void BuildMegaBundleTab(Engine::GameObject& root);

} // namespace Zoravel::Scenes
