/*
 * Finds an image's width and height by recognising its leading signature and reading the few
 * header fields behind it. The stream overload of GetDimensions collects bytes one at a time and
 * passes the stream to the decoder of the first signature that matches, which carries on from the
 * next byte. Reads go through ReadByte, so a stream that ends early gives the same kind of error
 * as an unknown format. The path overload opens the file, delegates, and wraps that error in one
 * that names the path.
 */
#include "core/util/images/ImageUtils.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrix::Util
{
namespace
{

// Must not be smaller than the longest signature in Formats(), PNG's eight bytes, since it sizes
// the buffer they are compared with.
constexpr std::size_t LongestSignature = 8;

// The text has to begin with ErrorMessage, because the path overload recognises these errors by
// that prefix.
std::invalid_argument RecognitionError(std::string_view parameter)
{
    return std::invalid_argument(std::string(ImageUtils::ErrorMessage) + " (Parameter '" +
                                 std::string(parameter) + "')");
}

// A truncated header reads as an unrecognised one.
std::uint8_t ReadByte(std::istream& in)
{
    const int c = in.get();
    if (c == std::char_traits<char>::eof())
        throw RecognitionError("binaryReader");
    return static_cast<std::uint8_t>(c);
}

// Reads byte by byte instead of seeking, so running past the end throws at once.
void Skip(std::istream& in, int count)
{
    for (int i = 0; i < count; ++i)
        ReadByte(in);
}

// The first byte is the lowest: 0x20, 3, 0, 0 gives 0x320 = 800. At most four bytes fit the
// result.
std::uint32_t ReadLittle(std::istream& in, int bytes)
{
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<std::uint32_t>(ReadByte(in)) << (8 * i);
    return value;
}

// The first byte is the highest: 0, 0, 1, 44 gives 256 + 44 = 300.
std::uint32_t ReadBig(std::istream& in, int bytes)
{
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | ReadByte(in);
    return value;
}

Engine::Vector2 Size(std::int64_t width, std::int64_t height)
{
    return {static_cast<float>(width), static_cast<float>(height)};
}

Engine::Vector2 DecodeBitmap(std::istream& in)
{
    // The two signature bytes are already consumed, so 16 more bring the stream to offset 18,
    // where the width begins.
    Skip(in, 16);
    const auto width = static_cast<std::int32_t>(ReadLittle(in, 4));
    const auto height = static_cast<std::int32_t>(ReadLittle(in, 4));
    return Size(width, height);
}

Engine::Vector2 DecodeGif(std::istream& in)
{
    const auto width = static_cast<std::int16_t>(ReadLittle(in, 2));
    const auto height = static_cast<std::int16_t>(ReadLittle(in, 2));
    return Size(width, height);
}

Engine::Vector2 DecodePng(std::istream& in)
{
    // Passes over the length and type of the first chunk, IHDR, whose data opens with width and
    // height.
    Skip(in, 8);
    const auto width = static_cast<std::int32_t>(ReadBig(in, 4));
    const auto height = static_cast<std::int32_t>(ReadBig(in, 4));
    return Size(width, height);
}

Engine::Vector2 DecodeJpeg(std::istream& in)
{
    // Segments follow one another, each a 0xFF, a marker and a big-endian length that counts
    // itself; the first start-of-frame segment holds the size.
    while (true)
    {
        if (ReadByte(in) != 0xFF)
            throw RecognitionError("binaryReader");
        const std::uint8_t marker = ReadByte(in);
        const auto length = static_cast<std::int16_t>(ReadBig(in, 2));
        if (marker == 0xC0)
        {
            // Steps over the sample precision byte. Height comes before width here, the reverse of
            // the other formats.
            Skip(in, 1);
            const auto height = static_cast<std::int16_t>(ReadBig(in, 2));
            const auto width = static_cast<std::int16_t>(ReadBig(in, 2));
            return Size(width, height);
        }
        // A length of 2 is an empty segment. Anything less would give Skip a negative count, and
        // it would do nothing, as if the segment were empty.
        if (length < 2)
            throw RecognitionError("binaryReader");
        Skip(in, length - 2);
    }
}

struct Format
{
    std::vector<std::uint8_t> signature;
    Engine::Vector2 (*decode)(std::istream&);
};

// Built on the first call and shared afterwards. No signature is the beginning of another, so the
// order of the rows does not affect which one matches.
const std::vector<Format>& Formats()
{
    static const std::vector<Format> formats = {
        {{66, 77}, &DecodeBitmap},
        {{71, 73, 70, 56, 55, 97}, &DecodeGif},
        {{71, 73, 70, 56, 57, 97}, &DecodeGif},
        {{137, 80, 78, 71, 13, 10, 26, 10}, &DecodePng},
        {{255, 216}, &DecodeJpeg},
    };
    return formats;
}

} // namespace

Engine::Vector2 ImageUtils::GetDimensions(std::istream& binaryReader)
{
    // Signatures are compared before all their bytes have been read, and the unread places hold
    // zero. No signature contains a zero, so a longer one cannot match too early; a new signature
    // ending in zero would break this.
    std::array<std::uint8_t, LongestSignature> read{};
    for (std::size_t count = 0; count < LongestSignature; ++count)
    {
        read[count] = ReadByte(binaryReader);
        for (const Format& format : Formats())
        {
            bool matches = true;
            for (std::size_t i = 0; i < format.signature.size() && matches; ++i)
                matches = read[i] == format.signature[i];
            if (matches)
                return format.decode(binaryReader);
        }
    }
    throw RecognitionError("binaryReader");
}

Engine::Vector2 ImageUtils::GetDimensions(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("Could not open " + path.string());
    try
    {
        return GetDimensions(file);
    }
    catch (const std::invalid_argument& error)
    {
        // An invalid_argument with another text passes through unchanged. throw_with_nested
        // captures the exception being handled, so it has to be called inside this handler.
        if (std::string_view(error.what()).starts_with(ErrorMessage))
            std::throw_with_nested(RecognitionError(path.string()));
        throw;
    }
}

} // namespace Kestrix::Util
