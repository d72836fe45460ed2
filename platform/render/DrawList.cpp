#include "platform/render/DrawList.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGraphics.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <tuple>

namespace Engine
{
namespace
{

struct Sorted
{
    bool overlay = false;
    int layer = 0;
    int order = 0;
    float distance = 0.0f;
    DrawItem item;
};

void AddSprites(const Scene& scene, const Camera& camera, const SortingLayers& layers,
                std::vector<Sorted>& out)
{
    for (SpriteRenderer* renderer : scene.FindComponents<SpriteRenderer>())
    {
        if (!renderer->isActiveAndEnabled() || renderer->color().a <= 0.0f)
            continue;
        Sorted entry;
        entry.layer = layers.ValueOf(renderer->sortingLayerName());
        entry.order = renderer->sortingOrder();
        const auto corners = renderer->WorldCorners();
        for (std::size_t i = 0; i < 4; ++i)
        {
            const Vector3 screen = camera.WorldToScreenPoint(corners[i]);
            entry.item.corners[i] = {screen.x, screen.y};
        }
        entry.distance = renderer->transform().position().z - camera.transform().position().z;
        entry.item.kind = renderer->sprite() ? DrawKind::Sprite : DrawKind::Rectangle;
        entry.item.sprite = renderer->sprite();
        entry.item.color = renderer->color();
        entry.item.sourceId = renderer->instanceId();
        out.push_back(std::move(entry));
    }
}

} // namespace

std::vector<DrawItem> CollectDrawables(const SceneManager& scenes, const Camera* camera, bool includeOverlay)
{
    std::vector<Sorted> entries;
    if (camera != nullptr)
    {
        const SortingLayers& layers = camera->runtime().graphics().sortingLayers();
        AddSprites(scenes.activeScene(), *camera, layers, entries);
        AddSprites(scenes.dontDestroyOnLoadScene(), *camera, layers, entries);
    }

    for (const UI::GraphicEntry& graphic : UI::CollectGraphics(scenes))
    {
        const Camera* seenBy = graphic.rootCanvas->eventCamera();
        const bool overlay = seenBy == nullptr;
        if ((overlay && !includeOverlay) || (!overlay && seenBy != camera))
            continue;
        if (!graphic.visible || graphic.alpha <= 0.0f)
            continue;
        Sorted entry;
        entry.overlay = overlay;
        entry.layer = graphic.sortKey.layer;
        entry.order = graphic.sortKey.order;
        entry.distance =
            overlay ? 0.0f : graphic.rootCanvas->transform().position().z - camera->transform().position().z;
        graphic.graphic->Describe(entry.item);
        entry.item.corners = graphic.corners;
        entry.item.color = graphic.graphic->color().WithAlpha(graphic.alpha);
        entry.item.clip = graphic.clip;
        const Material material = graphic.graphic->materialForRendering();
        entry.item.outsideClip = graphic.clip.has_value() &&
                                 material.GetInt(Material::StencilComparison) == Material::CompareNotEqual;
        entry.item.sourceId = graphic.graphic->instanceId();
        entries.push_back(std::move(entry));
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Sorted& a, const Sorted& b)
                     {
                         // Farther first within a layer and order; ties keep the gathering order.
                         return std::make_tuple(a.overlay, a.layer, a.order, -a.distance) <
                                std::make_tuple(b.overlay, b.layer, b.order, -b.distance);
                     });
    std::vector<DrawItem> items;
    items.reserve(entries.size());
    for (Sorted& entry : entries)
        items.push_back(std::move(entry.item));
    return items;
}

} // namespace Engine
