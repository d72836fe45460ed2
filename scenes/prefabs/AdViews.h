#pragma once

namespace Engine
{
class GameObject;
class Scene;
} // namespace Engine

namespace Zoravel::Scenes
{

// The advert screens of the world scene, each inactive until it is shown.
// The cover over everything from an advert request until its answer, on a canvas of its own.
void BuildAdLoadingView(Engine::Scene& scene);

} // namespace Zoravel::Scenes
