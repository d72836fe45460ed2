/*
 * Checks Decimal through its public interface: text to units and scale and back, refused text,
 * truncated multiplication, and sums and comparisons across scales. The cases are tables, and each
 * failure in a loop prints the input that caused it.
 */
#include "platform/runtime/Decimal.h"

#include <gtest/gtest.h>

namespace Engine
{
namespace
{

TEST(Decimal, ParsesPricesAndWritesThemBack)
{
    struct Case
    {
        const char* text;
        std::int64_t units;
        int scale;
        const char* written;
    };
    // Trailing zeros count toward the scale and come back in the text, while a plus sign is
    // dropped.
    for (const Case& c : {Case{"4.99", 499, 2, "4.99"}, Case{"0.29", 29, 2, "0.29"}, Case{"1.10", 110, 2, "1.10"},
                          Case{"10", 10, 0, "10"}, Case{"-0.5", -5, 1, "-0.5"}, Case{"+3.000", 3000, 3, "3.000"},
                          Case{"0.000000001", 1, 9, "0.000000001"}})
    {
        const auto value = Decimal::Parse(c.text);
        // An assertion rather than an expectation, because the lines below dereference the value.
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(value->units(), c.units) << c.text;
        EXPECT_EQ(value->scale(), c.scale) << c.text;
        EXPECT_EQ(value->ToString(), c.written) << c.text;
    }
}

TEST(Decimal, RejectsWhatIsNoPlainNumber)
{
    // The last two fail on size, not on form: ten decimals exceed MaxScale, and twenty nines
    // exceed 64 bits.
    for (const char* text : {"", "-", ".", "1.", ".5x", "4,99", "1e3", "1.2.3", " 1", "0.0000000001",
                             "99999999999999999999"})
        EXPECT_FALSE(Decimal::Parse(text)) << text;
}

TEST(Decimal, CentsAreExactWhereFloatsAreNot)
{
    struct Case
    {
        const char* price;
        std::int64_t cents;
    };
    // The cases with three decimals show the cut: 19.999 gives 1999, not 2000, and -2.345 gives
    // -234, not -235.
    for (const Case& c : {Case{"4.99", 499}, Case{"0.29", 29}, Case{"1.10", 110}, Case{"19.999", 1999},
                          Case{"-2.345", -234}, Case{"7", 700}})
        EXPECT_EQ(Decimal::Parse(c.price)->TimesTruncated(100), c.cents) << c.price;
    EXPECT_FALSE(Decimal::FromWhole(INT64_MAX / 10).TimesTruncated(100)) << "an overflow is no amount";
}

TEST(Decimal, AddsAndComparesAcrossScales)
{
    const Decimal a = *Decimal::Parse("1.10"), b = *Decimal::Parse("1.1"), c = *Decimal::Parse("2.005");
    // Equal in value although the scales are 2 and 1.
    EXPECT_EQ(a, b);
    EXPECT_LT(b, c);
    EXPECT_EQ(a.Plus(c)->ToString(), "3.105");
    EXPECT_FALSE(Decimal::FromWhole(INT64_MAX).Plus(Decimal::FromWhole(1)));
    EXPECT_DOUBLE_EQ(Decimal::Parse("4.99")->ToDouble(), 4.99);
}

} // namespace
} // namespace Engine
