/*
 * Checks the decoder against pictures built in memory, so the tests need no sample files. One
 * helper makes a JPEG through libjpeg, another a PNG through the project's own encoder, and a
 * third rewrites a PNG's header and checksum to claim a size its data lacks. The tests compare
 * sizes and pixels, then check that foreign, damaged or oversized data gives no picture, both
 * directly and through a texture's LoadImage.
 */
#include "platform/render/ImageDecoder.h"

#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace Engine
{
namespace
{

// A JPEG of the size in one colour, made with libjpeg.
std::vector<std::uint8_t> EncodeJpeg(int width, int height, Color32 colour)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates this buffer and may replace it as the data grows, so buffer and size are
    // final only after jpeg_finish_compress.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that comes before; they also reset the quality, so
    // that comes after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    // One row serves the whole picture, as the colour is the same everywhere.
    for (int x = 0; x < width; ++x)
    {
        row[x * 3] = colour.r;
        row[x * 3 + 1] = colour.g;
        row[x * 3 + 2] = colour.b;
    }
    while (info.next_scanline < info.image_height)
    {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // jpeg_destroy_compress does not release the memory buffer, so the bytes are copied out and
    // the buffer is freed here.
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

std::vector<std::uint8_t> EncodePng(int width, int height, Color32 colour)
{
    Png::Image image{width, height, std::vector<Color32>(static_cast<std::size_t>(width) * height, colour)};
    return Png::Encode(image, true);
}

// The CRC-32 that PNG chunks carry, worked bit by bit. The term 0u - (crc & 1u) is all ones when
// the low bit is set and zero otherwise, so the polynomial is mixed in only for a set bit.
std::uint32_t Crc(const std::uint8_t* data, std::size_t length)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i)
    {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// A small PNG whose header claims the given size (with a valid checksum): decoding it would ask
// for gigabytes.
std::vector<std::uint8_t> PngClaiming(std::uint32_t width, std::uint32_t height)
{
    std::vector<std::uint8_t> bytes = EncodePng(1, 1, Color32(1, 2, 3, 255));
    // Signature (8), length (4), "IHDR" at 12, width at 16, height at 20, CRC at 29.
    auto put = [&](std::size_t at, std::uint32_t value)
    {
        // Big-endian, as PNG stores its numbers: 60000 is 0xEA60, written as 00 00 EA 60.
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    };
    put(16, width);
    put(20, height);
    // The checksum covers the chunk's type and data but not its length, 4 + 13 = 17 bytes from
    // offset 12, so it is taken after both sizes are in place.
    put(29, Crc(bytes.data() + 12, 17));
    return bytes;
}

TEST(ImageDecoderTest, DecodesPngAndJpegAndRefusesAnythingElse)
{
    const auto png = ImageDecoder::Decode(EncodePng(3, 2, Color32(10, 20, 30, 40)));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 3);
    EXPECT_EQ(png->height, 2);
    EXPECT_EQ(png->pixels[5], Color32(10, 20, 30, 40));

    const auto jpeg = ImageDecoder::Decode(EncodeJpeg(16, 8, Color32(200, 40, 90, 255)));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->width, 16);
    EXPECT_EQ(jpeg->height, 8);
    // JPEG is lossy, so the colour may drift by up to 4; alpha is exact because the decoder fills
    // it in.
    EXPECT_NEAR(jpeg->pixels[0].r, 200, 4);
    EXPECT_NEAR(jpeg->pixels[0].g, 40, 4);
    EXPECT_NEAR(jpeg->pixels[0].b, 90, 4);
    EXPECT_EQ(jpeg->pixels[0].a, 255);

    std::vector<std::uint8_t> cut = EncodeJpeg(64, 64, Color32(1, 2, 3, 255));
    cut.resize(cut.size() / 2);
    const std::vector<std::vector<std::uint8_t>> refused = {
        {}, {'G', 'I', 'F', '8', '9', 'a'}, {0xFF, 0xD8, 0xFF, 0xE0, 0, 0}, cut,
        {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0},
    };
    for (const auto& bytes : refused)
        EXPECT_FALSE(ImageDecoder::Decode(bytes)) << bytes.size();
}

TEST(ImageDecoderTest, PicturesOverTheLimitAreRefusedFromTheirHeader)
{
    // The limit is inclusive: MaxSide passes and one pixel more is refused.
    EXPECT_TRUE(ImageDecoder::Decode(EncodePng(ImageDecoder::MaxSide, 1, Color32(0, 0, 0, 255))));
    EXPECT_FALSE(ImageDecoder::Decode(EncodePng(ImageDecoder::MaxSide + 1, 1, Color32(0, 0, 0, 255))));
    EXPECT_FALSE(ImageDecoder::Decode(EncodeJpeg(8, ImageDecoder::MaxSide + 1, Color32(0, 0, 0, 255))));
    EXPECT_FALSE(ImageDecoder::Decode(PngClaiming(60000, 60000)));
    EXPECT_FALSE(ImageDecoder::Decode(PngClaiming(4096, 4096))) << "within the limit, but no pixels follow";

    Texture2D texture(512, 512, TextureFormat::ARGB32);
    EXPECT_TRUE(texture.LoadImage(EncodeJpeg(20, 10, Color32(0, 0, 255, 255))));
    EXPECT_EQ(texture.width(), 20) << "the texture takes the picture's size";
    EXPECT_FALSE(texture.LoadImage(EncodePng(ImageDecoder::MaxSide + 1, 2, Color32(0, 0, 0, 255))));
    EXPECT_EQ(texture.width(), 20) << "a refused picture leaves the texture as it was";
}

} // namespace
} // namespace Engine
