#include "services/links/HostedDynamicLinkProvider.h"

#include "core/save/SaveTestSupport.test.h"
#include "core/settings/ServerSettingsFixture.test.h"
#include "platform/services/links/LocalDynamicLinks.h"
#include "services/ServicesFixture.test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace Kestrix::DynamicLinks
{
namespace
{

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Serves both as the remote setting's value and as the key of the published object; the two must
// match for a download to find anything.
constexpr const char* ConfigUrl = "gs://tarnwick-game.appspot.com/links/DynamicLinkConfig.json";
constexpr const char* TokenLink = "https://tarnwick.page.link/?token=f58f9d0ac53ee1a0fb8b8fbf2a142814";

// Dereferences the parse result unchecked, so pass only text that parses as a URI.
Engine::Uri UriOf(const std::string& text)
{
    return *Engine::Uri::TryCreate(text);
}

// The least that LongLinkQuery accepts: with the other parameters blank, the query is the link
// parameter alone. Tests add fields to it or clear one.
DynamicLinkConfiguration TemplateOnly()
{
    DynamicLinkConfiguration config;
    config.scheme = "https";
    config.host = "tarnwick.page.link";
    config.referralCodeDynamicLink = "https://tarnwick.example/invite?referral=CODE";
    config.referralCodeReplaceString = "CODE";
    return config;
}

// The provider of the whole run over the local dynamic-link service, the remote settings (the
// configuration's location set remotely), a table of cloud objects and the core settings.
class HostedDynamicLinkProviderTest : public Util::Tests::ServerSettingsFixture
{
protected:
    HostedDynamicLinkProviderTest() { remoteConfig.SetServerValue("DynamicLinkConfigUrl", ConfigUrl); }

    void Consent()
    {
        provider.ConsentGranted();
        harness.Step();
    }

    // Publishes the configuration and lets the remote settings activate (again).
    void Activate(std::optional<std::string> json)
    {
        // nullopt leaves the cloud table as it is, whereas an empty string publishes an empty
        // object; the tests use both.
        if (json)
            cloud.Publish(ConfigUrl, *json);
        if (analytics.ready)
        {
            lifecycle.paused.Invoke(false); // a resume fetches again
            // CompleteFetch needs a fetch to complete, so wait for one first. A failed ASSERT
            // leaves only this helper; the test body goes on.
            ASSERT_TRUE(harness.StepUntil([&] { return remoteConfig.pendingFetches() > 0; }, 5));
            remoteConfig.CompleteFetch(true);
            // Gives the download started by the activation time to finish before the caller checks
            // its outcome.
            harness.Step(2);
        }
        else
            FetchAndActivate();
    }

    std::vector<std::string> Logged() const
    {
        std::vector<std::string> all;
        for (const auto& entry : harness.logs())
            all.push_back(entry.condition);
        return all;
    }

    // The provider holds references to these objects, so they are declared before it and destroyed
    // after it.
    ServiceTests::FakeCoreSettings core;
    ServiceTests::TableCloudStore cloud;
    SaveData::Tests::RecordingExceptionHandler errors;
    ::Services::LocalDynamicLinks links;
    HostedDynamicLinkProvider provider{core, *settings, cloud, errors, links};
    std::vector<std::string> announced;
    // Declared last because it needs both provider and announced; it is also destroyed first, so
    // the callback never meets a dead vector.
    Engine::ScopedConnection heard_ = provider.OnDeepLink().Add(
        [this](const Engine::Uri& link) { announced.push_back(link.OriginalString()); });
};

// Follows one link through an opening before consent, a repeat of the same intent and a new
// opening, then a different link from outside. The forced saves count 1, 1, 2 and 3.
TEST_F(HostedDynamicLinkProviderTest, ALinkIsStoredWrittenAndAnnouncedOnceAndTheSameLinkAgainIsRenewed)
{
    links.Open(UriOf(TokenLink));
    harness.Step(3);
    EXPECT_THAT(core.data.ReceivedLinks, IsEmpty()) << "nothing before consent";
    // The link opened earlier was held back by the link service and arrives once the provider
    // subscribes.
    Consent();
    harness.Step();
    ASSERT_EQ(core.data.ReceivedLinks.size(), 1u);
    EXPECT_EQ(core.data.ReceivedLinks[0].url, TokenLink);
    EXPECT_EQ(core.forcedSaves, 1);
    EXPECT_THAT(announced, ElementsAre(TokenLink));

    // The activity shown again with its intent: handled before.
    links.ShowAgain();
    harness.Step(2);
    EXPECT_EQ(core.forcedSaves, 1);
    EXPECT_THAT(announced, ElementsAre(TokenLink));

    // Set by hand, as if the link had been dealt with. Opening it again must turn this entry back
    // to New instead of adding a second one.
    core.data.ReceivedLinks[0].status = LinkStatus::Processed;
    links.Open(UriOf(TokenLink));
    harness.Step(2);
    ASSERT_EQ(core.data.ReceivedLinks.size(), 1u);
    EXPECT_EQ(core.data.ReceivedLinks[0].status, LinkStatus::New);
    EXPECT_EQ(core.forcedSaves, 2);
    EXPECT_THAT(announced, ElementsAre(TokenLink, TokenLink));

    // Differs from the first link only in its query, yet gets an entry of its own.
    provider.ExternalLinkReceived(UriOf("https://tarnwick.page.link/?referral=ABC123"));
    EXPECT_EQ(core.data.ReceivedLinks.size(), 2u);
    EXPECT_EQ(core.forcedSaves, 3);
    // Searches for the start of the token, so a shortened token in the log would fail as well.
    for (const std::string& line : Logged())
        EXPECT_THAT(line, Not(HasSubstr("f58f9d0a"))) << "no token in the log";
    EXPECT_THAT(Logged(), ::testing::Contains("Received dynamic link 'https://tarnwick.page.link/?token=<32 characters>'"));
}

TEST_F(HostedDynamicLinkProviderTest, TheLongLinksQueryLeavesBlankValuesOutAndEndsWithTheExtraItems)
{
    DynamicLinkConfiguration full = TemplateOnly();
    // The outer blanks must vanish from both apn and ibi.
    full.bundleId = " com.kestrix.tarnwick ";
    // Blanks alone count as no value: isi is missing from the expected query, and so is utm_medium
    // with its tab.
    full.iosAppId = "   ";
    full.urlScheme = "tarnwick";
    full.campaign = "referral";
    full.medium = "\t";
    full.source = "game";
    full.skipAppPreview = "1";
    full.socialTitle = "Play with me";
    DynamicLinkConfiguration extra = TemplateOnly();
    extra.extraQueryItems = "  d=1&ofl=x ";
    DynamicLinkConfiguration twice = TemplateOnly();
    // The placeholder occurs twice and is later replaced by CODE12, which contains it: both places
    // must change, each just once.
    twice.referralCodeDynamicLink = "https://a.example/CODE/?r=CODE";

    EXPECT_EQ(HostedDynamicLinkProvider::LongLinkQuery(TemplateOnly(), "ABC123"),
              "link=https://tarnwick.example/invite?referral=ABC123");
    // The spaces in the title are still there, because LongLinkQuery does not encode.
    EXPECT_EQ(HostedDynamicLinkProvider::LongLinkQuery(full, "ABC123"),
              "link=https://tarnwick.example/invite?referral=ABC123&apn=com.kestrix.tarnwick&ibi=com.kestrix.tarnwick"
              "&ius=tarnwick&utm_campaign=referral&utm_source=game&efr=1&st=Play with me");
    EXPECT_EQ(HostedDynamicLinkProvider::LongLinkQuery(extra, "ABC123"),
              "link=https://tarnwick.example/invite?referral=ABC123&d=1&ofl=x");
    EXPECT_EQ(HostedDynamicLinkProvider::LongLinkQuery(twice, "CODE12"), "link=https://a.example/CODE12/?r=CODE12");
    DynamicLinkConfiguration noPlaceholder = TemplateOnly();
    noPlaceholder.referralCodeReplaceString.clear();
    EXPECT_THROW(HostedDynamicLinkProvider::LongLinkQuery(noPlaceholder, "ABC123"), std::invalid_argument);
    DynamicLinkConfiguration noTemplate = TemplateOnly();
    noTemplate.referralCodeDynamicLink.clear();
    EXPECT_THROW(HostedDynamicLinkProvider::LongLinkQuery(noTemplate, "ABC123"), std::invalid_argument);
}

// The request starts before any configuration exists, so it must wait, then finish by itself once
// one is activated.
TEST_F(HostedDynamicLinkProviderTest, AReferralLinkWaitsForAConfigurationAndTheShortLinkComesFirst)
{
    Consent();
    std::vector<std::string> order;
    Engine::ScopedConnection shortLinks =
        provider.OnShortReferralLink().Add([&](const Engine::Uri& link) { order.push_back("short " + link.OriginalString()); });
    Async::Task<Engine::Uri> pending = provider.GenerateReferralLink("ABC123");
    harness.Step(30);
    EXPECT_FALSE(pending.IsCompleted()) << "no configuration yet";
    // No short link has been asked for, which shows that the wait comes before the link is built.
    EXPECT_EQ(links.shortLinkRequests(), 0);

    // Also covers an empty path and an unknown key, neither of which may spoil the configuration.
    Activate(R"({"scheme": "https", "host": "tarnwick.page.link", "path": "",
                 "referralCodeDynamicLink": "https://tarnwick.example/invite?referral=CODE",
                 "referralCodeReplaceString": "CODE", "socialTitle": "Play Tarnwick", "unknownKey": 3})");
    ASSERT_NE(provider.LinkConfigData(), nullptr);
    ASSERT_TRUE(harness.StepUntil([&] { return pending.IsCompleted(); }, 20));
    // Added only after the task has completed, so "short" in first place proves that the event
    // came no later than the result.
    order.push_back("long " + pending.Result().OriginalString());
    ASSERT_EQ(order.size(), 2u);
    EXPECT_THAT(order[0], ::testing::StartsWith("short https://tarnwick.page.link/"));
    // Building the URI turns the space into %20 but leaves the inner link's colon, slashes and
    // question mark alone.
    EXPECT_EQ(order[1], "long https://tarnwick.page.link/?link=https://tarnwick.example/invite?referral=ABC123"
                        "&st=Play%20Tarnwick");

    // Makes the next shortening fail: the same long link must come back, with no event and one
    // error line.
    links.FailShortLinks(1);
    Async::Task<Engine::Uri> again = provider.GenerateReferralLink("ABC123");
    ASSERT_TRUE(harness.StepUntil([&] { return again.IsCompleted(); }, 20));
    EXPECT_EQ(again.Result().OriginalString(), pending.Result().OriginalString()) << "the long link still comes";
    EXPECT_EQ(order.size(), 2u) << "no short link";
    EXPECT_THAT(harness.Messages(Engine::LogType::Error), ElementsAre("Error generating dynamic link"));
}

TEST_F(HostedDynamicLinkProviderTest, AnEmptyLocationOrABadDownloadKeepsTheConfigurationItHas)
{
    Consent();
    Activate(R"({"scheme": "https", "host": "tarnwick.page.link", "referralCodeDynamicLink": "x=CODE",
                 "referralCodeReplaceString": "CODE"})");
    // Compared by address below: a successful load always publishes a new object, so an equal
    // pointer means that nothing was replaced.
    const DynamicLinkConfiguration* first = provider.LinkConfigData();
    ASSERT_NE(first, nullptr);

    // A wrong value type, an array instead of an object, text that is not JSON, and an empty
    // object body.
    for (const char* bad : {"{\"scheme\": 5}", "[1, 2]", "not json", ""})
    {
        Activate(std::string(bad));
        EXPECT_EQ(provider.LinkConfigData(), first) << bad;
    }
    cloud.objects.clear();
    Activate(std::nullopt);
    EXPECT_EQ(provider.LinkConfigData(), first) << "a missing object";
    // Four bad documents and one missing object, each reported once.
    EXPECT_EQ(errors.logged.size(), 5u);
    for (const std::string& report : errors.logged)
        EXPECT_THAT(report, ::testing::StartsWith("DynamicLinkException: "));
    EXPECT_EQ(harness.Messages(Engine::LogType::Error).size(), 5u);

    remoteConfig.SetServerValue("DynamicLinkConfigUrl", "");
    // An empty location must end the load before the store is asked, so this count may not grow.
    const std::size_t downloads = cloud.asked.size();
    Activate(std::nullopt);
    EXPECT_EQ(cloud.asked.size(), downloads) << "nothing to download";
    EXPECT_EQ(provider.LinkConfigData(), first);
    EXPECT_EQ(provider.LinkConfigData()->Host(), "tarnwick.page.link");

    provider.Dispose();
    // With the location back in place, only the dropped subscription can explain why no download
    // follows.
    remoteConfig.SetServerValue("DynamicLinkConfigUrl", ConfigUrl);
    Activate(std::nullopt);
    EXPECT_EQ(cloud.asked.size(), downloads) << "no longer following the settings";
}

} // namespace
} // namespace Kestrix::DynamicLinks
