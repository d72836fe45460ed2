/*
 * Builds sprites from an id or from part of a texture, and converts their pixel size and pivot
 * into local units.
 */
#include "platform/render/Sprite.h"

#include "platform/render/Texture2D.h"

#include <stdexcept>

namespace Engine
{

Sprite::Sprite(std::string id, Vector2 sizeInPixels, float pixelsPerUnit, Vector2 pivot)
    : id_(std::move(id)), rect_(0.0f, 0.0f, sizeInPixels.x, sizeInPixels.y), pixelsPerUnit_(pixelsPerUnit),
      normalizedPivot_(pivot)
{
    // Written as a negation so that NaN is refused as well; bounds() divides by this value.
    if (!(pixelsPerUnit > 0.0f))
        throw std::invalid_argument("Sprite: pixels per unit must be positive");
}

std::shared_ptr<const Sprite> Sprite::Create(std::shared_ptr<const Texture2D> texture, Rect rect,
                                             Vector2 pivot, float pixelsPerUnit)
{
    if (!texture)
        throw std::invalid_argument("Sprite: a texture is needed");
    auto sprite = std::make_shared<Sprite>(texture->name(), rect.size(), pixelsPerUnit, pivot);
    // The constructor received only the size and placed the rectangle at (0, 0), so the offset
    // within the texture is restored here.
    sprite->rect_ = rect;
    sprite->texture_ = std::move(texture);
    return sprite;
}

Bounds Sprite::bounds() const
{
    const Vector2 size = rect_.size() / pixelsPerUnit_;
    // A 50 x 50 sprite at 100 pixels per unit with pivot (0, 0) has its centre at (0.25, 0.25); a
    // central pivot gives (0, 0).
    const Vector2 centre = (rect_.size() * 0.5f - pivot()) / pixelsPerUnit_;
    return {Vector3(centre), Vector3(size)};
}

} // namespace Engine
