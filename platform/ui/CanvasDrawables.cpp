/*
 * Turns the graphics collected from the canvases into sorted draw entries for one camera or for
 * the overlay, and decides where a particle system inside a canvas is drawn. AddGraphics filters
 * the collected list, fills an entry for each graphic that remains and lets AddShine append a band
 * straight after it. PlaceEffect applies the same camera test, so an effect shows in the same
 * views as its canvas. The class holds no state, which lets one shared instance serve all callers.
 */
#include "platform/ui/CanvasDrawables.h"

#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShineEffect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGraphics.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Engine::UI
{
namespace
{

// Target pixels per canvas unit of a graphic, from how its rectangle reached the screen.
float PixelsPerUnit(const GraphicEntry& graphic)
{
    // Measured along the bottom edge as a length, so rotation doesn't matter: 100 units spanning
    // 200 pixels give 2. A rectangle without width is measured along its left edge, and one
    // without either takes the canvas's factor.
    const Rect rect = graphic.graphic->rectTransform().rect();
    if (rect.width > 0.0f)
        return (graphic.corners[3] - graphic.corners[0]).magnitude() / rect.width;
    if (rect.height > 0.0f)
        return (graphic.corners[1] - graphic.corners[0]).magnitude() / rect.height;
    return graphic.rootCanvas->scaleFactor();
}

// The light band of a shining graphic, drawn just over it and across its width.
void AddShine(const GraphicEntry& graphic, std::vector<SortedDrawable>& out)
{
    const auto* shine = graphic.graphic->gameObject().GetComponent<ShineEffect>();
    if (shine == nullptr || !shine->isActiveAndEnabled())
        return;
    constexpr float width = ShineEffect::BandWidth;
    const double now = graphic.graphic->runtime().time().realtimeSinceStartupAsDouble();
    // Positions are shares of the graphic's width. At a sweep of 0 the middle lies half a band
    // before the left edge, at 1 half a band past the right one, so the band slides fully in and
    // out. With a width of 0.2, a sweep of 0.5 puts it at 0.6 - 0.1 = 0.5.
    const float middle = ShineEffect::SweepAt(now) * (1.0f + width) - 0.5f * width;
    const float left = std::clamp(middle - 0.5f * width, 0.0f, 1.0f);
    const float right = std::clamp(middle + 0.5f * width, 0.0f, 1.0f);
    // Clamping both ends to the same edge means that the band is wholly outside the graphic.
    if (right <= left)
        return;
    // The graphic is the last entry; read it before the band may move the entries.
    const SortedDrawable& under = out.back();
    const auto c = under.item.corners;
    // Interpolating along the bottom and top edges keeps the band aligned with a rotated graphic.
    const auto along = [](Vector2 from, Vector2 to, float share) { return from + (to - from) * share; };
    SortedDrawable band;
    // The band has the same sort values as its graphic, so its place right after it in the list is
    // what sets them apart.
    band.overlay = under.overlay;
    band.layer = under.layer;
    band.order = under.order;
    band.distance = under.distance;
    band.item.kind = DrawKind::Rectangle;
    band.item.corners = {along(c[0], c[3], left), along(c[1], c[2], left), along(c[1], c[2], right),
                         along(c[0], c[3], right)};
    // Scaled by the graphic's alpha so that the band fades along with it.
    band.item.color = Color(1.0f, 1.0f, 1.0f, 0.35f * graphic.alpha);
    band.item.clip = under.item.clip;
    band.item.sourceId = shine->instanceId();
    out.push_back(std::move(band));
}

} // namespace

const CanvasDrawables& CanvasDrawables::Instance()
{
    // Lives until the program ends, so the pointer that Canvas::Awake hands out doesn't dangle
    // while the game runs.
    static const CanvasDrawables instance;
    return instance;
}

void CanvasDrawables::AddGraphics(const Runtime& runtime, const Camera* camera, bool includeOverlay,
                                  std::vector<SortedDrawable>& out) const
{
    for (const GraphicEntry& graphic : CollectGraphics(runtime.scenes()))
    {
        const Camera* seenBy = graphic.rootCanvas->eventCamera();
        const bool overlay = seenBy == nullptr;
        // Past this test a graphic that isn't an overlay has seenBy equal to camera, so camera
        // can't be null where its position is read below.
        if ((overlay && !includeOverlay) || (!overlay && seenBy != camera))
            continue;
        // Collected graphics may be hidden, such as a mask's own graphic that isn't to be shown.
        if (!graphic.visible || graphic.alpha <= 0.0f)
            continue;
        SortedDrawable entry;
        entry.overlay = overlay;
        entry.layer = graphic.sortKey.layer;
        entry.order = graphic.sortKey.order;
        entry.distance =
            overlay ? 0.0f : graphic.rootCanvas->transform().position().z - camera->transform().position().z;
        // Describe goes first: the corners, colour and clip worked out for the hierarchy are then
        // written over whatever it set.
        graphic.graphic->Describe(entry.item);
        entry.item.corners = graphic.corners;
        // The entry's alpha already includes the colour's own, along with the groups' and the
        // renderer's.
        entry.item.color = graphic.graphic->color().WithAlpha(graphic.alpha);
        entry.item.clip = graphic.clip;
        const Material material = graphic.graphic->materialForRendering();
        // A not-equal stencil comparison turns the mask around, drawing outside its area; with no
        // clip there is nothing to be outside of.
        entry.item.outsideClip = graphic.clip.has_value() &&
                                 material.GetInt(Material::StencilComparison) == Material::CompareNotEqual;
        entry.item.pixelsPerUnit = PixelsPerUnit(graphic);
        entry.item.sourceId = graphic.graphic->instanceId();
        out.push_back(std::move(entry));
        // Must follow the push directly, because AddShine takes the last entry as the graphic it
        // covers.
        AddShine(graphic, out);
    }
}

// Effects on a canvas draw over that canvas's graphics.
EffectPlacement CanvasDrawables::PlaceEffect(const ParticleSystem& system, const Camera* camera,
                                             bool includeOverlay) const
{
    EffectPlacement placement;
    // An effect with no canvas above it keeps the default placement.
    const Canvas* canvas = system.gameObject().GetComponentInParent<Canvas>(false);
    if (canvas == nullptr)
        return placement;
    const Canvas& root = canvas->rootCanvas();
    const Camera* seenBy = root.eventCamera();
    SortedDrawable& sorting = placement.sorting;
    sorting.overlay = seenBy == nullptr;
    if ((sorting.overlay && !includeOverlay) || (!sorting.overlay && seenBy != camera))
    {
        placement.kind = EffectPlacement::Kind::Hidden;
        return placement;
    }
    placement.kind = EffectPlacement::Kind::OnCanvas;
    // Layer and order come from the nearest canvas, so a nested one that overrides sorting takes
    // its effects along; camera and distance come from the root.
    const CanvasSortKey key = canvas->sortKey();
    sorting.layer = key.layer;
    sorting.order = key.order;
    sorting.distance =
        sorting.overlay ? 0.0f : root.transform().position().z - camera->transform().position().z;
    placement.targetHeight = sorting.overlay ? static_cast<float>(system.runtime().device().screenHeight())
                                             : static_cast<float>(camera->pixelHeight());
    placement.origin = root.WorldToScreenPoint(system.transform().position());
    return placement;
}

} // namespace Engine::UI
