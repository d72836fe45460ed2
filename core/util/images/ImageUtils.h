#pragma once

#include "platform/engine/Vector2.h"

#include <filesystem>
#include <istream>

namespace Kestrix::Util
{

// Reads the pixel size of a BMP, GIF, PNG or JPEG from its header, without decoding the image.
// An unknown or damaged header is an argument error (std::invalid_argument) whose message
// begins with "Could not recognize image format.".
struct ImageUtils
{
    static constexpr const char* ErrorMessage = "Could not recognize image format.";

    // (width, height). The reader stands after the bytes read.
    static Engine::Vector2 GetDimensions(std::istream& binaryReader);
    // The same for a file; a recognition failure names the path and carries the first error
    // nested inside (std::throw_with_nested).
    static Engine::Vector2 GetDimensions(const std::filesystem::path& path);
};

} // namespace Kestrix::Util
