/*
 * Checks PendingLinksWith on one mixed list, asked once for "referral" and once for "token".
 */
#include "core/dynamiclinks/StoredLinks.h"

#include <gtest/gtest.h>

namespace Kestrix::DynamicLinks
{
namespace
{

TEST(StoredLinksTest, OnlyNewLinksWithAValueAreDueInTheirOrder)
{
    // Apart from the links that are due, each row fails for one reason: a handled status, a blank
    // value, another parameter or text that does not parse.
    const std::vector<DynamicLinkData> links{
        {"https://t.example/a?referral=ABC123", {}, LinkStatus::New},
        {"https://t.example/b?referral=DEF456", {}, LinkStatus::Processed},
        {"https://t.example/c?referral=%20%20", {}, LinkStatus::New},
        {"https://t.example/d?token=00ff", {}, LinkStatus::New},
        {"not a link", {}, LinkStatus::New},
        {"https://t.example/e?x=1&referral=GHI789", {}, LinkStatus::New},
        {"https://t.example/f?referral=JKL012", {}, LinkStatus::Error},
    };
    const auto referrals = PendingLinksWith(links, "referral");
    ASSERT_EQ(referrals.size(), 2u);
    EXPECT_EQ(referrals[0].index, 0u);
    EXPECT_EQ(referrals[0].value, "ABC123");
    // The index counts places in the whole list, so the second match is 5, not 1.
    EXPECT_EQ(referrals[1].index, 5u);
    EXPECT_EQ(referrals[1].value, "GHI789");
    const auto tokens = PendingLinksWith(links, "token");
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].index, 3u);
}

} // namespace
} // namespace Kestrix::DynamicLinks
