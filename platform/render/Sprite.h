#pragma once

#include "platform/engine/Bounds.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"

#include <memory>
#include <string>

namespace Engine
{

class Texture2D;

// A picture by id. The game ships no binary art: front ends draw a sprite from its id (shape,
// colour and label), so a sprite is its id, its size in pixels, its pixels per unit and its pivot.
// Sprites made from a texture (a downloaded image) also carry that texture.
class Sprite final
{
public:
    // pivot: normalised, (0.5, 0.5) is the centre.
    Sprite(std::string id, Vector2 sizeInPixels, float pixelsPerUnit = 100.0f, Vector2 pivot = {0.5f, 0.5f});

    // A sprite over part of a texture (rect in texture pixels).
    static std::shared_ptr<const Sprite> Create(std::shared_ptr<const Texture2D> texture, Rect rect,
                                                Vector2 pivot, float pixelsPerUnit = 100.0f);

    const std::string& id() const { return id_; }
    const std::string& name() const { return id_; }
    // The area in pixels; x and y are only non-zero for sprites cut from a texture.
    Rect rect() const { return rect_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // In pixels from the rectangle's lower-left corner, as the engine reports it.
    Vector2 pivot() const { return {normalizedPivot_.x * rect_.width, normalizedPivot_.y * rect_.height}; }
    Vector2 normalizedPivot() const { return normalizedPivot_; }
    // In local units around the pivot.
    Bounds bounds() const;
    const std::shared_ptr<const Texture2D>& texture() const { return texture_; }

private:
    std::string id_;
    Rect rect_;
    float pixelsPerUnit_;
    Vector2 normalizedPivot_;
    std::shared_ptr<const Texture2D> texture_;
};

using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace Engine
