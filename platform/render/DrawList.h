#pragma once

#include "platform/render/DrawItem.h"

#include <vector>

namespace Engine
{

class Camera;
class SceneManager;

// What a camera sees, back to front, in its target's pixels: sprite renderers, the particles of
// playing effects, and canvases seen through it (camera and world-space canvases), by sorting
// layer, order and distance (farther first); with includeOverlay, overlay canvases on top (the screen's view; render textures do
// not get them). Without a camera only the overlays are collected. Front ends draw these items;
// the software rasteriser fills them.
std::vector<DrawItem> CollectDrawables(const SceneManager& scenes, const Camera* camera, bool includeOverlay);

} // namespace Engine
