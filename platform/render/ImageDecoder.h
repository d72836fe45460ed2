#pragma once

#include "platform/render/PngCodec.h"

#include <optional>
#include <span>

namespace Engine::ImageDecoder
{

// Downloaded pictures larger than this on either side are refused.
inline constexpr int MaxSide = 4096;

// A PNG or a JPEG, told apart by its signature, to RGBA, top row first; nullopt for any other
// data, damaged data, or a picture over maxSide wide or high (refused from its header, before
// its pixels are allocated).
std::optional<Png::Image> Decode(std::span<const std::uint8_t> bytes, int maxSide = MaxSide);

} // namespace Engine::ImageDecoder
