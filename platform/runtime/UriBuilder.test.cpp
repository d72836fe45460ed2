/*
 * Checks the joined text and its reading as a Uri over a table of part sets, then two sets that
 * must be refused.
 */
#include "platform/runtime/UriBuilder.h"

#include <gtest/gtest.h>

namespace Engine
{
namespace
{

TEST(UriBuilder, JoinsThePartsAndEscapesOnlyWhatNoUriMayHold)
{
    struct Case
    {
        UriBuilder parts;
        const char* text;
    };
    // In "100% fun" no hex digits follow the "%", so it and the blank become "%25%20"; the two
    // bytes of the UTF-8 letter are encoded one by one.
    const Case cases[] = {
        {{"https", "tarnwick.page.link", "", "link=https://tarnwick.example/?referral=ABC123&apn=com.kestrix"},
         "https://tarnwick.page.link/?link=https://tarnwick.example/?referral=ABC123&apn=com.kestrix"},
        {{"https", "a.example", "share/now", ""}, "https://a.example/share/now"},
        {{"https", "a.example", "/p", "st=Play Tarnwick&sd=100% fun"}, "https://a.example/p?st=Play%20Tarnwick&sd=100%25%20fun"},
        {{"https", "a.example", "/p", "x=%41&y={z}|\"q\""}, "https://a.example/p?x=%41&y=%7Bz%7D%7C%22q%22"},
        {{"https", "a.example", "/p", "t=caf\xC3\xA9"}, "https://a.example/p?t=caf%C3%A9"},
        {{"https", "a.example", "/p", "odd=%4"}, "https://a.example/p?odd=%254"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.parts.ToString(), c.text);
        const auto uri = c.parts.ToUri();
        // Stops the test here, before an empty optional would be dereferenced below.
        ASSERT_TRUE(uri) << c.text;
        EXPECT_EQ(uri->OriginalString(), c.text);
    }
}

TEST(UriBuilder, PartsThatMakeNoAbsoluteUriGiveNone)
{
    // The extra parentheses keep the commas inside the braces from splitting the macro's argument.
    EXPECT_FALSE((UriBuilder{"", "a.example", "/", ""}.ToUri()));
    EXPECT_FALSE((UriBuilder{"https", "", "/", "x=1"}.ToUri()));
}

} // namespace
} // namespace Engine
