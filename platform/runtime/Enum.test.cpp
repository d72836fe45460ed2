/*
 * Checks the enumeration tables on a signed type with an alias and a gap, a byte-sized type, and
 * an enumeration nested in a class. One test reads names and values from the tables; the other
 * parses text, including numbers that have no name.
 */
#include "platform/runtime/Enum.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Engine
{
namespace
{

enum class Colour
{
    None = -1,
    Red = 0,
    Green = 1,
    Blue = 7,
    Crimson = 0, // an alias: the first name wins
};
// Red stands before Crimson in this list, and lookup by value takes the first match, so the order
// decides which name 0 gets.
KX_ENUM(Colour, "Tests.Colour", None, Red, Green, Blue, Crimson)

enum class Small : std::uint8_t
{
    A,
    B
};
KX_ENUM(Small, "", A, B)

enum class Undescribed
{
    X
};
// Without KX_ENUM there is no KxDescribeEnum to find, so the concept is false and the templates
// refuse the type.
static_assert(!DescribedEnum<Undescribed>);

struct Holder
{
    enum Inner
    {
        First = 10,
        Second = 20
    };
    // The macro makes the function a friend, which argument-dependent lookup finds through the
    // enclosing class.
    KX_NESTED_ENUM(Inner, "Tests.Holder+Inner", First, Second)
};

TEST(Enum, NamesAndValues)
{
    EXPECT_EQ(EnumFullName<Colour>(), "Tests.Colour");
    EXPECT_EQ(EnumFullName<Holder::Inner>(), "Tests.Holder+Inner");
    // The alias has its own entry, so five entries cover four distinct values.
    EXPECT_EQ(EnumValues<Colour>().size(), 5u);
    EXPECT_EQ(EnumName(Colour::Blue), "Blue");
    EXPECT_EQ(EnumName(Colour::Red), "Red");
    EXPECT_EQ(EnumName(Holder::Second), "Second");
    EXPECT_FALSE(EnumName(static_cast<Colour>(3)).has_value());
    EXPECT_EQ(EnumToString(Colour::None), "None");
    EXPECT_EQ(EnumToString(static_cast<Colour>(-5)), "-5");
    // Evaluated by the compiler, which shows that the table and the lookup by name work in
    // constant expressions.
    static_assert(EnumFromName<Colour>("Green") == Colour::Green);
}

TEST(Enum, ParsesNamesAndNumbers)
{
    struct Case
    {
        const char* text;
        bool ignoreCase;
        std::optional<Colour> value;
    };
    // A number needs no name to be accepted, so "3" gives an unnamed value. "99999999999" fits 64
    // bits but not the int beneath Colour, so the range check refuses it.
    const Case cases[] = {
        {"Green", false, Colour::Green},
        {" Blue ", false, Colour::Blue},
        {"Crimson", false, Colour::Red},
        {"blue", false, std::nullopt},
        {"blue", true, Colour::Blue},
        {"7", false, Colour::Blue},
        {"3", false, static_cast<Colour>(3)},
        {"-1", false, Colour::None},
        {"+2", false, static_cast<Colour>(2)},
        {"+-1", false, std::nullopt},
        {"", false, std::nullopt},
        {"Gre en", false, std::nullopt},
        {"1.0", false, std::nullopt},
        {"99999999999", false, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EnumParse<Colour>(c.text, c.ignoreCase), c.value) << c.text;
    // The limits come from the underlying std::uint8_t, not from the named values: 255 is the last
    // number accepted.
    EXPECT_EQ(EnumParse<Small>("255"), static_cast<Small>(255));
    EXPECT_FALSE(EnumParse<Small>("256").has_value());
    EXPECT_FALSE(EnumParse<Small>("-1").has_value());
}

} // namespace
} // namespace Engine
