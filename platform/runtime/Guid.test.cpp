/*
 * Checks that the accepted spellings of an identifier parse to one value, that near misses are
 * refused, and that printing, ordering and random creation keep their rules. Most cases go through
 * Parse first, so a parsing failure shows up in the other tests as well.
 */
#include "platform/runtime/Guid.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <unordered_set>

namespace Engine
{
namespace
{

constexpr const char* Sample = "0f8fad5b-d9cb-469f-a165-70867728950e";

TEST(Guid, ParsesEveryAcceptedForm)
{
    const Guid expected = Guid::Parse(Sample);
    const char* accepted[] = {
        "0f8fad5bd9cb469fa16570867728950e",       "0F8FAD5B-D9CB-469F-A165-70867728950E",
        "{0f8fad5b-d9cb-469f-a165-70867728950e}", "(0f8fad5b-d9cb-469f-a165-70867728950e)",
        "{0f8fad5bd9cb469fa16570867728950e}",     "  0f8fad5b-d9cb-469f-a165-70867728950e\n",
    };
    // An empty optional compares unequal to a value, so a refused text fails here without being
    // dereferenced.
    for (const char* text : accepted)
        EXPECT_EQ(Guid::TryParse(text), expected) << text;
}

TEST(Guid, RefusesMalformedText)
{
    // The short and long texts fail on length, the mismatched brackets on the pair check, and the
    // others inside the digit reader.
    const char* refused[] = {
        "",
        "0f8fad5b-d9cb-469f-a165-70867728950",   // short
        "0f8fad5b-d9cb-469f-a165-70867728950e0", // long
        "0f8fad5bd-9cb-469f-a165-70867728950e",  // hyphen moved
        "0f8fad5b-d9cb-469f-a165-70867728950g",  // not hex
        "{0f8fad5b-d9cb-469f-a165-70867728950e)",
        "0f8fad5b d9cb 469f a165 70867728950e",
    };
    for (const char* text : refused)
        EXPECT_FALSE(Guid::TryParse(text).has_value()) << text;
    EXPECT_THROW(Guid::Parse("nope"), std::invalid_argument);
}

TEST(Guid, Text)
{
    const Guid value = Guid::Parse("0F8FAD5B-D9CB-469F-A165-70867728950E");
    EXPECT_EQ(value.ToString(), Sample);
    EXPECT_EQ(value.ToString("N"), "0f8fad5bd9cb469fa16570867728950e");
    EXPECT_EQ(value.ToString("B"), "{0f8fad5b-d9cb-469f-a165-70867728950e}");
    EXPECT_EQ(Guid::Empty().ToString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_THROW(value.ToString("Q"), std::invalid_argument);
}

TEST(Guid, NewGuidsAreRandomVersionFour)
{
    std::unordered_set<Guid> seen;
    for (int i = 0; i < 1000; ++i)
    {
        const Guid value = Guid::NewGuid();
        const std::string text = value.ToString();
        // Byte 6 prints at position 14, after twelve digits and two hyphens, and byte 8 at
        // position 19. The variant bits leave 8, 9, a or b there.
        EXPECT_EQ(text[14], '4');
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos);
        // insert reports false for a value already in the set, so a repeated identifier fails the
        // test.
        EXPECT_TRUE(seen.insert(value).second);
    }
    EXPECT_FALSE(Guid::NewGuid().IsEmpty());
    EXPECT_TRUE(Guid::Empty().IsEmpty());
}

TEST(Guid, OrdersByTheGroupsUnsigned)
{
    // A signed comparison would put the ff bytes below zero and reverse this order.
    EXPECT_LT(Guid::Parse("00000001-0000-0000-0000-000000000000"),
              Guid::Parse("ffffffff-0000-0000-0000-000000000000"));
    // Byte 7 decides before byte 15 is looked at, however large the latter is.
    EXPECT_LT(Guid::Parse("00000000-0000-0000-0000-0000000000ff"),
              Guid::Parse("00000000-0000-0001-0000-000000000000"));
    EXPECT_EQ(Guid::Parse(Sample), Guid::Parse(Sample));
}

} // namespace
} // namespace Engine
