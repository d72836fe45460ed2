/*
 * Fits a root canvas's rectangle to the screen or to a camera's view, works out how canvases sort,
 * and converts points between world and screen. The setters here, OnEnable and LateUpdate call
 * Refresh, so a change takes effect without waiting for the next frame. Refresh saves the
 * rectangle's former layout before driving it and puts it back once the canvas is nested. Render
 * mode and camera are read from the topmost canvas, whatever a nested one holds.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/ui/CanvasDrawables.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

#include <stdexcept>

namespace Engine::UI
{
namespace
{

// Starting at the parent transform keeps the canvas from finding itself, which would make the
// loops up to the root endless.
Canvas* ParentCanvas(const Canvas& canvas)
{
    Transform* parent = canvas.transform().parent();
    return parent != nullptr ? parent->gameObject().GetComponentInParent<Canvas>(true) : nullptr;
}

} // namespace

void Canvas::SetRenderMode(RenderMode mode)
{
    renderMode_ = mode;
    Refresh();
}

void Canvas::SetWorldCamera(Camera* camera)
{
    worldCamera_ = camera;
    Refresh();
}

void Canvas::SetPlaneDistance(float distance)
{
    planeDistance_ = distance;
    Refresh();
}

void Canvas::SetScaleFactor(float factor)
{
    // Negating the comparison refuses NaN as well as zero and negatives; Refresh divides by this
    // factor.
    if (!(factor > 0.0f))
        throw std::invalid_argument("Canvas: the scale factor must be positive");
    scaleFactor_ = factor;
    Refresh();
}

bool Canvas::isRootCanvas() const
{
    return ParentCanvas(*this) == nullptr;
}

Canvas& Canvas::rootCanvas() const
{
    auto* root = const_cast<Canvas*>(this);
    while (Canvas* up = ParentCanvas(*root))
        root = up;
    return *root;
}

CanvasSortKey Canvas::sortKey() const
{
    const Canvas* parent = ParentCanvas(*this);
    // Recursion climbs to the nearest canvas that is a root or overrides sorting, so order 10
    // nested in a plain root of order 3 sorts as 3.
    if (parent != nullptr && !overrideSorting_)
        return parent->sortKey();
    // Being an overlay is decided by the root even for an overriding canvas.
    const Canvas& root = parent != nullptr ? rootCanvas() : *this;
    return {root.eventCamera() == nullptr, runtime().module<Graphics>().sortingLayers().ValueOf(sortingLayerName_),
            sortingOrder_};
}

Camera* Canvas::eventCamera() const
{
    const Canvas* root = this;
    while (const Canvas* up = ParentCanvas(*root))
        root = up;
    switch (root->renderMode_)
    {
    case RenderMode::ScreenSpaceOverlay:
        return nullptr;
    case RenderMode::ScreenSpaceCamera:
        return root->worldCamera_.Get();
    case RenderMode::WorldSpace:
        return root->worldCamera_ ? root->worldCamera_.Get() : Camera::main(runtime());
    }
    return nullptr;
}

Vector2 Canvas::WorldToScreenPoint(Vector3 world) const
{
    if (const Camera* camera = eventCamera())
    {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    // Without a camera, world x and y are taken as pixels; Refresh makes that true by centring an
    // overlay root at half the screen size.
    return {world.x, world.y};
}

Vector3 Canvas::ScreenToWorldPoint(Vector2 screen) const
{
    if (const Camera* camera = eventCamera())
    {
        // Depth is the difference in z alone: a plane at 90 seen from -10 gives 100.
        const float depth = transform().position().z - camera->transform().position().z;
        return camera->ScreenToWorldPoint({screen.x, screen.y, depth});
    }
    return {screen.x, screen.y, transform().position().z};
}

RectTransform& Canvas::Rect()
{
    return RectTransform::Of(gameObject());
}

void Canvas::Refresh()
{
    if (!isRootCanvas())
    {
        // Nested now: its own layout places it in its parent canvas again.
        if (ownLayout_)
        {
            const OwnLayout own = *ownLayout_;
            // Cleared on the first refresh after nesting, so the layout is restored once and later
            // changes to the nested rectangle stand.
            ownLayout_.reset();
            RectTransform& rect = Rect();
            rect.SetAnchors(own.anchorMin, own.anchorMax);
            rect.SetPivot(own.pivot);
            rect.SetSizeDelta(own.sizeDelta);
            Transform& placement = transform();
            placement.SetLocalScale(own.localScale);
            placement.SetLocalEulerZ(own.localEulerZ);
            placement.SetLocalPosition(own.localPosition);
        }
        return;
    }
    // A world-space root keeps the rectangle it has, and a CanvasScaler beside it isn't consulted.
    if (renderMode_ == RenderMode::WorldSpace)
        return;
    const Camera* camera = eventCamera();
    const float width =
        static_cast<float>(camera != nullptr ? camera->pixelWidth() : runtime().device().screenWidth());
    const float height =
        static_cast<float>(camera != nullptr ? camera->pixelHeight() : runtime().device().screenHeight());
    if (const auto* scaler = GetComponent<CanvasScaler>(); scaler != nullptr && scaler->enabled())
        scaleFactor_ = scaler->ScaleFactorFor({width, height});

    // One canvas unit is one pixel over the screen, or one pixel of the camera's view in world
    // units on its plane; either way times the scale factor.
    Vector3 position{width * 0.5f, height * 0.5f, 0.0f};
    float unit = 1.0f;
    if (camera != nullptr)
    {
        const Vector3 eye = camera->transform().position();
        position = {eye.x, eye.y, eye.z + planeDistance_};
        // World units per pixel: an orthographic size of 5 over 1920 pixels gives 10 / 1920, so
        // the full height spans 10 units. A view of no height falls back to 1 instead of dividing
        // by zero.
        unit = height > 0.0f ? 2.0f * camera->orthographicSize() / height : 1.0f;
    }
    const float scale = unit * scaleFactor_;

    // Only what differs is written, so the transforms' change flags stay meaningful.
    RectTransform& rect = Rect();
    // Saved once, before the first write below; saving again on a later frame would record the
    // driven values instead.
    if (!ownLayout_)
        ownLayout_ = OwnLayout{rect.anchorMin(), rect.anchorMax(), rect.pivot(), rect.sizeDelta(),
                               transform().localPosition(), transform().localScale(), transform().localEulerZ()};
    if (rect.anchorMin() != Vector2::zero() || rect.anchorMax() != Vector2::zero())
        rect.SetAnchors(Vector2::zero(), Vector2::zero());
    if (rect.pivot() != Vector2{0.5f, 0.5f})
        rect.SetPivot({0.5f, 0.5f});
    // Dividing here cancels the factor in scale: 1080 pixels at factor 2 give 540 units, drawn
    // 1080 wide.
    const Vector2 size{width / scaleFactor_, height / scaleFactor_};
    if (rect.sizeDelta() != size)
        rect.SetSizeDelta(size);
    Transform& placement = transform();
    if (placement.localScale() != Vector3(scale, scale, scale))
        placement.SetLocalScale({scale, scale, scale});
    if (placement.localEulerZ() != 0.0f)
        placement.SetLocalEulerZ(0.0f);
    if (placement.position() != position)
        placement.SetPosition(position);
}

void Canvas::Awake()
{
    runtime().module<Graphics>().SetCanvasDrawables(&CanvasDrawables::Instance());
}

void Canvas::OnEnable()
{
    Refresh();
}

void Canvas::LateUpdate()
{
    // Fitting comes first so that the layout rebuild below works with this frame's size.
    Refresh();
    if (!isRootCanvas())
        return;
    LayoutRebuilder::RebuildDirty(Rect());
}

} // namespace Engine::UI
