/*
 * Checks which texts are read, how versions rank and how they are written, with expected values
 * built by the constructor or from parsed text.
 */
#include "platform/runtime/Version.h"

#include <gtest/gtest.h>

namespace Engine
{
namespace
{

TEST(Version, ReadsTwoToFourNonNegativeParts)
{
    EXPECT_EQ(Version::TryParse("1.2"), Version(1, 2));
    EXPECT_EQ(Version::TryParse("1.2.3"), Version(1, 2, 3));
    EXPECT_EQ(Version::TryParse("1.2.3.4"), Version(1, 2, 3, 4));
    EXPECT_EQ(Version::TryParse(" 10 . 0 "), Version(10, 0));
    // The refused texts include empty parts at the front, middle and end, a fifth part, a sign,
    // stray letters and a number beyond 32 bits.
    for (const char* refused : {"", "1", "1.", ".1", "1..2", "1.2.3.4.5", "1.-2", "1.2a", "v1.2", "1.2.3 beta",
                                "1.99999999999"})
        EXPECT_FALSE(Version::TryParse(refused).has_value()) << refused;
}

TEST(Version, ComparesPartByPartWithAMissingPartLowest)
{
    struct Case
    {
        const char* lower;
        const char* higher;
    };
    // "1.9.5" below "1.10.0" and "2.0" below "10.0" would fail if the parts were compared as text.
    const Case cases[] = {
        {"1.9.5", "1.10.0"}, {"1.2", "1.2.0"}, {"1.2.0", "1.2.0.0"}, {"1.2.9", "1.3"},
        {"0.9.9.9", "1.0"},  {"2.0", "10.0"},  {"1.2.3.4", "1.2.3.5"},
    };
    for (const Case& c : cases)
    {
        EXPECT_LT(*Version::TryParse(c.lower), *Version::TryParse(c.higher)) << c.lower << " < " << c.higher;
        EXPECT_GT(*Version::TryParse(c.higher), *Version::TryParse(c.lower));
    }
    EXPECT_EQ(*Version::TryParse("1.2.0"), *Version::TryParse("1.2.0"));
}

TEST(Version, WritesThePartsItHas)
{
    EXPECT_EQ(Version(1, 2).ToString(), "1.2");
    // A build of 0 is a present part and gets written; only -1 leaves one out.
    EXPECT_EQ(Version(1, 10, 0, 7).ToString(), "1.10.0.7");
}

} // namespace
} // namespace Engine
