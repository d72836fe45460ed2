/*
 * Shares ownership of a texture and describes itself as a textured draw item, or as a plain
 * rectangle while no texture is set.
 */
#pragma once

#include "platform/engine/Rect.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

#include <memory>

namespace Engine::UI
{

// A texture (a downloaded picture, a video's render target) over the rectangle.
class RawImage final : public Graphic
{
public:
    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<const Texture> texture) { texture_ = std::move(texture); }
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect rect) { uvRect_ = rect; }

    void Describe(DrawItem& item) const override
    {
        item.kind = texture_ ? DrawKind::Texture : DrawKind::Rectangle;
        item.texture = texture_;
    }

private:
    std::shared_ptr<const Texture> texture_;
    // Defaults to the whole texture, in normalised coordinates.
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace Engine::UI
