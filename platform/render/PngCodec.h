#pragma once

#include "platform/engine/Color.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Engine::Png
{

// Pixels top row first, as PNG stores them.
struct Image
{
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

// Encodes with libpng; withAlpha false writes RGB. Throws std::runtime_error if libpng fails.
std::vector<std::uint8_t> Encode(const Image& image, bool withAlpha);
// Decodes any PNG libpng reads (palette, grey, 16-bit and interlaced included) to RGBA;
// nullopt for data that is not a valid PNG or whose width or height is above maxSide (refused
// from the header, before the pixels are allocated).
std::optional<Image> Decode(std::span<const std::uint8_t> bytes, int maxSide = 16384);

} // namespace Engine::Png
