/*
 * Checks Color::FromHtml against a table of texts, and the conversions between float Color and
 * byte Color32 in both directions. Comparing as Color32 keeps the parse cases exact in bytes.
 */
#include "platform/engine/Color.h"

#include <gtest/gtest.h>

#include <optional>

namespace Engine
{
namespace
{

TEST(ColorTest, HtmlTextsParseInEveryFormAndBadOnesDoNot)
{
    struct Case
    {
        const char* text;
        std::optional<Color32> expected;
    };
    // A short form doubles each digit, so F80 gives FF, 88, 00, or 255, 136, 0. Without an alpha
    // part, alpha is 255.
    const Case cases[] = {
        {"#F80", Color32(255, 136, 0)},
        {"#F808", Color32(255, 136, 0, 136)},
        {"#FF8800", Color32(255, 136, 0)},
        {"#ff880080", Color32(255, 136, 0, 128)},
        {"Teal", Color32(0, 128, 128)},
        {"magenta", Color32(255, 0, 255)},
        {"#FF88", Color32(255, 255, 136, 136)},
        {"#12345", std::nullopt},
        {"#GG0000", std::nullopt},
        {"FF0000", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const std::optional<Color> parsed = Color::FromHtml(c.text);
        // Must be an ASSERT, because the check below dereferences expected.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (parsed)
        {
            EXPECT_EQ(Color32(*parsed), *c.expected);
        }
    }
}

TEST(ColorTest, ByteChannelsRoundAndClamp)
{
    // 0.5 * 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(Color32(Color(0.5f, 1.5f, -0.2f, 1.0f)), Color32(128, 255, 0, 255));
    EXPECT_FLOAT_EQ(Color(Color32(51, 0, 0, 255)).r, 0.2f);
}

} // namespace
} // namespace Engine
