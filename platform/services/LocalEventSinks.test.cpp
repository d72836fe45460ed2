/*
 * Runs the two local SDKs against a temporary folder and a fixed clock, then compares the lines
 * they wrote with the exact expected JSON. The fixed clock gives each line the same "time". The
 * files are read while the SDK objects still exist, so a line must have reached its file without
 * waiting for a destructor.
 */
#include "platform/services/attribution/LocalAttributionSdk.h"
#include "platform/services/social/LocalSocialSdk.h"
#include "platform/testing/ScopedWallClock.h"
#include "platform/testing/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace Services
{
namespace
{

using ::testing::ElementsAre;

// A file that cannot be opened gives an empty list, so a missing file shows up as a failed
// comparison.
std::vector<std::string> Lines(const std::filesystem::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class LocalEventSinks : public ::testing::Test
{
protected:
    Engine::Testing::TempFolder folder;
    Engine::Testing::ScopedWallClock clock{Engine::DateTime(2024, 6, 1, 9, 30, 0, Engine::DateTimeKind::Utc)};
};

TEST_F(LocalEventSinks, AttributionWritesTheStartAndEveryEventButNotTheAppToken)
{
    LocalAttributionSdk sdk(folder.path() / "data");
    // This event comes before Start, so its line must say "started":false; the absent revenue and
    // empty transaction id must leave no members behind.
    sdk.TrackEvent({"abc123", std::nullopt, "", {{"pseudo_id", "u1"}}});
    sdk.Start({"secret-app-token", AttributionEnvironment::Production, true, AttributionLogLevel::Suppress});
    sdk.TrackEvent({"pur999", AttributionRevenue{4.99, "EUR"}, "T-1", {{"pseudo_id", "u1"}}});
    EXPECT_TRUE(sdk.started());
    // ElementsAre matches the whole list in order, so an extra line, or the token inside the start
    // line, fails the test.
    EXPECT_THAT(
        Lines(sdk.file()),
        ElementsAre(
            R"({"time":"2024-06-01T09:30:00Z","event":"abc123","started":false,"callbackParameters":{"pseudo_id":"u1"}})",
            R"({"time":"2024-06-01T09:30:00Z","start":"Production","logLevel":"Suppress"})",
            R"({"time":"2024-06-01T09:30:00Z","event":"pur999","started":true,"revenue":4.99,"currency":"EUR","transactionId":"T-1","callbackParameters":{"pseudo_id":"u1"}})"));
}

TEST_F(LocalEventSinks, TheSocialSdkStartsAtOnceAndAnswersWithTheGivenAppLink)
{
    LocalSocialSdk sdk(folder.path(), "https://tarnwick.example/open?campaign_id=4");
    bool completed = false;
    // The state is read inside the callback: the SDK must already count as initialized when it
    // calls back, and must do so before Init returns.
    sdk.Init([&] { completed = sdk.IsInitialized(); });
    EXPECT_TRUE(completed);
    std::string link = "unanswered";
    sdk.FetchDeferredAppLink([&](const AppLinkResult& result) { link = result.targetUrl; });
    EXPECT_EQ(link, "https://tarnwick.example/open?campaign_id=4");
    LocalSocialSdk none(folder.path() / "other");
    // With no link given the callback must still come, with an empty targetUrl; until then link
    // holds the first SDK's answer.
    none.FetchDeferredAppLink([&](const AppLinkResult& result) { link = result.targetUrl; });
    EXPECT_EQ(link, "");

    sdk.ActivateApp();
    sdk.LogAppEvent("BuyBoost", std::nullopt, {});
    sdk.LogAppEvent("Level", 2.5f, {{"world", "World1"}});
    // 4.99f widened to double is about 4.98999977, so the expected 4.99 needs more than a plain
    // widening.
    sdk.LogPurchase(4.99f, "USD", {});
    EXPECT_THAT(
        Lines(sdk.file()),
        ElementsAre(
            R"({"time":"2024-06-01T09:30:00Z","activateApp":true})",
            R"({"time":"2024-06-01T09:30:00Z","appEvent":"BuyBoost","parameters":{}})",
            R"({"time":"2024-06-01T09:30:00Z","appEvent":"Level","valueToSum":2.5,"parameters":{"world":"World1"}})",
            R"({"time":"2024-06-01T09:30:00Z","purchase":4.99,"currency":"USD","parameters":{}})"));
}

} // namespace
} // namespace Services
