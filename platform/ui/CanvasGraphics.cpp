/*
 * Gathers the graphics under the root canvases of the active and the persistent scene, in sorting
 * order. CollectScene first refreshes the active canvases, then Walk goes down from each root,
 * handing sorting, alpha, raycast blocking and clip area from parent to child. Corners and clips
 * are in screen pixels, so the entries can be used without going back to the transforms. Hidden
 * and fully transparent graphics are listed too, and callers choose what to skip.
 */
#include "platform/ui/CanvasGraphics.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Engine::UI
{
namespace
{

// What an object inherits from those above it. Walk takes it by value, so a change reaches the
// object's descendants but not its siblings.
struct Context
{
    CanvasSortKey key;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    std::optional<Rect> clip;
};

std::array<Vector2, 4> ScreenCorners(const RectTransform& rect, const Canvas& root)
{
    const auto world = rect.GetWorldCorners();
    std::array<Vector2, 4> screen{};
    for (std::size_t i = 0; i < 4; ++i)
        screen[i] = root.WorldToScreenPoint(world[i]);
    return screen;
}

// The box is upright, so a rotated mask clips to the bounds of its corners and not to its exact
// shape.
Rect Bounding(const std::array<Vector2, 4>& corners)
{
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector2& c : corners)
    {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect Intersect(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.xMin(), b.xMin());
    const float y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax());
    const float y1 = std::min(a.yMax(), b.yMax());
    // Areas that don't meet give a size of zero, never a negative one: spans 0 to 10 and 20 to 30
    // start at 20 with width 0. The clip then still exists and is empty.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Walk(GameObject& object, Canvas& root, Context context, std::vector<GraphicEntry>& out)
{
    if (!object.activeInHierarchy())
        return;
    if (auto* canvas = object.GetComponent<Canvas>())
    {
        // Switching off a nested canvas hides its whole subtree, not just the graphics beside it.
        if (!canvas->enabled())
            return;
        context.key = canvas->sortKey();
    }
    const auto groups = object.GetComponents<CanvasGroup>();
    // Resets are done in a pass of their own before any group is applied; in a single loop, a
    // later group ignoring its parents would also wipe out an earlier one on the same object.
    for (const CanvasGroup* group : groups)
    {
        if (!group->enabled())
            continue;
        if (group->ignoreParentGroups())
        {
            context.alpha = 1.0f;
            context.blocksRaycasts = true;
        }
    }
    for (const CanvasGroup* group : groups)
    {
        if (!group->enabled())
            continue;
        // Nested groups multiply: 0.5 inside 0.5 leaves 0.25.
        context.alpha *= group->alpha();
        context.blocksRaycasts = context.blocksRaycasts && group->blocksRaycasts();
    }

    const Mask* mask = object.GetComponent<Mask>();
    // A disabled mask counts as absent, so it neither hides its graphic nor clips its children.
    if (mask != nullptr && !mask->isActiveAndEnabled())
        mask = nullptr;
    for (Graphic* graphic : object.GetComponents<Graphic>())
    {
        if (!graphic->isActiveAndEnabled())
            continue;
        GraphicEntry entry;
        entry.graphic = graphic;
        entry.rootCanvas = &root;
        entry.sortKey = context.key;
        // The colour's and renderer's alpha stay with this graphic; children inherit the groups'
        // share alone.
        entry.alpha = context.alpha * graphic->color().a * graphic->rendererAlpha();
        entry.blocksRaycasts = context.blocksRaycasts;
        entry.visible = mask == nullptr || mask->showMaskGraphic();
        entry.clip = context.clip;
        entry.corners = ScreenCorners(graphic->rectTransform(), root);
        out.push_back(std::move(entry));
    }
    if (mask != nullptr)
    {
        // Narrowed after the object's own graphics are stored, so a mask clips its descendants but
        // not itself. Nested masks leave the area common to both.
        const Rect area = Bounding(ScreenCorners(RectTransform::Of(object), root));
        context.clip = context.clip ? Intersect(*context.clip, area) : area;
    }
    const Transform& placement = object.transform();
    // Parents are stored before their children and siblings in child order, which the stable sort
    // later keeps within equal keys.
    for (int i = 0; i < placement.childCount(); ++i)
        Walk(placement.GetChild(i).gameObject(), root, context, out);
}

void CollectScene(const Scene& scene, std::vector<GraphicEntry>& out)
{
    const auto canvases = scene.FindComponents<Canvas>();
    // Every canvas first: a nested one that was a root gives its rectangle back before any is read.
    for (Canvas* canvas : canvases)
        if (canvas->isActiveAndEnabled())
            canvas->Refresh();
    for (Canvas* canvas : canvases)
    {
        // Nested canvases are reached by the walk from their root; starting from them as well
        // would list their graphics twice.
        if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas())
            continue;
        Context context;
        context.key = canvas->sortKey();
        Walk(canvas->gameObject(), *canvas, context, out);
    }
}

} // namespace

std::vector<GraphicEntry> CollectGraphics(const SceneManager& scenes)
{
    std::vector<GraphicEntry> entries;
    CollectScene(scenes.activeScene(), entries);
    CollectScene(scenes.dontDestroyOnLoadScene(), entries);
    // False sorts before true, so overlays end up last. On equal keys the active scene's graphics
    // stay ahead of the persistent scene's, an order that an unstable sort could lose.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const GraphicEntry& a, const GraphicEntry& b) { return a.sortKey < b.sortKey; });
    return entries;
}

} // namespace Engine::UI
