/*
 * A single table of URLs checks both outcomes of CacheFileName, the readable name and the digest,
 * with the failing URL printed.
 */
#include "core/storage/CacheFileName.h"

#include "platform/runtime/Sha256.h"

#include <gtest/gtest.h>

namespace Kestrix::Storage
{
namespace
{

TEST(CacheFileNameTest, APlainLastSegmentNamesTheFileElseTheUrlsDigestDoes)
{
    // One byte over the limit of 100; the row with 100 letters sits exactly on it.
    const std::string longName(101, 'a');
    struct Case
    {
        std::string url;
        std::string name; // empty: the digest
    };
    // The escaped rows fail on what they decode to: "..%2f..%2fsettings.json" becomes
    // "../../settings.json", which begins with a dot and holds slashes. The URLs without a last
    // segment give an empty name.
    const std::vector<Case> cases = {
        {"gs://tarnwick/feed/en/banner.png", "banner.png"},
        {"gs://other/images/banner.png", "banner.png"}, // shares the file with the first
        {"gs://tarnwick/feed/en/new-banner_2.jpg?alt=media", "new-banner_2.jpg"},
        {"gs://tarnwick/feed/" + std::string(100, 'b'), std::string(100, 'b')},
        {"gs://tarnwick/feed/" + longName, ""},
        {"gs://tarnwick/feed/..", ""},
        {"gs://tarnwick/feed/%2e%2e", ""},
        {"gs://tarnwick/feed/.hidden", ""},
        {"gs://tarnwick/feed/..%2f..%2fsettings.json", ""},
        {"gs://tarnwick/feed/a%5cb.png", ""},
        {"gs://tarnwick/feed/a%00.png", ""},
        {"gs://tarnwick/feed/a%20b.png", ""},
        {"gs://tarnwick/feed/", ""},
        {"gs://tarnwick", ""},
        {"not a url/../x.png", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CacheFileName(c.url), c.name.empty() ? Engine::Sha256Hex(c.url) : c.name) << c.url;
}

} // namespace
} // namespace Kestrix::Storage
