#include "platform/render/JpegCodec.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace Engine::Jpeg
{
namespace
{

// libjpeg reports errors by calling error_exit, which must not return: it jumps back.
struct QuietErrors
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
    bool damaged;
};

void ErrorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<QuietErrors*>(info->err)->jump, 1);
}

void NoMessage(j_common_ptr) {}

// Level -1 is a warning about damaged data (a cut-short file decodes with grey filled in): such
// a picture is refused rather than shown half made.
void NoteWarning(j_common_ptr info, int level)
{
    if (level < 0)
        reinterpret_cast<QuietErrors*>(info->err)->damaged = true;
}

} // namespace

std::optional<Png::Image> Decode(std::span<const std::uint8_t> bytes, int maxSide)
{
    if (bytes.size() < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF)
        return std::nullopt;
    jpeg_decompress_struct info{};
    QuietErrors errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = ErrorExit;
    errors.base.output_message = NoMessage;
    errors.base.emit_message = NoteWarning;
    // Declared before the jump point, so nothing with a destructor is skipped over by it.
    Png::Image image;
    std::vector<std::uint8_t> row;
    if (setjmp(errors.jump) != 0)
    {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width == 0 || info.image_height == 0 ||
        info.image_width > static_cast<JDIMENSION>(maxSide) || info.image_height > static_cast<JDIMENSION>(maxSide))
    {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    row.resize(static_cast<std::size_t>(image.width) * 3);
    while (info.output_scanline < info.output_height)
    {
        JSAMPROW rows[1] = {row.data()};
        const std::size_t y = info.output_scanline;
        jpeg_read_scanlines(&info, rows, 1);
        Color32* out = image.pixels.data() + y * static_cast<std::size_t>(image.width);
        for (int x = 0; x < image.width; ++x)
            out[x] = Color32(row[x * 3], row[x * 3 + 1], row[x * 3 + 2], 255);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (errors.damaged)
        return std::nullopt;
    return image;
}

} // namespace Engine::Jpeg
