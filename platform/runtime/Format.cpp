/*
 * Renders composite format strings. FormatList scans the format once from left to right, copies
 * literal text, and hands each item's specifier to FormatArg::AppendTo, which appends the argument
 * to the same output string. Alignment comes afterwards, as padding around what was just appended.
 * SplitSpecifier, Fixed and Grouped serve the numeric specifiers. Errors leave as
 * std::invalid_argument, and the partly built text is lost with them.
 */
#include "platform/runtime/Format.h"

#include "platform/runtime/Invariant.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace Engine
{

namespace
{
[[noreturn]] void ThrowBadFormat()
{
    throw std::invalid_argument("Input string was not in a correct format.");
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Splits "N2" into its letter and precision; -1 when no precision is given.
void SplitSpecifier(std::string_view specifier, char& letter, int& precision)
{
    // An empty specifier means G, the default text.
    letter = specifier.empty() ? 'G' : specifier.front();
    precision = -1;
    if (specifier.size() > 1)
    {
        const auto digits = specifier.substr(1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), precision);
        // The whole rest must be a number, so "N2x" is refused, and so is a precision above 99.
        if (error != std::errc() || end != digits.data() + digits.size() || precision > 99)
            ThrowBadFormat();
    }
}

// Inserts ',' every three digits of the integer part of a plain decimal text.
std::string Grouped(const std::string& plain)
{
    // The sign is kept out of the loop; otherwise "-123" would have three digits left after the
    // minus and become "-,123".
    std::size_t start = plain[0] == '-' ? 1 : 0;
    std::size_t end = plain.find('.');
    if (end == std::string::npos)
        end = plain.size();
    std::string out(plain, 0, start);
    for (std::size_t i = start; i < end; ++i)
    {
        out.push_back(plain[i]);
        // Counts the integer digits still to come: in 1234567 a comma follows the 1 (six left) and
        // the 4 (three left). Zero left adds none, so 999 stays as it is.
        const std::size_t left = end - i - 1;
        if (left > 0 && left % 3 == 0)
            out.push_back(',');
    }
    out.append(plain, end, std::string::npos);
    return out;
}

std::string Fixed(double value, int decimals)
{
    std::string text = fmt::format("{:.{}f}", value, decimals);
    // A value that rounds to zero shows no sign.
    if (text[0] == '-' && text.find_first_of("123456789") == std::string::npos)
        text.erase(0, 1);
    return text;
}
} // namespace

void FormatArg::AppendTo(std::string& out, std::string_view specifier) const
{
    // Text and bool take no specifier, not even G; one that is present throws.
    if (type_ == Type::Text || type_ == Type::Bool)
    {
        if (!specifier.empty())
            ThrowBadFormat();
        if (type_ == Type::Bool)
            out += signed_ ? "True" : "False";
        else
            out += text_;
        return;
    }
    char letter = 'G';
    int precision = -1;
    SplitSpecifier(specifier, letter, precision);
    const bool integer = type_ == Type::Signed || type_ == Type::Unsigned;
    const bool negative = type_ == Type::Signed && signed_ < 0;
    // The most negative value has no positive counterpart in 64 bits, so 1 is added before the
    // negation and given back unsigned: -42 goes through 41 to 42. For float and double the result
    // is not used.
    const std::uint64_t magnitude = type_ == Type::Unsigned ? unsigned_
                                    : negative              ? static_cast<std::uint64_t>(-(signed_ + 1)) + 1
                                                            : static_cast<std::uint64_t>(signed_);
    // F and N work on a double for each numeric type, so an integer 7 with F3 becomes "7.000".
    const double real =
        integer ? (negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude)) : double_;
    switch (letter)
    {
    case 'G':
    case 'g':
    case 'R':
    case 'r':
        // G accepts no precision, while R ignores one.
        if (precision >= 0 && letter != 'R' && letter != 'r')
            ThrowBadFormat();
        // A float is narrowed back before printing, so 0.1f reads "0.1" and not the longer digits
        // of its double.
        if (type_ == Type::Signed)
            out += std::to_string(signed_);
        else if (type_ == Type::Unsigned)
            out += std::to_string(unsigned_);
        else if (type_ == Type::Float)
            out += Invariant::ToString(static_cast<float>(double_));
        else
            out += Invariant::ToString(double_);
        return;
    case 'D':
    case 'd':
    case 'X':
    case 'x':
    {
        // D and X are for integers only; 1.5 with D throws.
        if (!integer)
            ThrowBadFormat();
        const bool hex = letter == 'X' || letter == 'x';
        std::string digits;
        if (hex)
        {
            // Negative values show their two's complement, as the runtime we follow does.
            const std::uint64_t bits =
                type_ == Type::Unsigned ? unsigned_ : static_cast<std::uint64_t>(signed_);
            digits = letter == 'X' ? fmt::format("{:X}", bits) : fmt::format("{:x}", bits);
        }
        else
            digits = std::to_string(magnitude);
        // The precision is a minimum digit count that leaves out the sign: -42 with D5 is padded
        // to "00042" first and gets its minus afterwards.
        if (precision > 0 && digits.size() < static_cast<std::size_t>(precision))
            digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
        if (negative && !hex)
            out.push_back('-');
        out += digits;
        return;
    }
    case 'F':
    case 'f':
        // F and N show two decimals when no precision is given.
        out += Fixed(real, precision < 0 ? 2 : precision);
        return;
    case 'N':
    case 'n':
        out += Grouped(Fixed(real, precision < 0 ? 2 : precision));
        return;
    default:
        ThrowBadFormat();
    }
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args)
{
    // No reserve: the short texts of labels fit the string itself, and a frame that updates a
    // label allocates nothing.
    std::string out;
    std::size_t i = 0;
    while (i < format.size())
    {
        const char c = format[i];
        if (c == '}')
        {
            // Closing braces of items are consumed further down, so one met here must be half of a
            // pair.
            if (i + 1 < format.size() && format[i + 1] == '}')
            {
                out.push_back('}');
                i += 2;
                continue;
            }
            ThrowBadFormat();
        }
        if (c != '{')
        {
            out.push_back(c);
            ++i;
            continue;
        }
        // Pairs are taken before items: "{{{0}}}" yields a literal brace, then the item {0}, then
        // a literal brace from the last two characters.
        if (i + 1 < format.size() && format[i + 1] == '{')
        {
            out.push_back('{');
            i += 2;
            continue;
        }
        // A format item: {index[,alignment][:specifier]}
        ++i;
        std::size_t index = 0;
        // An index is required and has no sign, so "{}", "{a}" and "{-1}" all stop here.
        if (i >= format.size() || !IsDigit(format[i]))
            ThrowBadFormat();
        while (i < format.size() && IsDigit(format[i]))
        {
            index = index * 10 + static_cast<std::size_t>(format[i] - '0');
            // Checked after each digit, so a long run of digits cannot overflow the index.
            if (index > 1'000'000)
                ThrowBadFormat();
            ++i;
        }
        while (i < format.size() && format[i] == ' ')
            ++i;
        int alignment = 0;
        if (i < format.size() && format[i] == ',')
        {
            ++i;
            while (i < format.size() && format[i] == ' ')
                ++i;
            // A minus asks for left alignment, with the padding after the text; it is kept as a
            // negative alignment.
            const bool left = i < format.size() && format[i] == '-';
            if (left)
                ++i;
            if (i >= format.size() || !IsDigit(format[i]))
                ThrowBadFormat();
            while (i < format.size() && IsDigit(format[i]))
            {
                alignment = alignment * 10 + (format[i] - '0');
                // Keeps the int from overflowing and bounds the padding one item can ask for.
                if (alignment > 100'000)
                    ThrowBadFormat();
                ++i;
            }
            if (left)
                alignment = -alignment;
            while (i < format.size() && format[i] == ' ')
                ++i;
        }
        std::string_view specifier;
        if (i < format.size() && format[i] == ':')
        {
            const std::size_t start = ++i;
            // An opening brace also ends the specifier, and the check below then refuses the item,
            // so a specifier cannot contain braces.
            while (i < format.size() && format[i] != '}' && format[i] != '{')
                ++i;
            specifier = format.substr(start, i - start);
        }
        if (i >= format.size() || format[i] != '}')
            ThrowBadFormat();
        ++i;
        // Tested only once the item has proved well formed, so a malformed item reports the format
        // error first.
        if (index >= args.size())
            throw std::invalid_argument("Index (zero based) must be greater than or equal to zero and less "
                                        "than the size of the argument "
                                        "list.");
        // Marks where this argument starts, so that its length can be measured and spaces put in
        // front of it.
        const std::size_t before = out.size();
        args[index].AppendTo(out, specifier);
        const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        const std::size_t written = out.size() - before;
        // The width is a minimum: longer text is never cut, so "long" with width 2 stays whole.
        if (written < width)
        {
            if (alignment > 0)
                out.insert(before, width - written, ' ');
            else
                out.append(width - written, ' ');
        }
    }
    return out;
}

} // namespace Engine
