/*
 * Fills the engine's resource table for the board: each resource path is paired with a function
 * that builds the object under a given root. Most builders are static methods of the view or
 * particle class that owns the path, while the world splash is built here and the world selector's
 * items come from the prefab functions. The splash builder joins a director, a timeline and three
 * image layers through one control component, which holds the references it needs to drive them. A
 * path has to be registered before it is instantiated, so RegisterTemplates belongs to start-up.
 */
#include "scenes/Templates.h"

#include "board/celebrations/FancyUnlockView.h"
#include "board/celebrations/InfoView.h"
#include "board/butterflies/Butterfly.h"
#include "board/butterflies/ButterflyParticleFactory.h"
#include "board/economy/HeartParticles.h"
#include "board/grid/AnimalTile.h"
#include "board/grid/StarParticles.h"
#include "board/store/StoreItemView.h"
#include "board/worlds/WorldSelectorItemView.h"
#include "board/worlds/WorldSelectorProgressItemView.h"
#include "scenes/prefabs/DebugMenu.h"
#include "scenes/prefabs/ViewPrefabs.h"
#include "board/hud/CommonUISprites.h"
#include "board/accessories/AnimalBrowserItemView.h"
#include "board/worlds/SplashFactory.h"
#include "board/worlds/SplashTimelineControl.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/render/PlayableDirector.h"
#include "platform/render/TimelineAsset.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SceneParts.h"

#include <memory>

namespace Zoravel::Scenes
{

namespace
{

// The world splash: the world's background over the whole screen, its emblem above the middle and
// its ground rising from the bottom edge, over a timeline that plays on awake and holds near its first frame
// until the splash is played. Until then the layers show nothing and let every press through to
// the screens below.
Engine::UI::Image& NewSplashLayer(Engine::GameObject& root, std::string name, Engine::Vector2 anchorMin,
                                  Engine::Vector2 anchorMax)
{
    // The area is placed by anchors alone, so a layer keeps its share of the screen at every
    // resolution.
    auto& image =
        NewArea(root, std::move(name), anchorMin, anchorMax).gameObject().AddComponent<Engine::UI::Image>();
    image.SetColor(Engine::Color::clear());
    image.SetRaycastTarget(false);
    return image;
}

// The root gets its director first, then the control, because the control's fields are filled with
// parts that must already exist.
void BuildAnimatedSplash(Engine::GameObject& root)
{
    // Anchors from zero to one with no size delta make the root exactly as large as its parent,
    // and the layers' anchors are fractions of that.
    Engine::UI::RectTransform& frame = Engine::UI::RectTransform::Of(root);
    frame.SetAnchors(Engine::Vector2::zero(), Engine::Vector2::one());
    frame.SetSizeDelta(Engine::Vector2::zero());
    auto& director = root.AddComponent<Engine::PlayableDirector>();
    // A new timeline is made on each build, so two splashes do not share one asset. The director
    // is given it through a shared pointer.
    auto timeline = std::make_shared<Engine::TimelineAsset>();
    timeline->name = "AnimatedSplash";
    timeline->duration = 2.0f;
    director.SetPlayableAsset(timeline);
    auto& splash = root.AddComponent<UI::SplashTimelineControl>();
    splash.timeline = director;
    splash.SwapBg = NewSplashLayer(root, "Background", Engine::Vector2::zero(), Engine::Vector2::one());
    // The emblem takes the middle 60% of the width (0.2 to 0.8) and the height from 50% to 84%.
    splash.SwapTop = NewSplashLayer(root, "Top", {0.2f, 0.5f}, {0.8f, 0.84f});
    // Anchors outside 0 to 1 reach past the screen: the ground is 130% of the width, and of its
    // height from -25% to 25% only the upper half is in view.
    splash.SwapBottom = NewSplashLayer(root, "Bottom", {-0.15f, -0.25f}, {1.15f, 0.25f});
}

} // namespace

void RegisterTemplates(Engine::Resources& resources)
{
    resources.RegisterTemplate(Game::SplashFactory::TemplatePath, BuildAnimatedSplash);
    resources.RegisterTemplate(Game::AnimalTile::TemplatePath, &Game::AnimalTile::BuildTemplate);
    resources.RegisterTemplate(Game::StarParticles::TemplatePath, &Game::StarParticles::BuildTemplate);
    resources.RegisterTemplate(Game::HeartParticles::TemplatePath, &Game::HeartParticles::BuildTemplate);
    resources.RegisterTemplate(Animation::Butterfly::TemplatePath, &Animation::Butterfly::BuildTemplate);
    // The five butterfly looks have a path each but share one builder, so a change to that builder
    // reaches all of them.
    for (const char* path : {Game::ButterflyParticleFactory::DefaultTemplate, Game::ButterflyParticleFactory::NightTemplate,
                             Game::ButterflyParticleFactory::WaterTemplate, Game::ButterflyParticleFactory::DinoTemplate,
                             Game::ButterflyParticleFactory::HousePetsTemplate})
        resources.RegisterTemplate(path, &Game::ButterflyParticles::BuildTemplate);
    resources.RegisterTemplate(Kestrix::Views::StoreItemView::TemplatePath, &Kestrix::Views::StoreItemView::BuildTemplate);
    resources.RegisterTemplate(Views::WorldSelectorItemView::TemplatePath, BuildWorldSelectorItem);
    resources.RegisterTemplate(Views::WorldSelectorProgressMPItemView::TemplatePath, BuildWorldUnlockProgressMP);
    resources.RegisterTemplate(Views::WorldSelectorProgressXPItemView::TemplatePath, BuildWorldUnlockProgressXP);
    resources.RegisterTemplate(Game::FancyUnlockView::TemplatePath, &Game::FancyUnlockView::BuildTemplate);
    resources.RegisterTemplate(Views::CommonUISprites::TemplatePath, &Views::CommonUISprites::BuildTemplate);
    resources.RegisterTemplate(Views::InfoView::TemplatePath, &Views::InfoView::BuildTemplate);
    resources.RegisterTemplate(Views::AnimalBrowserItemView::TemplatePath, &Views::AnimalBrowserItemView::BuildTemplate);
#if KX_DEVELOPER_TOOLS
    // Without the developer tools these paths stay unregistered, so code that instantiates them
    // must sit under the same switch.
    RegisterDebugMenuTemplates(resources);
#endif
}

} // namespace Zoravel::Scenes
