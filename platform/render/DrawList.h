#pragma once

#include "platform/engine/Vector2.h"
#include "platform/render/DrawItem.h"

#include <vector>

namespace Engine
{

class Camera;
class ParticleSystem;
class Runtime;

// A draw item with what orders it: overlays last, then by layer, order and distance (farther
// first); ties keep the order in which the items were gathered.
struct SortedDrawable
{
    bool overlay = false;
    int layer = 0;
    int order = 0;
    float distance = 0.0f;
    DrawItem item;
};

// Where an effect is drawn, as its canvas (if any) decides.
struct EffectPlacement
{
    enum class Kind
    {
        World,    // not on a canvas: drawn among the sprites
        Hidden,   // on a canvas this view does not draw
        OnCanvas, // on a canvas: sorting, origin and height below
    };
    Kind kind = Kind::World;
    SortedDrawable sorting;
    Vector2 origin;
    float targetHeight = 0.0f;
};

// What the canvases add to a view. The module of canvases sits above drawing; it hands its
// gatherer to the drawing settings when its first canvas wakes.
class ICanvasDrawables
{
public:
    virtual ~ICanvasDrawables() = default;
    // The canvas graphics the camera sees (overlay canvases only with includeOverlay; without a
    // camera only those), appended to out.
    virtual void AddGraphics(const Runtime& runtime, const Camera* camera, bool includeOverlay,
                             std::vector<SortedDrawable>& out) const = 0;
    virtual EffectPlacement PlaceEffect(const ParticleSystem& system, const Camera* camera,
                                        bool includeOverlay) const = 0;
};

// What a camera sees, back to front, in its target's pixels: sprite renderers, the particles of
// playing effects, and canvases seen through it (camera and world-space canvases), by sorting
// layer, order and distance (farther first); with includeOverlay, overlay canvases on top (the
// screen's view; render textures do not get them). Without a camera only the overlays are
// collected. Front ends draw these items; the software rasteriser fills them.
std::vector<DrawItem> CollectDrawables(const Runtime& runtime, const Camera* camera, bool includeOverlay);

// Whether a screen point lies inside a (possibly rotated) quad given corner by corner.
bool QuadContains(const std::array<Vector2, 4>& corners, Vector2 point);

} // namespace Engine
