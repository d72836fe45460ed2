/*
 * Builds the back-to-front list of a view in three steps: gather sprites, canvas graphics and
 * effects from the active and the persistent scene, sort them by their keys, then strip the keys
 * and keep the items. Corners are already in target pixels when an entry is gathered, so sorting
 * and drawing need no camera. The gathering order matters, because it decides between entries with
 * equal keys.
 */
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
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace Engine
{
namespace
{

using Sorted = SortedDrawable;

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
        // One distance for the whole sprite, taken from its object's position and not from its
        // corners.
        entry.distance = renderer->transform().position().z - camera.transform().position().z;
        entry.item.kind = renderer->sprite() ? DrawKind::Sprite : DrawKind::Rectangle;
        entry.item.sprite = renderer->sprite();
        entry.item.color = renderer->color();
        entry.item.sourceId = renderer->instanceId();
        out.push_back(std::move(entry));
    }
}

// Each particle is a dot flying out from the effect's origin along a path fixed by its serial,
// fading and shrinking as it ages. There is no art, so the sizes follow the target's height.
void AddParticles(const ParticleSystem& system, Vector2 origin, float targetHeight, const Sorted& sorting,
                  std::vector<Sorted>& out)
{
    // A lifetime of zero or less would break the division below, so it counts as one second.
    const float lifetime = system.startLifetime() > 0.0f ? system.startLifetime() : 1.0f;
    const float spread = 0.06f * targetHeight;
    const float dot = 0.012f * targetHeight;
    // Ages and serials run in step: the first age belongs to the first serial, and each later one
    // adds one. A particle thus keeps its direction from frame to frame even after older ones have
    // gone.
    std::uint64_t serial = system.firstParticleSerial();
    for (const float age : system.particleAges())
    {
        const float t = std::clamp(age / lifetime, 0.0f, 1.0f);
        const float angle = static_cast<float>(serial) * 2.3999632f;
        // The fractional part spreads the reach between 0.35 and 1 of the full spread, so the dots
        // do not all end on one circle.
        const float reach = 0.35f + 0.65f * std::fmod(static_cast<float>(serial) * 0.618034f, 1.0f);
        // The square root makes a dot start fast and slow down: at a quarter of its life it has
        // already covered half its way.
        const Vector2 at =
            origin + Vector2{std::cos(angle), std::sin(angle)} * (spread * reach * std::sqrt(t));
        // Half the side of the quad, which shrinks to half its size over the lifetime. On a target
        // 1000 pixels high the dot is 12 pixels wide at birth and 6 at the end.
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
void AddEffects(const Scene& scene, const Camera* camera, bool includeOverlay, const ICanvasDrawables* canvases,
                std::vector<Sorted>& out)
{
    for (ParticleSystem* system : scene.FindComponents<ParticleSystem>())
    {
        if (!system->isActiveAndEnabled() || system->particleAges().empty())
            continue;
        const Vector3 position = system->transform().position();
        Sorted sorting;
        if (canvases != nullptr)
        {
            // The canvases decide first. A placement of kind World falls through to the camera
            // path below, as does every effect when there are no canvases.
            const EffectPlacement placement = canvases->PlaceEffect(*system, camera, includeOverlay);
            if (placement.kind == EffectPlacement::Kind::Hidden)
                continue;
            if (placement.kind == EffectPlacement::Kind::OnCanvas)
            {
                AddParticles(*system, placement.origin, placement.targetHeight, placement.sorting, out);
                continue;
            }
        }
        // Effects in the world need a camera to be projected, so a view of overlays alone leaves
        // them out.
        if (camera == nullptr)
            continue;
        if (const SpriteRenderer* owner = system->gameObject().GetComponentInParent<SpriteRenderer>(false))
        {
            sorting.layer = camera->runtime().module<Graphics>().sortingLayers().ValueOf(owner->sortingLayerName());
            // One above the owner's order puts the effect over its sprite, but level with another
            // sprite that already uses that order; distance then decides.
            sorting.order = owner->sortingOrder() + 1;
        }
        sorting.distance = position.z - camera->transform().position().z;
        const Vector3 screen = camera->WorldToScreenPoint(position);
        AddParticles(*system, {screen.x, screen.y}, static_cast<float>(camera->pixelHeight()), sorting, out);
    }
}

} // namespace

std::vector<DrawItem> CollectDrawables(const Runtime& runtime, const Camera* camera, bool includeOverlay)
{
    const SceneManager& scenes = runtime.scenes();
    const Graphics& graphics = runtime.module<Graphics>();
    std::vector<Sorted> entries;
    if (camera != nullptr)
    {
        const SortingLayers& layers = graphics.sortingLayers();
        AddSprites(scenes.activeScene(), *camera, layers, entries);
        AddSprites(scenes.dontDestroyOnLoadScene(), *camera, layers, entries);
    }
    const ICanvasDrawables* canvases = graphics.canvasDrawables();
    if (canvases != nullptr)
        canvases->AddGraphics(runtime, camera, includeOverlay, entries);
    AddEffects(scenes.activeScene(), camera, includeOverlay, canvases, entries);
    AddEffects(scenes.dontDestroyOnLoadScene(), camera, includeOverlay, canvases, entries);
    // The distance is negated because tuples compare in ascending order: distances 10 and 4 become
    // -10 and -4, so the farther one is drawn first. The sort must be stable, or entries with
    // equal keys could swap places.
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

// The sign of each cross product tells on which side of an edge the point lies. For the square
// (0,0), (0,2), (2,2), (2,0), the point (1,1) gives -2 on every edge and is inside, while (3,1)
// gives -6 on the first edge and 2 on the third, so it is outside.
bool QuadContains(const std::array<Vector2, 4>& corners, Vector2 point)
{
    // Inside when on the same side of all four edges (either winding; mirrored quads flip it).
    bool anyPositive = false;
    bool anyNegative = false;
    for (std::size_t i = 0; i < 4; ++i)
    {
        const Vector2 a = corners[i];
        const Vector2 b = corners[(i + 1) % 4];
        const float cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
        anyPositive = anyPositive || cross > 0.0f;
        anyNegative = anyNegative || cross < 0.0f;
    }
    // A zero product has no side, so a point on the border counts as inside. If all four are zero,
    // as when the quad has shrunk to a point, nothing is inside.
    return !(anyPositive && anyNegative) && (anyPositive || anyNegative);
}

} // namespace Engine
