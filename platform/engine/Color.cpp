/*
 * Turns colour text into a Color, either by name or from hex digits after "#". Text that fits
 * neither form gives nullopt, never a partly read colour.
 */
#include "platform/engine/Color.h"

#include "platform/runtime/Hex.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace Engine
{
namespace
{

// "green" is the half-bright {0, 128, 0}, unlike Color::green(); full green is "lime" here. The
// array size must match the number of entries, as a larger one would add empty names.
constexpr std::array<std::pair<std::string_view, Color32>, 22> namedColors{{
    {"red", {255, 0, 0}},       {"cyan", {0, 255, 255}},        {"blue", {0, 0, 255}},
    {"darkblue", {0, 0, 160}},  {"lightblue", {173, 216, 230}}, {"purple", {128, 0, 128}},
    {"yellow", {255, 255, 0}},  {"lime", {0, 255, 0}},          {"fuchsia", {255, 0, 255}},
    {"white", {255, 255, 255}}, {"silver", {192, 192, 192}},    {"grey", {128, 128, 128}},
    {"gray", {128, 128, 128}},  {"black", {0, 0, 0}},           {"orange", {255, 165, 0}},
    {"brown", {165, 42, 42}},   {"maroon", {128, 0, 0}},        {"green", {0, 128, 0}},
    {"olive", {128, 128, 0}},   {"navy", {0, 0, 128}},          {"teal", {0, 128, 128}},
    {"magenta", {255, 0, 255}},
}};

} // namespace

std::optional<Color> Color::FromHtml(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    if (text.front() != '#')
    {
        std::string lower;
        for (char c : text)
            lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        for (const auto& [name, value] : namedColors)
            if (name == lower)
                return Color(value);
        return std::nullopt;
    }
    const std::string_view digits = text.substr(1);
    std::array<int, 8> values{};
    // Stops at eight digits to stay inside the array; longer text is then refused by the switch on
    // its length, as is a lone "#".
    for (std::size_t i = 0; i < digits.size() && i < values.size(); ++i)
        if ((values[i] = HexDigit(digits[i])) < 0)
            return std::nullopt;
    // Two digits make one channel: "1F" gives 1 * 16 + 15 = 31.
    const auto pair = [&](std::size_t i)
    { return static_cast<std::uint8_t>(values[i] * 16 + values[i + 1]); };
    // Multiplying by 17 repeats the digit, so "F" gives 255 and "8" gives 136, the same as "88".
    const auto single = [&](std::size_t i) { return static_cast<std::uint8_t>(values[i] * 17); };
    switch (digits.size())
    {
    case 3:
        return Color(Color32(single(0), single(1), single(2)));
    case 4:
        return Color(Color32(single(0), single(1), single(2), single(3)));
    case 6:
        return Color(Color32(pair(0), pair(2), pair(4)));
    case 8:
        return Color(Color32(pair(0), pair(2), pair(4), pair(6)));
    default:
        return std::nullopt;
    }
}

} // namespace Engine
