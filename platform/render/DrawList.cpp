#include "platform/render/DrawList.h"

#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShineEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGraphics.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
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

// Target pixels per canvas unit of a graphic, from how its rectangle reached the screen.
float PixelsPerUnit(const UI::GraphicEntry& graphic)
{
    const Rect rect = graphic.graphic->rectTransform().rect();
    if (rect.width > 0.0f)
        return (graphic.corners[3] - graphic.corners[0]).magnitude() / rect.width;
    if (rect.height > 0.0f)
        return (graphic.corners[1] - graphic.corners[0]).magnitude() / rect.height;
    return graphic.rootCanvas->scaleFactor();
}

// Each particle is a dot flying out from the effect's origin along a path fixed by its serial,
// fading and shrinking as it ages. There is no art, so the sizes follow the target's height.
void AddParticles(const ParticleSystem& system, Vector2 origin, float targetHeight, const Sorted& sorting,
                  std::vector<Sorted>& out)
{
    const float lifetime = system.startLifetime() > 0.0f ? system.startLifetime() : 1.0f;
    const float spread = 0.06f * targetHeight;
    const float dot = 0.012f * targetHeight;
    std::uint64_t serial = system.firstParticleSerial();
    for (const float age : system.particleAges())
    {
        const float t = std::clamp(age / lifetime, 0.0f, 1.0f);
        const float angle = static_cast<float>(serial) * 2.3999632f;
        const float reach = 0.35f + 0.65f * std::fmod(static_cast<float>(serial) * 0.618034f, 1.0f);
        const Vector2 at =
            origin + Vector2{std::cos(angle), std::sin(angle)} * (spread * reach * std::sqrt(t));
        const float half = dot * (1.0f - 0.5f * t) * 0.5f;
        Sorted entry = sorting;
        entry.item.kind = DrawKind::Particle;
        entry.item.corners = {at + Vector2{-half, -half}, at + Vector2{-half, half}, at + Vector2{half, half},
                              at + Vector2{half, -half}};
        const Color color = system.startColor();
        entry.item.color = color.WithAlpha(color.a * (1.0f - t));
        entry.item.sourceId = system.instanceId();
        out.push_back(std::move(entry));
        ++serial;
    }
}

// Effects on a canvas draw over that canvas's graphics; effects in the world draw just above the
// sprite they belong to (the nearest sprite renderer at or above them), else on "Default".
void AddEffects(const Scene& scene, const Camera* camera, bool includeOverlay, std::vector<Sorted>& out)
{
    for (ParticleSystem* system : scene.FindComponents<ParticleSystem>())
    {
        if (!system->isActiveAndEnabled() || system->particleAges().empty())
            continue;
        const Vector3 position = system->transform().position();
        Sorted sorting;
        if (const UI::Canvas* canvas = system->gameObject().GetComponentInParent<UI::Canvas>(false))
        {
            const UI::Canvas& root = canvas->rootCanvas();
            const Camera* seenBy = root.eventCamera();
            sorting.overlay = seenBy == nullptr;
            if ((sorting.overlay && !includeOverlay) || (!sorting.overlay && seenBy != camera))
                continue;
            const UI::CanvasSortKey key = canvas->sortKey();
            sorting.layer = key.layer;
            sorting.order = key.order;
            sorting.distance =
                sorting.overlay ? 0.0f : root.transform().position().z - camera->transform().position().z;
            const float height = sorting.overlay
                                     ? static_cast<float>(system->runtime().device().screenHeight())
                                     : static_cast<float>(camera->pixelHeight());
            AddParticles(*system, root.WorldToScreenPoint(position), height, sorting, out);
            continue;
        }
        if (camera == nullptr)
            continue;
        if (const SpriteRenderer* owner = system->gameObject().GetComponentInParent<SpriteRenderer>(false))
        {
            sorting.layer = camera->runtime().graphics().sortingLayers().ValueOf(owner->sortingLayerName());
            sorting.order = owner->sortingOrder() + 1;
        }
        sorting.distance = position.z - camera->transform().position().z;
        const Vector3 screen = camera->WorldToScreenPoint(position);
        AddParticles(*system, {screen.x, screen.y}, static_cast<float>(camera->pixelHeight()), sorting, out);
    }
}

// The light band of a shining graphic, drawn just over it and across its width.
void AddShine(const UI::GraphicEntry& graphic, std::vector<Sorted>& out)
{
    const auto* shine = graphic.graphic->gameObject().GetComponent<ShineEffect>();
    if (shine == nullptr || !shine->isActiveAndEnabled())
        return;
    constexpr float width = ShineEffect::BandWidth;
    const double now = graphic.graphic->runtime().time().realtimeSinceStartupAsDouble();
    const float middle = ShineEffect::SweepAt(now) * (1.0f + width) - 0.5f * width;
    const float left = std::clamp(middle - 0.5f * width, 0.0f, 1.0f);
    const float right = std::clamp(middle + 0.5f * width, 0.0f, 1.0f);
    if (right <= left)
        return;
    // The graphic is the last entry; read it before the band may move the entries.
    const Sorted& under = out.back();
    const auto c = under.item.corners;
    const auto along = [](Vector2 from, Vector2 to, float share) { return from + (to - from) * share; };
    Sorted band;
    band.overlay = under.overlay;
    band.layer = under.layer;
    band.order = under.order;
    band.distance = under.distance;
    band.item.kind = DrawKind::Rectangle;
    band.item.corners = {along(c[0], c[3], left), along(c[1], c[2], left), along(c[1], c[2], right),
                         along(c[0], c[3], right)};
    band.item.color = Color(1.0f, 1.0f, 1.0f, 0.35f * graphic.alpha);
    band.item.clip = under.item.clip;
    band.item.sourceId = shine->instanceId();
    out.push_back(std::move(band));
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
        entry.item.pixelsPerUnit = PixelsPerUnit(graphic);
        entry.item.sourceId = graphic.graphic->instanceId();
        entries.push_back(std::move(entry));
        AddShine(graphic, entries);
    }
    AddEffects(scenes.activeScene(), camera, includeOverlay, entries);
    AddEffects(scenes.dontDestroyOnLoadScene(), camera, includeOverlay, entries);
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
