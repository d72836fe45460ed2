/*
 * Writes an amount in the style of a sample price. It cuts the sample into the text before the
 * first digit, the number, and the text after the last digit, reads the decimal and group marks
 * from the number, and puts the new digits between the two outer texts.
 */
#include "board/worlds/PriceText.h"

#include <cmath>
#include <cstdio>

namespace Zoravel::Views
{

namespace
{

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::string FormatLikePrice(double amount, std::string_view sample)
{
    const std::size_t first = sample.find_first_of("0123456789");
    if (first == std::string_view::npos)
    {
        char plain[64];
        std::snprintf(plain, sizeof plain, "%.2f", amount);
        return plain;
    }
    const std::size_t last = sample.find_last_of("0123456789");
    const std::string_view number = sample.substr(first, last - first + 1);

    // The decimal mark is the last mark followed by other than three digits; three digits after
    // the only mark are a group ("1,000").
    int decimals = 0;
    char decimalMark = '.';
    std::size_t integerEnd = number.size();
    const std::size_t mark = number.find_last_of(".,");
    if (mark != std::string_view::npos)
    {
        // At least 1, because the number ends in a digit.
        const std::size_t after = number.size() - mark - 1;
        // True when the first mark in the number differs from the last: in "1.234,567" the comma
        // is then a decimal mark despite its three digits, while "1.234.567" has groups alone.
        const bool otherMarkBefore = number.substr(0, mark).find_first_not_of("0123456789") != std::string_view::npos &&
                                     number[number.substr(0, mark).find_first_not_of("0123456789")] != number[mark];
        if (after != 3 || otherMarkBefore)
        {
            decimals = static_cast<int>(after);
            decimalMark = number[mark];
            integerEnd = mark;
        }
    }
    std::string group;
    for (std::size_t i = 0; i < integerEnd; ++i)
        if (!IsDigit(number[i]))
        {
            // A group mark may be a multi-byte space: take the whole run of non-digits.
            std::size_t end = i;
            while (end < integerEnd && !IsDigit(number[end]))
                ++end;
            group = std::string(number.substr(i, end - i));
            break;
        }

    const double scale = std::pow(10.0, decimals);
    // Rounded before it is split, so a carry reaches the whole part: 1.999 with two decimals
    // becomes 200, which gives 2 and 00.
    const long long scaled = std::llround(std::fabs(amount) * scale);
    const long long whole = scaled / static_cast<long long>(scale);
    const long long fraction = scaled % static_cast<long long>(scale);
    std::string digits = std::to_string(whole);
    std::string integer;
    for (std::size_t i = 0; i < digits.size(); ++i)
    {
        // Counts from the right: for 1234567 the mark goes in before the digits at 1 and 4, giving
        // 1,234,567. A sample without a group mark gets none.
        if (i > 0 && !group.empty() && (digits.size() - i) % 3 == 0)
            integer += group;
        integer += digits[i];
    }
    std::string text(sample.substr(0, first));
    // The sign follows the leading text, as in "$-3.98".
    if (amount < 0)
        text += '-';
    text += integer;
    if (decimals > 0)
    {
        std::string tail = std::to_string(fraction);
        text += decimalMark;
        // Pads with leading zeros: a fraction of 5 with two decimals must read "05". It never has
        // more digits than decimals, being a remainder of the scale.
        text += std::string(static_cast<std::size_t>(decimals) - tail.size(), '0') + tail;
    }
    text += sample.substr(last + 1);
    return text;
}

} // namespace Zoravel::Views
