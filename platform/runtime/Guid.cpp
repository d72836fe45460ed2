/*
 * Creates, reads, prints and hashes 128-bit identifiers held as sixteen bytes in text order.
 * Parsing trims the text, picks a layout from its length and hands the digits to one shared
 * reader. Printing walks the bytes in the same order, so the default text reads back to an equal
 * value. Parse is TryParse with a refusal turned into an exception.
 */
#include "platform/runtime/Guid.h"

#include "platform/runtime/Hex.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <stdexcept>
#include <sys/random.h>

namespace Engine
{

namespace
{
bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Reads 32 hex digits, skipping a hyphen at each of the given positions when hyphenated.
std::optional<Guid> ParseDigits(std::string_view text, bool hyphenated)
{
    // The loop does not check the length: the caller must pass exactly 32 characters, or 36 when
    // hyphenated.
    Guid::Bytes bytes{};
    std::size_t at = 0;
    for (int i = 0; i < 16; ++i)
    {
        // Bytes 4, 6, 8 and 10 each open a new group, which puts the hyphens at text positions 8,
        // 13, 18 and 23.
        if (hyphenated && (i == 4 || i == 6 || i == 8 || i == 10))
        {
            if (text[at] != '-')
                return std::nullopt;
            ++at;
        }
        const int high = HexDigit(text[at]);
        const int low = HexDigit(text[at + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
        at += 2;
    }
    return Guid(bytes);
}
} // namespace

Guid Guid::NewGuid()
{
    Bytes bytes{};
    std::size_t filled = 0;
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop goes
    // on from what is already filled. Any other error ends it short.
    while (filled < bytes.size())
    {
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got > 0)
            filled += static_cast<std::size_t>(got);
        else if (got < 0 && errno != EINTR)
            break;
    }
    if (filled < bytes.size())
    {
        // The fallback redraws all sixteen bytes, including those already filled.
        std::random_device device;
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(device());
    }
    // Six bits are fixed and 122 stay random: 0xD9 in byte 6 becomes 0x49, and 0xFF in byte 8
    // becomes 0xBF.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return Guid(bytes);
}

std::optional<Guid> Guid::TryParse(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    // With the outer white space gone, length alone separates the layouts: 32 or 36 characters
    // bare, 34 or 38 with a bracket at each end.
    switch (text.size())
    {
    case 32:
        return ParseDigits(text, false);
    case 36:
        return ParseDigits(text, true);
    case 38:
        if ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')'))
            return ParseDigits(text.substr(1, 36), true);
        return std::nullopt;
    case 34:
        if (text.front() == '{' && text.back() == '}')
            return ParseDigits(text.substr(1, 32), false);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

Guid Guid::Parse(std::string_view text)
{
    if (auto value = TryParse(text))
        return *value;
    throw std::invalid_argument("Unrecognized Guid format.");
}

std::string Guid::ToString(std::string_view format) const
{
    static constexpr char digits[] = "0123456789abcdef";
    const bool hyphens = format.empty() || format == "D" || format == "d" || format == "B" || format == "b" ||
                         format == "P" || format == "p";
    if (!hyphens && format != "N" && format != "n")
        throw std::invalid_argument("Format string can be only \"D\", \"N\", \"B\" or \"P\".");
    std::string out;
    out.reserve(38);
    const char open = (format == "B" || format == "b") ? '{' : (format == "P" || format == "p") ? '(' : 0;
    if (open)
        out.push_back(open);
    for (int i = 0; i < 16; ++i)
    {
        if (hyphens && (i == 4 || i == 6 || i == 8 || i == 10))
            out.push_back('-');
        out.push_back(digits[bytes_[i] >> 4]);
        out.push_back(digits[bytes_[i] & 0x0F]);
    }
    if (open)
        out.push_back(open == '{' ? '}' : ')');
    return out;
}

} // namespace Engine

std::size_t std::hash<Engine::Guid>::operator()(const Engine::Guid& value) const noexcept
{
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::memcpy(&a, value.ToBytes().data(), 8);
    std::memcpy(&b, value.ToBytes().data() + 8, 8);
    // Multiplying one half by an odd constant keeps two equal halves from cancelling to zero in
    // the xor.
    return static_cast<std::size_t>(a ^ (b * 0x9E3779B97F4A7C15ull));
}
