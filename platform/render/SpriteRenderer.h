#pragma once

#include "platform/engine/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

#include <array>

namespace Engine
{

// Draws a sprite in the world at its object's transform, tinted by its colour.
class SpriteRenderer final : public Renderer
{
public:
    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    // The sprite's rectangle in world space (lower-left, upper-left, upper-right, lower-right);
    // all at the object's position without a sprite.
    std::array<Vector3, 4> WorldCorners() const;
    Bounds bounds() const override;

private:
    SpritePtr sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
};

} // namespace Engine
