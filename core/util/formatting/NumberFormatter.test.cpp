/*
 * Checks amount and duration texts against tables of inputs and exact expected strings. The fake
 * text provider is either filled by Units or left empty, which shows the formatter with and
 * without translations. Every amount row goes through both ToKmb overloads, so the number, the
 * unit and the joined text are checked from one input. Every span in the table likewise goes
 * through all three duration styles.
 */
#include "core/util/formatting/NumberFormatter.h"

#include "core/util/localization/FakeTextProvider.test.h"
#include "platform/runtime/TimeSpan.h"

#include <gtest/gtest.h>

#include <string>

namespace Kestrix::Util::Tests
{
namespace
{

using Engine::TimeSpan;
using Localization::Tests::FakeTextProvider;

// The keys have to match the tokens in the formatter's unit table exactly; a token missing here
// would read as its own name between dollar signs.
FakeTextProvider Units()
{
    return FakeTextProvider({
        {"THOUSAND_LONG", "thousand"},
        {"THOUSAND_SHORT", "K"},
        {"MILLION_LONG", "million"},
        {"MILLION_SHORT", "M"},
        {"BILLION_LONG", "billion"},
        {"BILLION_SHORT", "B"},
        {"TRILLION_LONG", "trillion"},
        {"TRILLION_SHORT", "T"},
        {"QUADRILLION_LONG", "quadrillion"},
        {"QUADRILLION_SHORT", "Q"},
    });
}

TEST(NumberFormatter, AbbreviatesAmounts)
{
    // The formatter keeps a reference to the provider, so the provider is a named local declared
    // before it.
    const FakeTextProvider texts = Units();
    const NumberFormatter formatter(texts);
    // `number` and `magnitude` are the two results of the overload that reports the long text;
    // `abbreviated` is the same number followed by the short text.
    struct Case
    {
        double num;
        bool decimals;
        bool detailed;
        const char* number;
        const char* magnitude;
        const char* abbreviated;
    };
    // The rows sit on both sides of the unit limits. 12,345,678,901,234 / 1e12 is 12.3456..., so
    // two decimals give 12.35. Above the largest unit the number simply grows: 2.5e18 / 1e15 =
    // 2500.
    const Case cases[] = {
        {0, false, false, "0", "", "0"},
        {5, true, true, "5.00", "", "5.00"},
        {5, true, false, "5.0", "", "5.0"},
        {999, true, true, "999.00", "", "999.00"},
        {998.5, false, false, "999", "", "999"},
        {1000, true, true, "1.00", "thousand", "1.00K"},
        {1500, true, true, "1.50", "thousand", "1.50K"},
        {999'999, false, false, "1000", "thousand", "1000K"}, // stays in its row and rounds up
        {-1500, true, false, "-1.5", "thousand", "-1.5K"},
        {-999, false, false, "-999", "", "-999"},
        {1'250'000, true, false, "1.3", "million", "1.3M"}, // half away from zero, not to even
        {1'350'000, true, false, "1.4", "million", "1.4M"},
        {2'500'000, false, false, "3", "million", "3M"},
        {-2'500'000, false, false, "-3", "million", "-3M"},
        {1e9, true, true, "1.00", "billion", "1.00B"},
        {12'345'678'901'234, true, true, "12.35", "trillion", "12.35T"},
        {1e15, true, true, "1.00", "quadrillion", "1.00Q"},
        {2.5e18, false, false, "2500", "quadrillion", "2500Q"},
        {1.0 / 3.0, true, true, "0.33", "", "0.33"},
        {7, false, true, "7", "", "7"}, // detail without decimals writes none
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.abbreviated);
        EXPECT_EQ(formatter.ToKmb(c.num, c.decimals, c.detailed), c.abbreviated);
        // Starts with some text, so the rows without a unit fail if the call leaves the caller's
        // string as it was.
        std::string magnitude = "stale";
        EXPECT_EQ(formatter.ToKmb(c.num, magnitude, c.decimals, c.detailed), c.number);
        EXPECT_EQ(magnitude, c.magnitude);
    }
}

TEST(NumberFormatter, MissingUnitTokensStillPickTheirUnit)
{
    const FakeTextProvider texts; // an empty table: every unit reads "$...$"
    const NumberFormatter formatter(texts);
    // The long token's fallback text still differs from unit to unit, so the lookup lands on the
    // thousands row and appends the fallback of that row's short token.
    EXPECT_EQ(formatter.ToKmb(1500, true, true), "1.50$THOUSAND_SHORT$");
    EXPECT_EQ(formatter.ToKmb(3e12, false, false), "3$TRILLION_SHORT$");
    std::string magnitude;
    EXPECT_EQ(formatter.ToKmb(2e6, magnitude, false, false), "2");
    EXPECT_EQ(magnitude, "$MILLION_LONG$");
}

TEST(NumberFormatter, GroupsWholeNumbers)
{
    const FakeTextProvider texts;
    const NumberFormatter formatter(texts);
    struct Case
    {
        double num;
        const char* expected;
    };
    // 2.5 and 3.5 together tell the rounding rule apart: half away from zero gives 3 and 4, while
    // half to even would give 2 and 4. The -0.4 row demands a plain "0" with no minus sign left
    // over from the input.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1500, "1,500"},
        {1234567, "1,234,567"},
        {2.5, "3"},
        {3.5, "4"},
        {-2.5, "-3"},
        {-1500.4, "-1,500"},
        {0.4, "0"},
        {-0.4, "0"},
        {1e15, "1,000,000,000,000,000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatter.DecimalFormat(c.num), c.expected) << c.num;
}

TEST(NumberFormatter, FormatsDurationsInThreeStyles)
{
    const FakeTextProvider texts;
    const NumberFormatter formatter(texts);
    struct Case
    {
        TimeSpan span;
        const char* duration;
        const char* withSeconds;
        const char* shortForm;
    };
    // Three arguments are hours, minutes and seconds; four put days in front, so TimeSpan(0, 2, 5,
    // 9) is 2 hours, 5 minutes and 9 seconds. The 400-day row shows that days are not gathered
    // into a larger unit, and zero parts are still written.
    const Case cases[] = {
        {TimeSpan(1, 3, 20, 0), "1D 3H", "1d 3h 20m 0s", "1d 3h 20m"},
        {TimeSpan(0, 0, 59), "0M 59S", "0m 59s", "0m 59s"},
        {TimeSpan(0, 2, 5, 9), "2H 5M", "2h 5m 9s", "2h 5m 9s"},
        {TimeSpan(0, 59, 59), "59M 59S", "59m 59s", "59m 59s"},
        {TimeSpan(400, 0, 0, 1), "400D 0H", "400d 0h 0m 1s", "400d 0h 0m"},
        {TimeSpan::Zero(), "0M 0S", "0m 0s", "0m 0s"},
        {TimeSpan::FromMilliseconds(1999), "0M 1S", "0m 1s", "0m 1s"}, // parts are truncated
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.duration);
        EXPECT_EQ(formatter.FormatDuration(c.span), c.duration);
        EXPECT_EQ(formatter.FormatDurationWithSeconds(c.span), c.withSeconds);
        EXPECT_EQ(formatter.FormatDurationShort(c.span), c.shortForm);
    }
    // Stands apart from the table because the infinity sign belongs to FormatDuration alone; the
    // other two styles have no such case.
    EXPECT_EQ(formatter.FormatDuration(TimeSpan::MaxValue()), "∞");
}

} // namespace
} // namespace Kestrix::Util::Tests
