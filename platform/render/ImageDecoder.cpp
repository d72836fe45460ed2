/*
 * Offers the bytes to the PNG decoder first and, when that gives nothing, to the JPEG decoder
 * under the same size limit.
 */
#include "platform/render/ImageDecoder.h"

#include "platform/render/JpegCodec.h"

namespace Engine::ImageDecoder
{

std::optional<Png::Image> Decode(std::span<const std::uint8_t> bytes, int maxSide)
{
    if (std::optional<Png::Image> png = Png::Decode(bytes, maxSide))
        return png;
    return Jpeg::Decode(bytes, maxSide);
}

} // namespace Engine::ImageDecoder
