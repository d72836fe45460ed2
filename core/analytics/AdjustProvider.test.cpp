/*
 * Checks an attribution adapter against a fake SDK: consent looks up an app token and starts the
 * SDK, and named events become SDK events that carry a configured token and a player id. The
 * fixture fills the game data, event tokens and analytics fake before it builds the adapter. Tests
 * may still edit the game data afterwards, because the look-up happens when consent is granted.
 * Results are read from the starts and events recorded by the fake SDK and from the harness log.
 */
#include "core/analytics/AdjustProvider.h"

#include "core/data/GameData.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "platform/testing/FakeAttributionSdk.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Kestrix::Analytics
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Callback = std::vector<std::pair<std::string, std::string>>;

class AdjustProviderTest : public ::testing::Test
{
protected:
    AdjustProviderTest()
    {
        Config::EnvironmentConfig prod;
        prod.EnvironmentName = "prod";
        prod.AttributionConfigs = {{Util::PlatformType::Ios, "iosapptoken"},
                                   {Util::PlatformType::Android, "andapptoken"}};
        gameData.EnvironmentConfigs = {prod};
        tokens.Tokens = {{AdjustEventTypes::Purchase, "pur123"}, {AdjustEventTypes::AdWhale, "whl456"}};
        analytics.instanceId = Engine::Guid::Parse("0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9");
        provider.emplace(gameData, analytics, sdk, tokens); // the tokens are taken when it is built
    }

    Engine::Testing::Harness harness; // an Android build
    Zoravel::Data::GameData gameData;
    AttributionEventTokens tokens;
    FakeAnalyticsProvider analytics;
    Engine::Testing::FakeAttributionSdk sdk;
    // Optional so that it can be built in the constructor body, once the members it takes are
    // filled. Being declared last, it is also destroyed first, before the objects it uses.
    std::optional<AdjustProvider> provider;
    AdjustProvider& adjust() { return *provider; }
};

TEST_F(AdjustProviderTest, ConsentStartsTheSdkWithTheAppTokenOfTheBuildsPlatform)
{
    EXPECT_EQ(adjust().Priority(), 2);
    adjust().ConsentGranted();
    ASSERT_EQ(sdk.starts.size(), 1u);
    EXPECT_EQ(sdk.starts[0].appToken, "andapptoken");
    EXPECT_EQ(sdk.starts[0].environment, Services::AttributionEnvironment::Production);
    EXPECT_TRUE(sdk.starts[0].allowSuppressLogLevel);
    EXPECT_EQ(sdk.starts[0].logLevel, Services::AttributionLogLevel::Suppress);
}

TEST_F(AdjustProviderTest, OnlyTheEnvironmentNamedProdIsTakenAndItsTokenStaysOutOfTheLog)
{
    Config::EnvironmentConfig capital;
    capital.EnvironmentName = "Prod";
    capital.AttributionConfigs = {{Util::PlatformType::Android, "capitaltoken"}};
    // Placed at the front, so a match that ignored case would meet this entry first and start with
    // "capitaltoken".
    gameData.EnvironmentConfigs.insert(gameData.EnvironmentConfigs.begin(), capital);
    adjust().ConsentGranted();
    ASSERT_EQ(sdk.starts.size(), 1u);
    EXPECT_EQ(sdk.starts[0].appToken, "andapptoken");
    EXPECT_EQ(sdk.starts[0].environment, Services::AttributionEnvironment::Production);
    for (const auto& entry : harness.logs())
        EXPECT_EQ(entry.condition.find("apptoken"), std::string::npos) << entry.condition;

    // Without "prod" the look-up fails, and the consent start-up logs it; nothing starts.
    gameData.EnvironmentConfigs.erase(gameData.EnvironmentConfigs.begin() + 1);
    // Index 1 was "prod", pushed back by the insert, so just "Prod" is left. The start count still
    // reads 1 from the first consent.
    EXPECT_THROW(adjust().ConsentGranted(), std::out_of_range);
    EXPECT_EQ(sdk.starts.size(), 1u);
}

TEST_F(AdjustProviderTest, WithoutAnEntryForThePlatformTheSdkStaysUnstartedAndStillGetsEvents)
{
    // Removes the Android entry, the second of the two. The environment is still found, and the
    // missing platform gives an error in the log instead of an exception.
    gameData.EnvironmentConfigs[0].AttributionConfigs.pop_back();
    adjust().ConsentGranted();
    EXPECT_THAT(sdk.starts, IsEmpty());
    EXPECT_THAT(harness.Messages(Engine::LogType::Error),
                ElementsAre("No attribution app token for the platform Android"));
    adjust().LogEvent("AdWhale");
    EXPECT_EQ(sdk.events.size(), 1u);
}

TEST_F(AdjustProviderTest, EventsCarryTheirTokenAndThePseudoId)
{
    adjust().LogEvent("AdWhale");
    adjust().LogPurchase(4.99f, "EUR", "GPA.1234");
    EXPECT_THAT(
        sdk.events,
        ElementsAre(Services::AttributionEvent{"whl456", std::nullopt, "",
                                               Callback{{"pseudo_id", "0a1b2c3d4e5f60718293a4b5c6d7e8f9"}}},
                    Services::AttributionEvent{"pur123", Services::AttributionRevenue{4.99, "EUR"},
                                               "GPA.1234",
                                               Callback{{"pseudo_id", "0a1b2c3d4e5f60718293a4b5c6d7e8f9"}}}));
}

TEST_F(AdjustProviderTest, ANameThatIsNoEventTypeIsLoggedAndDropped)
{
    // The match is on the whole name and on case: "Whale" lacks the "Ad" and "adwhale" differs
    // just in case. Each of the three names logs one error.
    for (const char* name : {"Whale", "adwhale", ""})
        adjust().LogEvent(name);
    EXPECT_THAT(sdk.events, IsEmpty());
    EXPECT_EQ(harness.Messages(Engine::LogType::Error).size(), 3u);
    // The fourth error: 3 from the unknown names plus this one.
    adjust().LogEvent("AdMinnow"); // a type without a configured token
    EXPECT_THAT(sdk.events, IsEmpty());
    EXPECT_EQ(harness.Messages(Engine::LogType::Error).size(), 4u);
}

} // namespace
} // namespace Kestrix::Analytics
