/*
 * Converts numbers to and from text without consulting the locale. Integer parsing separates bad
 * text from overflow, which the Try functions merge into an empty result and the Parse functions
 * turn into different exceptions. Floating-point parsing checks the grammar itself while building
 * a cleaned copy, then lets from_chars do the rounding. Printing goes the other way in two steps:
 * Shortest extracts the digits and a decimal scale, and AppendGeneral lays them out in fixed or
 * scientific notation.
 */
#include "platform/runtime/Invariant.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace Engine::Invariant
{

namespace
{
bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Folds only the first argument, and only ASCII letters, so b must already be lower case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i])
            return false;
    }
    return true;
}

enum class IntResult
{
    Ok,
    BadText,
    Overflow,
};

// Writes value only on success. The text must be used up to its end, so "1.0" and "4 2" are bad
// text even though they start with a valid number.
template <class T>
IntResult ParseInteger(std::string_view text, T& value)
{
    text = Trim(text);
    // from_chars accepts a leading minus but not a plus, so the plus is removed here. A second
    // sign after it, as in "+-1", must be refused explicitly because from_chars would read the
    // rest as -1.
    if (!text.empty() && text.front() == '+')
    {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return IntResult::BadText;
    }
    if (text.empty() || text.front() == '+')
        return IntResult::BadText;
    // Requiring a digit right after the optional minus refuses a lone "-" before from_chars sees
    // it.
    const std::size_t firstDigit = text.front() == '-' ? 1 : 0;
    if (firstDigit >= text.size() || !IsDigit(text[firstDigit]))
        return IntResult::BadText;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range)
    {
        // Only an overflow if the rest is digits too; otherwise the text is simply bad.
        for (std::size_t i = firstDigit; i < text.size(); ++i)
            if (!IsDigit(text[i]))
                return IntResult::BadText;
        return IntResult::Overflow;
    }
    if (error != std::errc() || end != text.data() + text.size())
        return IntResult::BadText;
    return IntResult::Ok;
}

// Negation flips the sign bit of a floating-point zero too, so "-0.0" and a negative underflow
// both give -0.
template <class T>
T Signed(bool negative, T value)
{
    return negative ? -value : value;
}

// Splits off the sign, tries the special names, then scans integer digits, fraction and exponent
// in that order. Whatever the scan leaves unread makes the text bad. The sign is put back at the
// end, except on NaN, where it is dropped.
template <class T>
std::optional<T> ParseFloating(std::string_view text)
{
    text = Trim(text);
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-'))
    {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (EqualsIgnoreCase(body, "infinity") || body == "\xE2\x88\x9E") // the infinity sign
        return Signed(negative, std::numeric_limits<T>::infinity());
    if (EqualsIgnoreCase(body, "nan"))
        return std::numeric_limits<T>::quiet_NaN();

    // Copy the number without sign and group separators, checking the grammar on the way.
    std::string clean;
    clean.reserve(body.size());
    std::size_t i = 0;
    int integerDigits = 0;
    int fractionDigits = 0;
    // A comma is skipped anywhere after the first integer digit, with no check of group size:
    // "1,2,3" reads as 123, while ",1" stops the scan at once and is refused.
    for (; i < body.size() && (IsDigit(body[i]) || (body[i] == ',' && integerDigits > 0)); ++i)
        if (body[i] != ',')
        {
            clean.push_back(body[i]);
            ++integerDigits;
        }
    if (i < body.size() && body[i] == '.')
    {
        clean.push_back('.');
        for (++i; i < body.size() && IsDigit(body[i]); ++i, ++fractionDigits)
            clean.push_back(body[i]);
    }
    // One digit on either side of the point is enough, so ".5" and "5." pass but "." and "e5" do
    // not.
    if (integerDigits + fractionDigits == 0)
        return std::nullopt;
    std::int64_t exponent = 0;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E'))
    {
        std::size_t j = i + 1;
        const bool negativeExponent = j < body.size() && body[j] == '-';
        if (j < body.size() && (body[j] == '+' || body[j] == '-'))
            ++j;
        // Without a digit after the e, i stays on the e and the end check below refuses texts such
        // as "1e" and "1e+".
        if (j < body.size() && IsDigit(body[j]))
        {
            clean.push_back('e');
            if (negativeExponent)
                clean.push_back('-');
            for (; j < body.size() && IsDigit(body[j]); ++j)
            {
                clean.push_back(body[j]);
                // The cap keeps the running exponent below ten billion, so a very long exponent
                // cannot overflow the integer. The copied text still holds all its digits.
                if (exponent < 1'000'000'000)
                    exponent = exponent * 10 + (body[j] - '0');
            }
            if (negativeExponent)
                exponent = -exponent;
            i = j;
        }
    }
    if (i != body.size())
        return std::nullopt;

    T value{};
    const auto [end, error] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    // from_chars reports overflow and underflow with the same error and leaves value untouched, so
    // the two are told apart here.
    if (error == std::errc::result_out_of_range)
    {
        // Too large or too small: the position of the first significant digit tells which.
        std::int64_t position = integerDigits; // decimal exponent of the digit after the point, plus one
        for (char c : clean)
        {
            if (c == 'e')
                return Signed(negative, T(0)); // all digits zero cannot be out of range, but be safe
            if (c == '.')
                continue;
            // Ends as the decimal exponent of the first nonzero digit, before the written exponent
            // is added. For "1e400" it is 0, and 0 + 400 gives infinity; for "0.001e-400" it is
            // -3, and -403 gives zero.
            --position;
            if (c != '0')
                break;
        }
        return Signed(negative, position + exponent >= 0 ? std::numeric_limits<T>::infinity() : T(0));
    }
    if (error != std::errc() || end != clean.data() + clean.size())
        return std::nullopt;
    return Signed(negative, value);
}

template <class T>
ShortestDigits ShortestOf(T value)
{
    ShortestDigits number;
    // signbit sees the sign of -0.0, which a comparison with zero would miss.
    number.negative = std::signbit(value);
    // Zero, infinities and NaN return with count 0 and no digits. Callers must handle the
    // non-finite ones first, since the layout would print them as zero.
    if (value == 0 || !std::isfinite(value))
        return number;
    char buffer[64];
    // Without a precision, to_chars writes the fewest digits that read back to the same value: at
    // most 9 for float and 17 for double, which fit the digit array.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    // Form: [-]d[.ddd]e(+|-)dd
    const char* p = buffer;
    if (*p == '-')
        ++p;
    const char* e = static_cast<const char*>(std::memchr(p, 'e', static_cast<std::size_t>(result.ptr - p)));
    for (const char* q = p; q < e; ++q)
        if (*q != '.')
            number.digits[number.count++] = *q;
    // Trailing zeros add nothing to 0.digits, and a larger count would widen the fixed-notation
    // limit in AppendGeneral.
    while (number.count > 1 && number.digits[number.count - 1] == '0')
        --number.count;
    int exponent = 0;
    // from_chars does not take a plus sign, so it is stepped over, while a minus is left for it to
    // read.
    std::from_chars(e[1] == '+' ? e + 2 : e + 1, result.ptr, exponent);
    // Scientific form has one digit before the point and 0.digits has none, hence the one: 12.5 is
    // 1.25e+01, giving digits 125 and scale 2.
    number.scale = exponent + 1;
    return number;
}

template <class T>
std::string FloatingText(T value, int maxIntegerDigits)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    std::string out;
    AppendGeneral(out, Shortest(value), maxIntegerDigits);
    return out;
}

// Floating-point text has a single failure, bad text, because out-of-range numbers come back as
// infinity or zero.
template <class T>
T ParseOrThrow(std::string_view text, std::optional<T> (*parse)(std::string_view))
{
    if (auto value = parse(text))
        return *value;
    throw std::invalid_argument("Input string was not in a correct format.");
}

template <class T>
T ParseIntegerOrThrow(std::string_view text)
{
    T value{};
    switch (ParseInteger(text, value))
    {
    case IntResult::Ok:
        return value;
    case IntResult::Overflow:
        throw std::out_of_range("Value was either too large or too small.");
    default:
        throw std::invalid_argument("Input string was not in a correct format.");
    }
}
} // namespace

std::optional<std::int32_t> TryParseInt32(std::string_view text)
{
    std::int32_t value = 0;
    // Overflow and bad text both end up as an empty result here; ParseInt32 keeps them apart.
    return ParseInteger(text, value) == IntResult::Ok ? std::optional(value) : std::nullopt;
}

std::optional<std::int64_t> TryParseInt64(std::string_view text)
{
    std::int64_t value = 0;
    return ParseInteger(text, value) == IntResult::Ok ? std::optional(value) : std::nullopt;
}

std::optional<float> TryParseFloat(std::string_view text)
{
    return ParseFloating<float>(text);
}
std::optional<double> TryParseDouble(std::string_view text)
{
    return ParseFloating<double>(text);
}

std::int32_t ParseInt32(std::string_view text)
{
    return ParseIntegerOrThrow<std::int32_t>(text);
}
std::int64_t ParseInt64(std::string_view text)
{
    return ParseIntegerOrThrow<std::int64_t>(text);
}
float ParseFloat(std::string_view text)
{
    return ParseOrThrow<float>(text, &TryParseFloat);
}
double ParseDouble(std::string_view text)
{
    return ParseOrThrow<double>(text, &TryParseDouble);
}

std::string ToString(std::int32_t value)
{
    return std::to_string(value);
}
std::string ToString(std::int64_t value)
{
    return std::to_string(value);
}
std::string ToString(std::uint64_t value)
{
    return std::to_string(value);
}
std::string ToString(bool value)
{
    return value ? "True" : "False";
}
std::string ToString(float value)
{
    return FloatingText(value, 9);
}
std::string ToString(double value)
{
    return FloatingText(value, 15);
}

ShortestDigits Shortest(float value)
{
    return ShortestOf(value);
}
ShortestDigits Shortest(double value)
{
    return ShortestOf(value);
}

// Works on digits and scale alone, appending without clearing out. A count of 0 prints as "0", or
// "-0" when negative.
void AppendGeneral(std::string& out, const ShortestDigits& number, int maxIntegerDigits)
{
    if (number.negative)
        out.push_back('-');
    // A number with more significant digits than the limit may still stay fixed: 9007199254740992
    // has 16 digits and scale 16, so it passes the double limit of 15.
    const int maxDigits = number.count > maxIntegerDigits ? number.count : maxIntegerDigits;
    int position = number.scale;
    bool scientific = false;
    // A scale of -3 is 0.0001, the smallest power of ten kept in fixed notation; 0.00001 has scale
    // -4 and becomes "1E-05".
    if (number.count > 0 && (position > maxDigits || position < -3))
    {
        position = 1;
        scientific = true;
    }
    int next = 0;
    if (position > 0)
    {
        // Once the digits run out, zeros fill the places up to the point: digits 1 with scale 9
        // print as 100000000.
        for (; position > 0; --position)
            out.push_back(next < number.count ? number.digits[next++] : '0');
    }
    else
        out.push_back('0');
    if (next < number.count)
    {
        out.push_back('.');
        // position is zero or negative here, and each step below zero is one zero after the point.
        // Scale -3 gives "0.000" before the digits.
        for (; position < 0; ++position)
            out.push_back('0');
        out.append(number.digits + next, static_cast<std::size_t>(number.count - next));
    }
    if (scientific)
    {
        // One digit was written before the point, so the exponent shown is one less than the
        // scale.
        const int exponent = number.scale - 1;
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10)
            out.push_back('0');
        out += std::to_string(magnitude);
    }
}

} // namespace Engine::Invariant
