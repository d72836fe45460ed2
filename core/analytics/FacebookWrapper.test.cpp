/*
 * Tests the social SDK wrapper with a fake SDK that finishes its start only when told to, so the
 * time before, during and after a start can be checked separately. The fixture subscribes the
 * wrapper to real settings fed by a fake remote config, and UpdateSettings pushes the switch
 * through them. A derived fixture starts the SDK with a deferred link prepared and then looks at
 * what reaches the deep-link recorder, the analytics fake and the log.
 */
#include "core/analytics/FacebookWrapper.h"

#include "core/dynamiclinks/IDynamicLinkProvider.h"
#include "core/settings/ServerSettingsFixture.test.h"
#include "platform/runtime/Uri.h"
#include "platform/testing/FakeSocialSdk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace Kestrix::Analytics
{
namespace
{

using Engine::Testing::FakeSocialSdk;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Records the links handed over and supports nothing else. The two sinks share an event that is
// never raised, and asking for a referral link throws, so an unexpected call does not pass
// unnoticed.
class RecordingDynamicLinks final : public DynamicLinks::IDynamicLinkProvider
{
public:
    Engine::Sink<const Engine::Uri&> OnShortReferralLink() override { return unused; }
    Engine::Sink<const Engine::Uri&> OnDeepLink() override { return unused; }
    Async::Task<Engine::Uri> GenerateReferralLink(std::string) override { throw std::logic_error("not asked"); }
    const DynamicLinks::DynamicLinkConfiguration* LinkConfigData() const override { return nullptr; }
    // Keeps the original text, so a test can see that the token reaches this service intact.
    void ExternalLinkReceived(const Engine::Uri& uri) override { links.push_back(uri.OriginalString()); }
    std::vector<std::string> links;
    Engine::Event<const Engine::Uri&> unused;
};

class FacebookWrapperTest : public Util::Tests::ServerSettingsFixture
{
protected:
    FacebookWrapperTest() { wrapper.Initialize(); }

    // A settings update with the remote switch as given.
    void UpdateSettings(const char* facebookEnabled)
    {
        remoteConfig.SetServerValue("FacebookEnabled", facebookEnabled);
        // The first update takes the fixture's fetch helper. Once the settings are ready, a new
        // one is provoked by a return from pause, completing the fetch and stepping the harness.
        if (!settings->IsReady())
            FetchAndActivate();
        else
        {
            lifecycle.paused.Invoke(false);
            remoteConfig.CompleteFetch();
            harness.Step(2);
        }
    }

    FakeSocialSdk sdk;
    RecordingDynamicLinks links;
    // Declared after the SDK and link fakes because it is built from references to them.
    FacebookWrapper wrapper{*settings, analytics, links, sdk};
};

TEST_F(FacebookWrapperTest, EventsQueueUntilConsentAndTheRemoteSwitchThenGoOutInOrder)
{
    wrapper.ConsentGranted();
    // An app event, a purchase and another app event are queued in turn. They leave as BuyBoost,
    // SwitchBiomeButton and then the purchase, since app events have their own queue and go first.
    wrapper.LogAppEvent("BuyBoost");
    wrapper.LogPurchase(4.99f, "USD");
    wrapper.LogAppEvent("SwitchBiomeButton", 2.0f, {{"to", "World2"}});
    UpdateSettings("false");
    EXPECT_EQ(sdk.initCalls, 0) << "the switch is off";

    UpdateSettings("true");
    ASSERT_EQ(sdk.initCalls, 1);
    // Asking the SDK to start is not enough; the queues wait for its completion callback.
    EXPECT_THAT(sdk.calls, IsEmpty());
    sdk.CompleteInit(true);
    EXPECT_TRUE(wrapper.IsInited());
    EXPECT_EQ(sdk.activations, 1);
    EXPECT_EQ(sdk.appLinkRequests, 1);
    wrapper.LogAppEvent("AchievementClaimed");
    EXPECT_THAT(sdk.calls,
                ElementsAre(FakeSocialSdk::Call{"appEvent", "BuyBoost", std::nullopt, {}},
                            FakeSocialSdk::Call{"appEvent", "SwitchBiomeButton", 2.0f, {{"to", "World2"}}},
                            FakeSocialSdk::Call{"purchase", "USD", 4.99f, {}},
                            FakeSocialSdk::Call{"appEvent", "AchievementClaimed", std::nullopt, {}}));
    EXPECT_THAT(harness.Messages(Engine::LogType::Log), ::testing::Contains("FB Init"));

    UpdateSettings("true");
    EXPECT_EQ(sdk.initCalls, 1) << "started once";
}

TEST_F(FacebookWrapperTest, NothingStartsBeforeConsentAndAFailedStartWaitsForTheNextUpdate)
{
    UpdateSettings("true");
    EXPECT_EQ(sdk.initCalls, 0);
    wrapper.ConsentGranted();
    ASSERT_EQ(sdk.initCalls, 1);
    sdk.CompleteInit(false);
    EXPECT_FALSE(wrapper.IsInited());
    // Logged after the failed start, so it is queued. It is the single call seen once the second
    // start succeeds.
    wrapper.LogAppEvent("BuyBoost");
    EXPECT_THAT(sdk.calls, IsEmpty());

    UpdateSettings("true");
    ASSERT_EQ(sdk.initCalls, 2);
    sdk.CompleteInit(true);
    EXPECT_EQ(sdk.calls.size(), 1u);
}

// A switch that does not read as a boolean reads as its built-in "off", told once.
TEST_F(FacebookWrapperTest, ABadRemoteSwitchIsLoggedAndLeavesTheOtherListenersAlone)
{
    int later = 0;
    // Added after the wrapper's own handler. A count of 1 shows that the unreadable switch did not
    // keep the update from reaching this listener.
    Engine::ScopedConnection after =
        settings->OnSettingsUpdated().Add([&](Util::IServerSettings&) { ++later; });
    wrapper.ConsentGranted();
    UpdateSettings("perhaps");
    EXPECT_EQ(sdk.initCalls, 0);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(harness.Messages(Engine::LogType::Warning).size(), 1u);
    EXPECT_TRUE(harness.Messages(Engine::LogType::Error).empty());
}

class DeferredAppLink : public FacebookWrapperTest
{
protected:
    void Start(const std::string& link)
    {
        // Has to be set before CompleteInit, because the wrapper asks for the deferred link inside
        // the completion callback. Clearing the log just before leaves only lines written from
        // then on.
        sdk.deferredAppLink = link;
        wrapper.ConsentGranted();
        UpdateSettings("true");
        harness.ClearLogs();
        sdk.CompleteInit(true);
    }
};

TEST_F(DeferredAppLink, GoesToTheDeepLinkServiceAndToAnalyticsWithoutItsToken)
{
    // The token sits between the two ids, so cutting it out has to join its neighbours again:
    // "?campaign_id=77&set_id=9".
    Start("https://tarnwick.example/survey/done?campaign_id=77&token=s3cret&set_id=9");
    EXPECT_THAT(links.links,
                ElementsAre("https://tarnwick.example/survey/done?campaign_id=77&token=s3cret&set_id=9"));
    EXPECT_THAT(
        analytics.events,
        ElementsAre(
            FakeAnalyticsProvider::Event{"AdAttribution",
                                         {{"message", "Facebook"}, {"value", "77"}, {"type", "9"}}},
            FakeAnalyticsProvider::Event{
                "FBAppLink",
                {{"message", "/survey/done"}, {"value", "?campaign_id=77&set_id=9"}, {"type", "https"}}}));
    const auto logs = harness.Messages(Engine::LogType::Log);
    EXPECT_THAT(logs, ::testing::IsSupersetOf({"FacebookWrapper.HandleAppLink", "FB Attribution 77, 9"}));
    for (const std::string& line : logs)
        EXPECT_THAT(line, ::testing::Not(HasSubstr("s3cret")));
}

TEST_F(DeferredAppLink, WithoutCampaignOnlyTheLinkIsReported)
{
    // Here "open" is the host, so the path reads "/". With its one parameter removed the query is
    // empty, without a lone "?".
    Start("tarnwick://open?token=abc");
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(
        analytics.events[0],
        (FakeAnalyticsProvider::Event{"FBAppLink", {{"message", "/"}, {"value", ""}, {"type", "tarnwick"}}}));
}

TEST_F(DeferredAppLink, EmptyOrMalformedLinksAreNotHandled)
{
    Start("");
    EXPECT_THAT(links.links, IsEmpty());
    EXPECT_THAT(analytics.events, IsEmpty());

    FakeSocialSdk other;
    other.deferredAppLink = "not a link?token=s3cret";
    // Needs no Initialize: Start already turned the switch on, so consent alone starts this one.
    // It shares the link recorder and analytics fake, both still empty.
    FacebookWrapper second(*settings, analytics, links, other);
    second.ConsentGranted();
    other.CompleteInit(true);
    EXPECT_THAT(links.links, IsEmpty());
    EXPECT_THAT(analytics.events, IsEmpty());
    // The exact match also shows that the empty link logged no error.
    EXPECT_THAT(harness.Messages(Engine::LogType::Error),
                ElementsAre("Malformed FB AppLink 'not a link?token=***' - cannot handle this result"));
}

} // namespace
} // namespace Kestrix::Analytics
