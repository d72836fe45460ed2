/*
 * Drives the link service frame by frame and checks what a listener hears and when short links
 * arrive. Listen plays the game's part: it notes each link and then marks the current intent, so
 * the notes show both the order of the links and whether an intent was new.
 */
#include "platform/services/links/LocalDynamicLinks.h"

#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Services
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The text must be a valid address, as the result is dereferenced unchecked.
Engine::Uri UriOf(const char* text)
{
    return *Engine::Uri::TryCreate(text);
}

class LocalDynamicLinksTest : public ::testing::Test
{
protected:
    LocalDynamicLinksTest()
    {
        harness.RegisterScene("Run", 0, [](Engine::Scene&) {});
        harness.LoadScene("Run");
    }

    // Listens, noting each link with whether its intent was already marked.
    void Listen(LocalDynamicLinks& links)
    {
        heard_ = links.LinkReceived().Add(
            [this, &links](const Engine::Uri& link)
            {
                // The mark is read before it is written; the other way round, even the first
                // showing of a link would be noted as seen.
                received.push_back(link.OriginalString() +
                                   (links.CurrentIntent().HasExtra("consumed") ? " (seen)" : ""));
                links.CurrentIntent().PutExtra("consumed", "1");
            });
    }

    Engine::Testing::Harness harness;
    std::vector<std::string> received;

private:
    Engine::ScopedConnection heard_;
};

TEST_F(LocalDynamicLinksTest, LaunchLinksWaitForTheFirstListenerThenComeInOrderEachWithANewIntent)
{
    LocalDynamicLinks links({UriOf("https://tarnwick.page.link/?referral=ABC123"),
                             UriOf("https://tarnwick.page.link/?token=00ff")});
    // Five frames pass with no listener, and neither link may be lost in them.
    harness.Step(5);
    Listen(links);
    EXPECT_THAT(received, IsEmpty()) << "never while the listener is being added";
    harness.Step(2);
    EXPECT_THAT(received, ElementsAre("https://tarnwick.page.link/?referral=ABC123",
                                      "https://tarnwick.page.link/?token=00ff"));

    // Both are queued before the next frame and come in the order of the calls. The repeat still
    // has the intent marked for the second link, so it is noted as seen, while the opened link
    // gets a fresh intent.
    links.ShowAgain();
    links.Open(UriOf("https://tarnwick.page.link/?referral=XYZ789"));
    harness.Step(2);
    EXPECT_THAT(received, ElementsAre("https://tarnwick.page.link/?referral=ABC123",
                                      "https://tarnwick.page.link/?token=00ff",
                                      "https://tarnwick.page.link/?token=00ff (seen)",
                                      "https://tarnwick.page.link/?referral=XYZ789"));
}

TEST_F(LocalDynamicLinksTest, ShortLinksComeAfterSomeFramesOnTheLongLinksHostAndCanFail)
{
    LocalDynamicLinks links;
    // This link has a query with a further address in it; the short link must keep the host and
    // drop the query.
    const Engine::Uri longLink = UriOf("https://tarnwick.page.link/?link=https://tarnwick.example/?referral=ABC123");
    Async::Task<Engine::Uri> shortLink = links.GetShortLink(longLink, ShortLinkSuffix::Short);
    // Two steps are too few for a wait of three frames; the two further steps below make four,
    // which is enough.
    harness.Step(LocalDynamicLinks::ShortLinkFrames - 1);
    EXPECT_FALSE(shortLink.IsCompleted());
    harness.Step(2);
    ASSERT_TRUE(shortLink.IsCompleted());
    const Engine::Uri made = shortLink.Result();
    EXPECT_EQ(made.Host(), "tarnwick.page.link");
    // The slash and four characters.
    EXPECT_EQ(made.AbsolutePath().size(), 1u + 4u);
    EXPECT_EQ(made.Query(), "");

    Async::Task<Engine::Uri> again = links.GetShortLink(longLink, ShortLinkSuffix::Short);
    Async::Task<Engine::Uri> unguessable = links.GetShortLink(longLink, ShortLinkSuffix::Unguessable);
    // Set while the two requests above are still waiting, so only the request that follows fails.
    links.FailShortLinks(1);
    Async::Task<Engine::Uri> failed = links.GetShortLink(longLink, ShortLinkSuffix::Short);
    harness.Step(LocalDynamicLinks::ShortLinkFrames + 1);
    EXPECT_EQ(again.Result().OriginalString(), made.OriginalString()) << "one long link, one short link";
    EXPECT_EQ(unguessable.Result().AbsolutePath().size(), 1u + 17u);
    EXPECT_TRUE(failed.IsFaulted());
    // One request above and three here; the failed one counts as well.
    EXPECT_EQ(links.shortLinkRequests(), 4);
}

} // namespace
} // namespace Services
