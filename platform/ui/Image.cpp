/*
 * Reports a sprite's natural size in canvas units to the layout and turns the image's settings
 * into a draw item.
 */
#include "platform/ui/Image.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI
{

float Image::PixelScale() const
{
    const Canvas* owner = canvas();
    const float reference = owner != nullptr ? owner->rootCanvas().referencePixelsPerUnit() : 100.0f;
    // With reference 100 and a sprite of 50 pixels per unit the scale is 2, so 64 pixels become
    // 128 units.
    return sprite_ ? reference / sprite_->pixelsPerUnit() : 1.0f;
}

float Image::preferredWidth() const
{
    return sprite_ ? sprite_->rect().width * PixelScale() : 0.0f;
}

float Image::preferredHeight() const
{
    return sprite_ ? sprite_->rect().height * PixelScale() : 0.0f;
}

void Image::SetNativeSize()
{
    if (!sprite_)
        return;
    RectTransform& rect = rectTransform();
    // With both anchors at one point the size delta is the full size; stretched anchors would add
    // the parent's share.
    rect.SetAnchorMax(rect.anchorMin());
    rect.SetSizeDelta({preferredWidth(), preferredHeight()});
}

void Image::Describe(DrawItem& item) const
{
    item.kind = sprite_ ? DrawKind::Sprite : DrawKind::Rectangle;
    item.sprite = sprite_;
    item.fillAmount = type_ == Type::Filled ? fillAmount_ : 1.0f;
    item.fillMethod = static_cast<int>(fillMethod_);
    item.fillOrigin = fillOrigin_;
    item.preserveAspect = preserveAspect_;
    item.sliced = sprite_ != nullptr && (type_ == Type::Sliced || type_ == Type::Tiled);
}

} // namespace Engine::UI
