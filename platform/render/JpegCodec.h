#pragma once

#include "platform/render/PngCodec.h"

#include <optional>
#include <span>

namespace Engine::Jpeg
{

// Decodes a baseline or progressive JPEG (colour or grey) with libjpeg to RGBA, top row first;
// nullopt for data that is not such a JPEG, that is damaged or cut short, or whose width or
// height is above maxSide (refused from the header, before the pixels are allocated).
std::optional<Png::Image> Decode(std::span<const std::uint8_t> bytes, int maxSide);

} // namespace Engine::Jpeg
