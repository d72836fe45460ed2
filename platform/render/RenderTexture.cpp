/*
 * Allocates a render target's pixels in memory, refusing any side outside 1 to 16384 and starting
 * every pixel as transparent black.
 */
#include "platform/render/RenderTexture.h"

#include <stdexcept>

namespace Engine
{

RenderTexture::RenderTexture(int width, int height, int depth) : width_(width), height_(height), depth_(depth)
{
    // The check comes before the allocation, so a negative side never reaches the size_t casts,
    // where it would become huge.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        throw std::invalid_argument("RenderTexture: the size must be between 1 and 16384 pixels");
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color32(0, 0, 0, 0));
}

} // namespace Engine
