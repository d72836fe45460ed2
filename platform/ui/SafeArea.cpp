/*
 * Fits the object's rectangle to the device's safe area by turning that area into anchors, and
 * reapplies it when the area or the screen size changes.
 */
#include "platform/ui/SafeArea.h"

#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI
{

void SafeArea::Apply()
{
    const Device& device = runtime().device();
    const Rect area = device.safeArea();
    // Stored before the size check, so an empty screen is not tried again until something changes.
    width_ = device.screenWidth();
    height_ = device.screenHeight();
    applied_ = area;
    if (width_ <= 0 || height_ <= 0)
        return;
    const float w = static_cast<float>(width_);
    const float h = static_cast<float>(height_);
    RectTransform& rect = RectTransform::Of(gameObject());
    // On a screen 1000 wide, an area from 50 to 950 gives anchors 0.05 and 0.95.
    rect.SetAnchors({area.xMin() / w, area.yMin() / h}, {area.xMax() / w, area.yMax() / h});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
}

void SafeArea::Update()
{
    const Device& device = runtime().device();
    if (device.safeArea() != applied_ || device.screenWidth() != width_ || device.screenHeight() != height_)
        Apply();
}

} // namespace Engine::UI
