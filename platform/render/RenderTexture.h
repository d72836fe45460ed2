#pragma once

#include "platform/engine/Color.h"
#include "platform/render/Texture.h"

#include <vector>

namespace Engine
{

// A render target: a camera with a target texture draws into it on Render(), and a Texture2D
// reads its pixels back. Row 0 is the bottom row.
class RenderTexture final : public Texture
{
public:
    RenderTexture(int width, int height, int depth = 24);

    int width() const override { return width_; }
    int height() const override { return height_; }
    int depth() const { return depth_; }

    Color32 GetPixel32(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    // For the renderers that fill it.
    std::vector<Color32>& pixels() { return pixels_; }
    const std::vector<Color32>& pixels() const { return pixels_; }

private:
    int width_;
    int height_;
    int depth_;
    std::vector<Color32> pixels_;
};

} // namespace Engine
