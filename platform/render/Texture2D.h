#pragma once

#include "platform/engine/Color.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine
{

class RenderTexture;

enum class TextureFormat
{
    RGB24,
    RGBA32,
    ARGB32,
};

// A pixel area that the game reads into, encodes as PNG or decodes a PNG into. Pixels are kept as
// 8-bit RGBA whatever the format (the format only decides what PNG encoding writes), row 0 at the
// bottom as the engine counts.
class Texture2D final : public Texture
{
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);

    int width() const override { return width_; }
    int height() const override { return height_; }
    TextureFormat format() const { return format_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Color32 GetPixel32(int x, int y) const;
    void SetPixel32(int x, int y, Color32 color);
    const std::vector<Color32>& pixels() const { return pixels_; }
    // Changes the size; the pixels become transparent black.
    void Reinitialize(int width, int height);
    // Uploading is the front end's business; kept so callers read as usual.
    void Apply() {}

    // Copies the block (x, y, width, height) of the source to (destX, destY); parts outside
    // either texture are skipped.
    void ReadPixels(const RenderTexture& source, int x, int y, int width, int height, int destX, int destY);

    // PNG bytes of the texture: RGB for RGB24, RGBA otherwise.
    std::vector<std::uint8_t> EncodeToPNG() const;
    // Decodes PNG or JPEG bytes and takes the image's size; false (texture unchanged) on bad data
    // or a picture over ImageDecoder::MaxSide on a side.
    bool LoadImage(std::span<const std::uint8_t> bytes);
    // The same with a tighter limit on either side, checked from the header before decoding.
    bool LoadImage(std::span<const std::uint8_t> bytes, int maxSide);

private:
    int width_;
    int height_;
    TextureFormat format_;
    std::string name_;
    std::vector<Color32> pixels_;
};

} // namespace Engine
