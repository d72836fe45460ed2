#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <string_view>
#include <vector>

namespace Zoravel::App
{
namespace
{

LaunchOptions Parse(std::vector<std::string_view> arguments)
{
    return ParseCommandLine(arguments);
}

TEST(CommandLine, ReadsEveryOption)
{
    const LaunchOptions options =
        Parse({"--headless", "--data-dir", "/tmp/d", "--seconds", "120", "--realtime", "--remote-config",
               "rc.json", "--lang", "de", "--screen", "720x1280", "--agree-privacy", "--log"});
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.seconds, 120.0);
    EXPECT_FALSE(options.frames.has_value());
    EXPECT_TRUE(options.realtime);
    EXPECT_EQ(options.remoteConfigFile, "rc.json");
    EXPECT_EQ(options.language, Engine::SystemLanguage::German);
    EXPECT_EQ(options.screenWidth, 720);
    EXPECT_EQ(options.screenHeight, 1280);
    EXPECT_TRUE(options.agreePrivacy);
    EXPECT_TRUE(options.log);

    const LaunchOptions defaults = Parse({"--frames", "10"});
    EXPECT_EQ(defaults.frames, 10);
    EXPECT_FALSE(defaults.headless) << "the game opens a window unless told";
    EXPECT_FALSE(defaults.agreePrivacy);
    EXPECT_FALSE(defaults.log);
    EXPECT_FALSE(defaults.dataDir.empty()) << "the user's data folder";
}

TEST(CommandLine, TakesTheSavedGamesAccountFolder)
{
    EXPECT_EQ(Parse({"--saved-games", "/tmp/account"}).savedGamesDir, "/tmp/account");
    EXPECT_TRUE(Parse({}).savedGamesDir.empty()) << "below the data folder";
    EXPECT_THROW(Parse({"--saved-games"}), UsageError);
}

TEST(CommandLine, RefusesWhatItCannotFollow)
{
    const std::vector<std::vector<std::string_view>> refused = {
        {"--frames"},          {"--frames", "ten"}, {"--frames", "0"},
        {"--seconds", "-1"},   {"--screen", "720"}, {"--screen", "0x100"},
        {"--lang", "klingon"}, {"--unknown"},       {"--frames", "1", "--seconds", "1"},
    };
    for (const auto& arguments : refused)
        EXPECT_THROW(Parse(arguments), UsageError) << arguments.front();
}

TEST(CommandLine, TheEnvironmentFileComesFromTheOptionElseFromTheEnvironment)
{
    ::setenv("TARNWICK_ENVIRONMENT_FILE", "/secrets/env.json", 1);
    EXPECT_EQ(Parse({}).environmentFile, "/secrets/env.json");
    EXPECT_EQ(Parse({"--environment", "mine.json"}).environmentFile, "mine.json");
    ::unsetenv("TARNWICK_ENVIRONMENT_FILE");
    EXPECT_TRUE(Parse({}).environmentFile.empty());
    EXPECT_THROW(Parse({"--environment"}), UsageError);
}

TEST(CommandLine, TheOutsideServicesOptions)
{
    const LaunchOptions options = Parse({"--cloud-dir", "/tmp/cloud", "--packages", "apps.txt", "--ca-file", "ca.pem",
                                         "--loopback-only"});
    EXPECT_EQ(options.cloudDir, "/tmp/cloud");
    EXPECT_EQ(options.packagesFile, "apps.txt");
    EXPECT_EQ(options.caFile, "ca.pem");
    EXPECT_TRUE(options.loopbackOnly);
    EXPECT_EQ(Parse({"--cloud-url", "http://127.0.0.1:8080/storage"}).cloudUrl, "http://127.0.0.1:8080/storage");
    EXPECT_FALSE(Parse({}).loopbackOnly) << "a person's run may reach the web";
    EXPECT_TRUE(LaunchOptions{}.loopbackOnly) << "a run made in code may not";
    EXPECT_THROW(Parse({"--cloud-dir", "a", "--cloud-url", "http://127.0.0.1/"}), UsageError);
}

TEST(CommandLine, LanguagesByCodeOrName)
{
    EXPECT_EQ(ParseLanguage("th"), Engine::SystemLanguage::Thai);
    EXPECT_EQ(ParseLanguage("FR"), Engine::SystemLanguage::French);
    EXPECT_EQ(ParseLanguage("english"), Engine::SystemLanguage::English);
    EXPECT_EQ(ParseLanguage("xx"), std::nullopt);
}

} // namespace
} // namespace Zoravel::App
