/*
 * Holds an image in memory with row 0 at the bottom, the same order as RenderTexture, so
 * ReadPixels copies rows straight across. PNG images run from the top, so EncodeToPNG and
 * LoadImage turn the rows over on the way out and in.
 */
#include "platform/render/Texture2D.h"

#include "platform/render/ImageDecoder.h"
#include "platform/render/PngCodec.h"
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <stdexcept>

namespace Engine
{
namespace
{

void CheckSize(int width, int height)
{
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        throw std::invalid_argument("Texture: the size must be between 1 and 16384 pixels");
}

} // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format)
    : width_(width), height_(height), format_(format)
{
    CheckSize(width, height);
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color32(0, 0, 0, 0));
}

// Outside positions read the nearest edge pixel, so x = -3 gives column 0.
Color32 Texture2D::GetPixel32(int x, int y) const
{
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

// Unlike reading, writing outside the texture does nothing, so edge pixels aren't overwritten by
// mistake.
void Texture2D::SetPixel32(int x, int y, Color32 color)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
}

void Texture2D::Reinitialize(int width, int height)
{
    // Checked before any member changes, so a refused size leaves the texture as it was; an
    // accepted one discards the old pixels.
    CheckSize(width, height);
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color32(0, 0, 0, 0));
}

void Texture2D::ReadPixels(const RenderTexture& source, int x, int y, int width, int height, int destX,
                           int destY)
{
    for (int row = 0; row < height; ++row)
    {
        const int sy = y + row;
        const int dy = destY + row;
        // Rows and columns outside either image are skipped and the destination keeps what it had
        // there. Reading 20 columns from x = 90 of a 100 wide source copies 10.
        if (sy < 0 || sy >= source.height() || dy < 0 || dy >= height_)
            continue;
        for (int column = 0; column < width; ++column)
        {
            const int sx = x + column;
            const int dx = destX + column;
            if (sx < 0 || sx >= source.width() || dx < 0 || dx >= width_)
                continue;
            pixels_[static_cast<std::size_t>(dy) * width_ + dx] = source.GetPixel32(sx, sy);
        }
    }
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const
{
    Png::Image image;
    image.width = width_;
    image.height = height_;
    image.pixels.reserve(pixels_.size());
    // Starts at the highest row, which is the top of the picture.
    for (int y = height_ - 1; y >= 0; --y)
        for (int x = 0; x < width_; ++x)
            image.pixels.push_back(pixels_[static_cast<std::size_t>(y) * width_ + x]);
    return Png::Encode(image, format_ != TextureFormat::RGB24);
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes)
{
    return LoadImage(bytes, ImageDecoder::MaxSide);
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes, int maxSide)
{
    // Decodes into a separate image, so a refusal leaves size and pixels untouched.
    std::optional<Png::Image> image = ImageDecoder::Decode(bytes, maxSide);
    if (!image)
        return false;
    width_ = image->width;
    height_ = image->height;
    // No clearing is needed, because the loops below write every pixel.
    pixels_.resize(image->pixels.size());
    // In an image 100 high, decoded row 0 goes to row 99.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            pixels_[static_cast<std::size_t>(height_ - 1 - y) * width_ + x] =
                image->pixels[static_cast<std::size_t>(y) * width_ + x];
    return true;
}

} // namespace Engine
