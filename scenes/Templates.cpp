#include "scenes/Templates.h"

#include "board/economy/HeartParticles.h"
#include "board/grid/AnimalTile.h"
#include "board/grid/StarParticles.h"
#include "board/worlds/SplashFactory.h"
#include "board/worlds/SplashTimelineControl.h"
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

// The world splash: three full-screen layers over a timeline that plays on awake and holds near
// its first frame until the splash is played.
void BuildAnimatedSplash(Engine::GameObject& root)
{
    Engine::UI::RectTransform::Of(root).SetAnchorMax({1.0f, 1.0f});
    auto& director = root.AddComponent<Engine::PlayableDirector>();
    auto timeline = std::make_shared<Engine::TimelineAsset>();
    timeline->name = "AnimatedSplash";
    timeline->duration = 2.0f;
    director.SetPlayableAsset(timeline);
    auto& splash = root.AddComponent<UI::SplashTimelineControl>();
    splash.timeline = director;
    splash.SwapBg = NewImage(root, "Background");
    splash.SwapTop = NewImage(root, "Top");
    splash.SwapBottom = NewImage(root, "Bottom");
}

} // namespace

void RegisterTemplates(Engine::Resources& resources)
{
    resources.RegisterTemplate(Game::SplashFactory::TemplatePath, BuildAnimatedSplash);
    resources.RegisterTemplate(Game::AnimalTile::TemplatePath, &Game::AnimalTile::BuildTemplate);
    resources.RegisterTemplate(Game::StarParticles::TemplatePath, &Game::StarParticles::BuildTemplate);
    resources.RegisterTemplate(Game::HeartParticles::TemplatePath, &Game::HeartParticles::BuildTemplate);
}

} // namespace Zoravel::Scenes
