/*
 * Runs LinkForLog over a table of links and the text expected for each, naming the link when a row
 * fails.
 */
#include "core/dynamiclinks/LinkForLog.h"

#include <gtest/gtest.h>

namespace Kestrix::DynamicLinks
{
namespace
{

TEST(LinkForLog, TokensShowOnlyTheirLengthAndTheRestStays)
{
    // The third row holds the edge cases: an encoded name is matched but printed as received,
    // "tokens" is not a match, and an empty value shows as 0 characters.
    const std::pair<const char*, const char*> cases[] = {
        {"https://tarnwick.page.link/?token=f58f9d0a", "https://tarnwick.page.link/?token=<8 characters>"},
        {"https://a.example/r?referral=ABC123&token=00FF&x=1#top",
         "https://a.example/r?referral=ABC123&token=<4 characters>&x=1#top"},
        {"https://a.example/r?to%6Ben=ab&tokens=1&token=", "https://a.example/r?to%6Ben=<2 characters>&tokens=1&token=<0 characters>"},
        {"https://a.example/r?referral=ABC123", "https://a.example/r?referral=ABC123"},
        {"https://a.example/r", "https://a.example/r"},
        {"https://a.example/r?", "https://a.example/r?"},
    };
    for (const auto& [link, shown] : cases)
        EXPECT_EQ(LinkForLog(link), shown) << link;
}

} // namespace
} // namespace Kestrix::DynamicLinks
