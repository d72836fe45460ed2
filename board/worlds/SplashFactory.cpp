/*
 * Loads the splash bundles, finds the parent object in the container's scene and instantiates the
 * template under it through the container. The bundles come first because the template is taken
 * from them. A missing parent or control ends in an exception, so a caller that gets a reference
 * has a usable control.
 */
#include "board/worlds/SplashFactory.h"

#include "board/worlds/AssetBundleLoader.h"
#include "board/worlds/SplashTimelineControl.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

#include <stdexcept>

namespace Zoravel::Game
{

SplashFactory::SplashFactory(AssetBundleLoader& loader, Di::Container& sceneContainer)
    : loader_(loader), container_(sceneContainer)
{
}

UI::SplashTimelineControl& SplashFactory::Create()
{
    // Held since the loading scene; loading them again only looks them up.
    loader_.LoadBundle("splash." + loader_.QualityLevel());
    loader_.LoadBundle("splash-main");
    Engine::Scene* scene = container_.scene();
    // A container without a scene is treated like a scene without the parent: both throw below,
    // before anything is instantiated.
    Engine::GameObject* parent = scene != nullptr ? scene->Find(ParentName) : nullptr;
    if (parent == nullptr)
        throw std::runtime_error(std::string("The splash needs the scene object ") + ParentName);
    Engine::GameObject& splash = container_.InstantiatePrefabResource(TemplatePath, &parent->transform());
    auto* control = splash.GetComponent<UI::SplashTimelineControl>();
    // The control may sit on the template's root or somewhere beneath it; the root wins.
    if (control == nullptr)
        control = splash.GetComponentInChildren<UI::SplashTimelineControl>(true);
    if (control == nullptr)
        throw std::runtime_error("The splash template has no SplashTimelineControl");
    return *control;
}

} // namespace Zoravel::Game
