/*
 * Drives the service through its public calls, with a values file in the harness's data folder and
 * frames stepped by the tests. The usual path is to write the file, fetch, activate and then read
 * a key, and several tests check that leaving out or failing one of these steps changes nothing.
 * Logged warnings are counted to show that a repeated problem is told once.
 */
#include "platform/services/remoteconfig/LocalRemoteConfig.h"

#include "platform/testing/Harness.h"
#include "platform/testing/ScopedWallClock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace Services
{
namespace
{

using Engine::Testing::Harness;

class LocalRemoteConfigTest : public ::testing::Test
{
protected:
    // Each call overwrites the same file, so a test can change what the next fetch of an existing
    // service will find. The temporary stream closes at the end of its statement, which puts the
    // text on disk before the path is returned.
    std::filesystem::path WriteValues(const std::string& json)
    {
        const auto path = harness.dataRoot() / "remote-config.json";
        std::ofstream(path) << json;
        return path;
    }

    // Runs the fetch to its end; true when it succeeded.
    bool Fetch(IRemoteConfig& config, Engine::TimeSpan maximumAge = Engine::TimeSpan::Zero())
    {
        Async::Task<void> fetch = config.FetchAsync(maximumAge);
        // The fetch waits for a next frame, so it can end only while the harness steps.
        EXPECT_TRUE(harness.StepUntil([&] { return fetch.IsCompleted(); }, 5));
        return fetch.IsCompleted() && !fetch.IsFaulted();
    }

    // Activation ends within the call itself, so its result is read without stepping a frame.
    static bool Activate(IRemoteConfig& config)
    {
        Async::Task<bool> activation = config.ActivateAsync();
        EXPECT_TRUE(activation.IsCompleted());
        return activation.Result();
    }

    Harness harness;
};

TEST_F(LocalRemoteConfigTest, DefaultsReadBackAsTheirTypedValues)
{
    LocalRemoteConfig config;
    Async::Task<void> taken = config.SetDefaultsAsync({{"Flag", true},
                                                       {"Count", std::int64_t{-4}},
                                                       {"Chance", 0.15f},
                                                       {"Ratio", 2.5},
                                                       {"Name", std::string("None")}});
    ASSERT_TRUE(taken.IsCompleted());
    EXPECT_TRUE(config.GetValue("Flag").BooleanValue());
    EXPECT_EQ(config.GetValue("Count").LongValue(), -4);
    // The float nearest to 0.15 is about 0.15000000596; the expected text shows that it is
    // rendered as a float and not widened to a double first.
    EXPECT_EQ(config.GetValue("Chance").StringValue(), "0.15");
    EXPECT_EQ(config.GetValue("Ratio").StringValue(), "2.5");
    EXPECT_EQ(config.GetValue("Name").StringValue(), "None");
    EXPECT_EQ(config.GetValue("Name").Source(), ValueSource::Default);
    // A key without any value reads as empty text.
    EXPECT_EQ(config.GetValue("Missing").StringValue(), "");
    EXPECT_EQ(config.GetValue("Missing").Source(), ValueSource::Static);
}

TEST_F(LocalRemoteConfigTest, FetchedValuesApplyOnlyOnceActivated)
{
    LocalRemoteConfig config(
        WriteValues(R"({"Count": 12, "Flag": false, "Name": "Group B", "Ratio": 0.25})"));
    config.SetDefaultsAsync({{"Count", std::int64_t{4}}, {"Other", std::string("kept")}}).Forget();

    // This fetch is still pending when the helper starts a second one. Both read the same file
    // into the one waiting set, so a single activation uses it up and the last one in the test
    // answers false.
    Async::Task<void> fetch = config.FetchAsync(Engine::TimeSpan::Zero());
    EXPECT_FALSE(fetch.IsCompleted()) << "a fetch answers later, as a request would";
    ASSERT_TRUE(Fetch(config));
    // The fetched 12 is still waiting, so the default 4 is read.
    EXPECT_EQ(config.GetValue("Count").LongValue(), 4);

    EXPECT_TRUE(Activate(config));
    EXPECT_EQ(config.GetValue("Count").LongValue(), 12);
    EXPECT_EQ(config.GetValue("Count").Source(), ValueSource::Remote);
    EXPECT_FALSE(config.GetValue("Flag").BooleanValue());
    EXPECT_EQ(config.GetValue("Name").StringValue(), "Group B");
    EXPECT_EQ(config.GetValue("Ratio").StringValue(), "0.25");
    EXPECT_EQ(config.GetValue("Other").StringValue(), "kept");
    // Nothing new to activate.
    EXPECT_FALSE(Activate(config));
}

TEST_F(LocalRemoteConfigTest, ABadOrMissingFileFailsTheFetchAndKeepsTheValues)
{
    const auto path = WriteValues(R"({"Count": 12})");
    LocalRemoteConfig config(path);
    ASSERT_TRUE(Fetch(config));
    ASSERT_TRUE(Activate(config));

    // The first text is not JSON; the second is valid JSON, but its top level is a list.
    for (const char* bad : {"{not json", "[1, 2]"})
    {
        WriteValues(bad);
        EXPECT_FALSE(Fetch(config)) << bad;
        // The earlier activation emptied the waiting set and the failed fetch put nothing in it.
        EXPECT_FALSE(Activate(config));
        EXPECT_EQ(config.GetValue("Count").LongValue(), 12);
    }
    std::filesystem::remove(path);
    EXPECT_FALSE(Fetch(config));
    EXPECT_EQ(config.GetValue("Count").LongValue(), 12);
    // Told once each, however often a fetch meets them.
    EXPECT_FALSE(Fetch(config));
    // Four fetches failed, but the two about the missing file give the same message, which leaves
    // three different warnings.
    EXPECT_EQ(harness.Messages(Engine::LogType::Warning).size(), 3u);
}

TEST_F(LocalRemoteConfigTest, AValueItCannotHoldIsLeftOutWithOneWarning)
{
    // The file's object is level 1, so the lists reach level 100,001, far past the limit of 64.
    LocalRemoteConfig config(WriteValues(R"({"Count": 3, "Deep": )" + std::string(100'000, '[') +
                                         std::string(100'000, ']') + "}"));
    config.SetDefaultsAsync({{"Deep", std::string("built in")}}).Forget();
    // The second round meets the same value again and must not add a second warning.
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE(Fetch(config));
        Activate(config);
    }
    EXPECT_EQ(config.GetValue("Count").LongValue(), 3);
    // The key is left out of the remote values, so the lookup goes on to the default.
    EXPECT_EQ(config.GetValue("Deep").StringValue(), "built in");
    const std::vector<std::string> warnings = harness.Messages(Engine::LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "The remote value of Deep nests deeper than 64 levels and is left out");
}

TEST_F(LocalRemoteConfigTest, AFetchWithinTheCacheAgeDoesNotAskTheServerAgain)
{
    // The test moves the clock itself, so the age of the fetch does not depend on how long the
    // test runs.
    Engine::Testing::ScopedWallClock clock(Engine::DateTime(2024, 3, 1, 12, 0, 0, Engine::DateTimeKind::Utc));
    LocalRemoteConfig config(WriteValues(R"({"Count": 1})"));
    ASSERT_TRUE(Fetch(config));
    ASSERT_TRUE(Activate(config));

    WriteValues(R"({"Count": 2})");
    clock.Advance(Engine::TimeSpan::FromMinutes(30));
    Async::Task<void> cached = config.FetchAsync(Engine::TimeSpan::FromHours(1));
    // Ending without a step shows that the cached path was taken: 30 minutes is below the one hour
    // allowed. The 2 already in the file is therefore not seen, and there is nothing to activate.
    EXPECT_TRUE(cached.IsCompleted());
    EXPECT_FALSE(Activate(config));
    EXPECT_EQ(config.GetValue("Count").LongValue(), 1);

    // Zero always asks.
    ASSERT_TRUE(Fetch(config));
    ASSERT_TRUE(Activate(config));
    EXPECT_EQ(config.GetValue("Count").LongValue(), 2);
}

} // namespace
} // namespace Services
