/*
 * Runs tables of texts through both forms of each reading: where a value is expected the two must
 * agree, and where none is expected the Try form answers nothing and the other throws.
 */
#include "platform/services/remoteconfig/RemoteConfigValue.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace Services
{
namespace
{

TEST(RemoteConfigValue, ReadsBooleanWordsInAnyCaseAndRefusesOthers)
{
    struct Case
    {
        const char* text;
        std::optional<bool> expected;
    };
    // The refused texts are near misses: a number other than 0 and 1, a leading blank, and an
    // accepted word with one more letter.
    const Case cases[] = {
        {"1", true},
        {"true", true},
        {"TRUE", true},
        {"t", true},
        {"Yes", true},
        {"y", true},
        {"ON", true},
        {"0", false},
        {"false", false},
        {"False", false},
        {"f", false},
        {"no", false},
        {"N", false},
        {"off", false},
        {"", false},
        {"2", std::nullopt},
        {" true", std::nullopt},
        {"enabled", std::nullopt},
        {"yess", std::nullopt},
    };
    for (const Case& c : cases)
    {
        const RemoteConfigValue value(c.text, ValueSource::Remote);
        EXPECT_EQ(value.TryBooleanValue(), c.expected) << '"' << c.text << '"';
        // This asks whether a value is expected, not whether it is true, so a case expecting false
        // also takes the first branch.
        if (c.expected)
            EXPECT_EQ(value.BooleanValue(), *c.expected) << '"' << c.text << '"';
        else
            EXPECT_THROW(value.BooleanValue(), std::invalid_argument) << '"' << c.text << '"';
    }
}

TEST(RemoteConfigValue, ReadsSignedWholeNumbersWithBlanksAndRefusesOthers)
{
    struct Case
    {
        const char* text;
        std::optional<std::int64_t> expected;
    };
    // 9223372036854775807 is the largest value that fits, and one more is refused instead of
    // wrapping round. Unlike the boolean words, numbers may have blanks around them, and empty
    // text, which reads as false there, is no number here.
    const Case cases[] = {
        {"42", 42},
        {" -7 ", -7},
        {"+3", 3},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt},
        {"1.5", std::nullopt},
        {"1,000", std::nullopt},
        {"", std::nullopt},
        {"ten", std::nullopt},
    };
    for (const Case& c : cases)
    {
        const RemoteConfigValue value(c.text, ValueSource::Remote);
        EXPECT_EQ(value.TryLongValue(), c.expected) << '"' << c.text << '"';
        if (c.expected)
            EXPECT_EQ(value.LongValue(), *c.expected) << '"' << c.text << '"';
        else
            EXPECT_THROW(value.LongValue(), std::invalid_argument) << '"' << c.text << '"';
    }
}

} // namespace
} // namespace Services
