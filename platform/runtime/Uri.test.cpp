/*
 * Checks Uri by example: a table of accepted texts with their expected parts, a list of texts that
 * must be refused, and one query that exercises splitting, decoding and removal.
 */
#include "platform/runtime/Uri.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Engine
{
namespace
{

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(Uri, ReadsTheParts)
{
    struct Case
    {
        const char* text;
        const char* scheme;
        const char* host;
        const char* path;
        const char* query;
        const char* fragment;
    };
    // The second row shows that the scheme is lower-cased while the host keeps its case and loses
    // user and port. In the fourth there is no "//", so the host is empty and the path has no
    // slash.
    const Case cases[] = {
        {"https://tarnwick.example/app/open?campaign_id=7&set_id=9#top", "https", "tarnwick.example",
         "/app/open", "?campaign_id=7&set_id=9", "#top"},
        {"HTTP://user@Example.com:8080", "http", "Example.com", "/", "", ""},
        {"fb1234://authorize?x=1", "fb1234", "authorize", "/", "?x=1", ""},
        {"tarnwick:survey?token=abc", "tarnwick", "", "survey", "?token=abc", ""},
        {"file:///data/a.json", "file", "", "/data/a.json", "", ""},
    };
    for (const Case& c : cases)
    {
        const auto uri = Uri::TryCreate(c.text);
        // ASSERT ends the test here, before an empty optional would be dereferenced below.
        ASSERT_TRUE(uri) << c.text;
        EXPECT_EQ(uri->Scheme(), c.scheme) << c.text;
        EXPECT_EQ(uri->Host(), c.host) << c.text;
        EXPECT_EQ(uri->AbsolutePath(), c.path) << c.text;
        EXPECT_EQ(uri->Query(), c.query) << c.text;
        EXPECT_EQ(uri->Fragment(), c.fragment) << c.text;
        EXPECT_EQ(uri->OriginalString(), c.text);
    }
}

TEST(Uri, RefusesWhatIsNotAnAbsoluteUri)
{
    // Among the reasons for refusal are a scheme that starts with a digit, a port with a letter in
    // it and a scheme with nothing after it.
    for (const char* text : {"", "example.com/path", "/relative", ":nothing", "1http://a", "http://",
                             "https:///x", "http://a b/", "http://host:80x/", "tarnwick:", "line\nbreak:x"})
        EXPECT_FALSE(Uri::TryCreate(text)) << text;
}

TEST(Uri, QueryParametersAreDecodedAndOneCanBeLeftOut)
{
    const auto uri =
        Uri::TryCreate("https://a.example/p?campaign_id=C%201&token=s3cr%65t&set_id=a+b&&flag&token=2");
    ASSERT_TRUE(uri);
    // The empty piece between the two "&" signs is dropped, flag gets an empty value, and both
    // token entries stay in order.
    EXPECT_EQ(
        uri->QueryParameters(),
        (Pairs{
            {"campaign_id", "C 1"}, {"token", "s3cret"}, {"set_id", "a b"}, {"flag", ""}, {"token", "2"}}));
    EXPECT_EQ(uri->QueryParameter("set_id"), "a b");
    EXPECT_EQ(uri->QueryParameter("missing"), "");
    // Both token pieces go, and the others keep their escapes and "+" as written.
    EXPECT_EQ(uri->QueryWithout("token"), "?campaign_id=C%201&set_id=a+b&flag");
    EXPECT_EQ(Uri::TryCreate("https://a.example/?tok%65n=x")->QueryWithout("token"), "");
    // %25 becomes "%", while %zz has no hex digits and %4 is too short, so both stay.
    EXPECT_EQ(Uri::PercentDecode("100%25 %zz%4", false), "100% %zz%4");
}

} // namespace
} // namespace Engine
