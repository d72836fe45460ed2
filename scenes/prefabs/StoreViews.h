#pragma once

namespace Engine
{
class GameObject;
class Resources;
} // namespace Engine

namespace Zoravel::Scenes
{

// The daily gem delivery's panel under the camera canvas, inactive until it is shown.
void BuildDailyDeliveryView(Engine::GameObject& cameraCanvas);
// The shop of real-money products under the camera canvas, inactive until it is shown, with the
// group its rows are pooled under.
void BuildPurchasesView(Engine::GameObject& cameraCanvas);
// The shop's row, shelf and cell templates.
void RegisterStoreTemplates(Engine::Resources& resources);

} // namespace Zoravel::Scenes
