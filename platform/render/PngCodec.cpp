/*
 * Converts between RGBA pixels and PNG bytes through libpng, with callbacks that work on memory
 * instead of a file. On an error libpng jumps back to the setjmp point, where its structs are
 * freed; Encode then throws and Decode returns nothing. Objects with destructors are therefore
 * declared before that point. The calls follow the order libpng needs: callbacks, header, pixels,
 * end.
 */
#include "platform/render/PngCodec.h"

#include <cstring>
#include <png.h>
#include <stdexcept>
#include <string>

namespace Engine::Png
{
namespace
{

// Points at the caller's vector without owning it, so the vector must outlive the writing.
struct WriteBuffer
{
    std::vector<std::uint8_t>* bytes;
};

void WriteData(png_structp png, png_bytep data, png_size_t length)
{
    auto* buffer = static_cast<WriteBuffer*>(png_get_io_ptr(png));
    buffer->bytes->insert(buffer->bytes->end(), data, data + length);
}

// The bytes are already in the vector, so there is nothing to flush. Passing null instead would
// select libpng's own flush, which expects a FILE.
void FlushData(png_structp) {}

// Views the caller's bytes without copying them; offset is the count already read.
struct ReadBuffer
{
    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
};

void ReadData(png_structp png, png_bytep data, png_size_t length)
{
    auto* buffer = static_cast<ReadBuffer*>(png_get_io_ptr(png));
    // libpng expects exactly length bytes and has no notion of a short read. png_error does not
    // return, so the copy below is never reached with too little data.
    if (buffer->offset + length > buffer->bytes.size())
        png_error(png, "truncated PNG data");
    std::memcpy(data, buffer->bytes.data() + buffer->offset, length);
    buffer->offset += length;
}

// libpng reports errors by longjmp; these keep its messages quiet (failures become results).
void QuietError(png_structp png, png_const_charp)
{
    // An error handler must not return to libpng; the 1 is what setjmp then yields, which leads
    // into the clean-up branch.
    png_longjmp(png, 1);
}

void QuietWarning(png_structp, png_const_charp) {}

} // namespace

namespace
{

// Apart from the function that calls setjmp, so that no local of its frame changes after the jump
// point; the row buffer belongs to the caller, so a jump out of here leaks nothing.
void WriteRows(png_structp png, png_infop info, const Image& image, bool withAlpha, std::vector<std::uint8_t>& row)
{
    // The row must hold width times this many bytes; Encode sizes it by the same choice of 4 or 3.
    const int channels = withAlpha ? 4 : 3;
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
    {
        const Color32* source = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
        for (int x = 0; x < image.width; ++x)
        {
            std::uint8_t* out = row.data() + static_cast<std::size_t>(x) * channels;
            out[0] = source[x].r;
            out[1] = source[x].g;
            out[2] = source[x].b;
            if (withAlpha)
                out[3] = source[x].a;
        }
        png_write_row(png, row.data());
    }
}

} // namespace

std::vector<std::uint8_t> Encode(const Image& image, bool withAlpha)
{
    // WriteRows indexes the pixels by width and height without checks of its own, so they must
    // match here. The product is taken in size_t, as it could overflow an int.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        throw std::invalid_argument("Png::Encode: the pixels do not match the size");

    std::vector<std::uint8_t> bytes;
    WriteBuffer buffer{&bytes};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
    if (png == nullptr)
        throw std::runtime_error("Png::Encode: libpng could not start");
    png_infop info = png_create_info_struct(png);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(image.width) * (withAlpha ? 4 : 3));
    // setjmp gives 0 on the first pass and nonzero after an error. A null info shares this exit,
    // since the destroy call accepts it.
    if (info == nullptr || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("Png::Encode: libpng failed");
    }
    png_set_write_fn(png, &buffer, WriteData, FlushData);
    WriteRows(png, info, image, withAlpha, row);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

std::optional<Image> Decode(std::span<const std::uint8_t> bytes, int maxSide)
{
    // png_sig_cmp looks at 8 bytes, so the size is tested first. The signature is not consumed:
    // offset starts at 0 and libpng reads it again.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        return std::nullopt;
    ReadBuffer buffer{bytes};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
    if (png == nullptr)
        return std::nullopt;
    png_infop info = png_create_info_struct(png);
    Image image;
    std::vector<std::uint8_t> data;
    std::vector<png_bytep> rows;
    if (info == nullptr || setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    png_set_read_fn(png, &buffer, ReadData);
    // Refuse absurd sizes before allocating for them.
    png_set_user_limits(png, static_cast<png_uint_32>(maxSide), static_cast<png_uint_32>(maxSide));
    png_read_info(png, info);
    // These conversions bring each kind of PNG to four bytes a pixel: palettes and low bit depths
    // are expanded, 16-bit channels cut to 8, grey spread to RGB, and a missing alpha filled with
    // 0xFF. They must precede png_read_update_info, which makes the row size reflect them.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    const std::size_t stride = png_get_rowbytes(png, info);
    // Confirms plain RGBA rows, 12 bytes for a width of 3, because the pixel copy at the end
    // relies on that layout.
    if (stride != static_cast<std::size_t>(image.width) * 4)
        png_error(png, "unexpected row layout");
    data.resize(stride * static_cast<std::size_t>(image.height));
    rows.resize(static_cast<std::size_t>(image.height));
    // The rows point into data, so it must not be resized from here on. An interlaced picture is
    // filled in over several passes, which is why the whole picture is held at once.
    for (int y = 0; y < image.height; ++y)
        rows[static_cast<std::size_t>(y)] = data.data() + stride * static_cast<std::size_t>(y);
    png_read_image(png, rows.data());
    // Reads on to the end chunk, so a file cut short after its pixels is refused as well.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);

    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = Color32(data[i * 4], data[i * 4 + 1], data[i * 4 + 2], data[i * 4 + 3]);
    return image;
}

} // namespace Engine::Png
