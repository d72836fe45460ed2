#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

#include <compare>
#include <optional>
#include <string>

namespace Engine
{
class Camera;
}

namespace Engine::UI
{

class RectTransform;

enum class RenderMode
{
    // Over everything, one canvas unit per screen pixel times the scale factor.
    ScreenSpaceOverlay,
    // On a plane in front of a camera, filling its view; without a camera it acts as an overlay.
    ScreenSpaceCamera,
    WorldSpace,
};

// Where a canvas's graphics sort among everything drawn: overlays on top, then by sorting layer
// value and order.
struct CanvasSortKey
{
    bool overlay = true;
    int layer = 0;
    int order = 0;
    auto operator<=>(const CanvasSortKey&) const = default;
};

// The root of a UI: it owns nothing but decides how its objects reach the screen. A root canvas
// drives its own RectTransform (to the screen, or to its camera's view) every frame and runs
// the layout groups below it; a nested canvas only changes the sorting (with overrideSorting).
// A root canvas moved under another canvas (a popup template made at the scene root, then
// parented under the game's canvas) gives its RectTransform back the layout it had before it
// drove it.
class Canvas final : public Behaviour
{
public:
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    Camera* worldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance);
    // Canvas units per screen pixel are 1 / scaleFactor; a CanvasScaler beside it sets it.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float pixels) { referencePixelsPerUnit_ = pixels; }

    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    bool isRootCanvas() const;
    Canvas& rootCanvas() const;
    // The sorting in effect: its own as a root or with overrideSorting, else its parent's.
    CanvasSortKey sortKey() const;

    // The camera through which the canvas is seen; nullptr when it is drawn as an overlay.
    Camera* eventCamera() const;
    // Screen pixels of a world point of this canvas, and the point of the canvas's plane under a
    // screen pixel.
    Vector2 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector2 screen) const;

    // A root canvas fits its rectangle to the screen or camera now; raycasts and drawing call it
    // so that they see this frame's screen.
    void Refresh();

protected:
    // Hands the canvases' gatherer to the run's drawing settings, which sit below the canvases.
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    RectTransform& Rect();

    // The RectTransform's own layout, kept while the canvas drives it as a root.
    struct OwnLayout
    {
        Vector2 anchorMin;
        Vector2 anchorMax;
        Vector2 pivot;
        Vector2 sizeDelta;
        Vector3 localPosition;
        Vector3 localScale;
        float localEulerZ = 0.0f;
    };

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
    bool overrideSorting_ = false;
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    std::optional<OwnLayout> ownLayout_;
};

} // namespace Engine::UI
