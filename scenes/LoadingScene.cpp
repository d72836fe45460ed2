/*
 * Builds the loading screen: one canvas object that carries the BootstrapView and, as its child,
 * the progress bar the view is given.
 */
#include "scenes/LoadingScene.h"

#include "composition/loading/BootstrapView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Zoravel::Scenes
{

void BuildLoadingScene(Engine::Scene& scene)
{
    Engine::GameObject& canvasObject = scene.CreateGameObject("LoadingCanvas");
    Engine::UI::RectTransform::Of(canvasObject);
    canvasObject.AddComponent<Engine::UI::Canvas>();

    Engine::UI::RectTransform& barRect = Engine::UI::RectTransform::Create(canvasObject, "ProgressBar");
    // The anchors are fractions of the canvas, so the bar covers the middle 80 % of its width at
    // any screen size.
    barRect.SetAnchorMin({0.1f, 0.1f});
    barRect.SetAnchorMax({0.9f, 0.12f});
    auto& bar = barRect.gameObject().AddComponent<Engine::UI::Image>();
    bar.SetType(Engine::UI::Image::Type::Filled);
    bar.SetFillMethod(Engine::UI::Image::FillMethod::Horizontal);
    // Starts empty; the fill amount takes effect because the image type is Filled.
    bar.SetFillAmount(0.0f);

    auto& view = canvasObject.AddComponent<Views::BootstrapView>();
    view.ProgressBar = bar;
}

} // namespace Zoravel::Scenes
