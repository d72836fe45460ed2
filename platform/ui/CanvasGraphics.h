#pragma once

#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Canvas.h"

#include <array>
#include <optional>
#include <vector>

namespace Engine
{
class SceneManager;
}

namespace Engine::UI
{

class Graphic;

// One graphic as the screen sees it, with what its canvases, groups and masks make of it.
struct GraphicEntry
{
    Graphic* graphic = nullptr;
    // The root canvas it is drawn on.
    Canvas* rootCanvas = nullptr;
    CanvasSortKey sortKey;
    // Every canvas group's alpha times the colour's and the renderer's.
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool visible = true;
    // The screen rectangle of the masks above it.
    std::optional<Rect> clip;
    // Screen pixels: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector2, 4> corners{};
};

// The graphics of every active, enabled root canvas of the loaded scenes, back to front: by
// canvas sorting (overlays last), then in hierarchy order. Root canvases are refreshed first, so
// the result follows this moment's screen.
std::vector<GraphicEntry> CollectGraphics(const SceneManager& scenes);

} // namespace Engine::UI
