/*
 * Runs the command-line parser on argument lists built in code and checks the LaunchOptions it
 * gives back or the UsageError it throws. Most calls go through one small helper; the test of the
 * developer option calls the parser directly to choose the build's features. Tests that need input
 * files write them to a temporary folder first, because the parser opens those files while it
 * reads the arguments. One test also sets a process environment variable and clears it again
 * before its last checks.
 */
#include "app/CommandLine.h"

#include "platform/testing/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace Zoravel::App
{
namespace
{

using ::testing::StartsWith;

// Takes a vector by value so that a test can write a braced list, which a span does not accept.
// The views inside still point at the caller's text, so a std::string passed here must live until
// the call returns. The features keep their defaults, so what happens to developer options depends
// on the build.
LaunchOptions Parse(std::vector<std::string_view> arguments)
{
    return ParseCommandLine(arguments);
}

TEST(CommandLine, ReadsEveryOption)
{
    const Engine::Testing::TempFolder folder;
    const std::string values = (folder.path() / "rc.json").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the parser opens it.
    std::ofstream(values) << R"({"GiftBasketCap": 6})";
    const LaunchOptions options =
        Parse({"--headless", "--data-dir", "/tmp/d", "--seconds", "120", "--realtime", "--remote-config",
               values, "--lang", "de", "--screen", "720x1280", "--agree-privacy", "--log"});
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.seconds, 120.0);
    EXPECT_FALSE(options.frames.has_value());
    EXPECT_TRUE(options.realtime);
    EXPECT_EQ(options.remoteConfigFile, values);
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
    // The default follows the environment of whoever runs the test, so only its presence is
    // checked, not its text.
    EXPECT_FALSE(defaults.dataDir.empty()) << "the user's data folder";
}

TEST(CommandLine, TakesATestScenarioOnlyInBuildsWithDeveloperTools)
{
    // The features are passed outright below, so both kinds of build are checked whatever
    // KX_DEVELOPER_TOOLS is in this one.
    const std::vector<std::string_view> scenario{"--test-scenario", "1"};
    EXPECT_EQ(ParseCommandLine(scenario, {.developerTools = true}).testScenario, 1);
    EXPECT_FALSE(ParseCommandLine(std::vector<std::string_view>{}, {.developerTools = true}).testScenario);
    // Scenario numbers start at 1, so 0 and -1 are refused like text. The size printed on failure
    // tells the lone option (1) from the pairs (2).
    for (const auto& bad : {std::vector<std::string_view>{"--test-scenario"}, {"--test-scenario", "one"},
                            {"--test-scenario", "0"}, {"--test-scenario", "-1"}})
        EXPECT_THROW(ParseCommandLine(bad, {.developerTools = true}), UsageError) << bad.size();

    try
    {
        ParseCommandLine(scenario, {.developerTools = false});
        ADD_FAILURE() << "a release build took a test scenario";
    }
    catch (const UsageError& e)
    {
        // The whole text is compared: without developer tools the option is reported exactly as
        // one that does not exist.
        EXPECT_STREQ(e.what(), "unknown option '--test-scenario'");
    }
}

TEST(CommandLine, TakesTheSavedGamesAccountFolder)
{
    EXPECT_EQ(Parse({"--saved-games", "/tmp/account"}).savedGamesDir, "/tmp/account");
    EXPECT_TRUE(Parse({}).savedGamesDir.empty()) << "below the data folder";
    EXPECT_THROW(Parse({"--saved-games"}), UsageError);
}

// Each refusal names the option it cannot follow.
TEST(CommandLine, RefusesWhatItCannotFollow)
{
    const Engine::Testing::TempFolder folder;
    auto file = [&](const char* name, const char* text)
    {
        const std::filesystem::path path = folder.path() / name;
        std::ofstream(path) << text;
        return path.string();
    };
    const std::string notJson = file("not-json.json", "{\"GiftBasketCap\": ");
    const std::string list = file("list.json", "[{\"GiftBasketCap\": 6}]");
    const std::string missing = (folder.path() / "missing.json").string();
    const std::string folderName = folder.path().string();
    const std::string unreadable = file("unreadable.json", "{}");
    std::filesystem::permissions(unreadable, std::filesystem::perms::none);
    // Taking the permissions away does not stop every account from opening the file, so this probe
    // tries it, and the last check of the test runs only if the probe failed.
    const bool canReadAnything = static_cast<bool>(std::ifstream(unreadable)); // as root

    struct Case
    {
        std::vector<std::string_view> arguments;
        std::string message;
    };
    // Cases that look alike are refused for different reasons: 720 has no x and is a malformed
    // size, while 0x100 splits into width 0 and height 100 and fails for not being positive. The
    // two limits given together are valid one by one and refused only as a pair.
    const std::vector<Case> refused = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames needs a number, not 'ten'"},
        {{"--frames", "0"}, "--frames needs a positive number"},
        {{"--seconds", "-1"}, "--seconds needs a positive number of at most 1e15, not '-1'"},
        {{"--seconds", "inf"}, "--seconds needs a positive number of at most 1e15, not 'inf'"},
        {{"--seconds", "nan"}, "--seconds needs a positive number of at most 1e15, not 'nan'"},
        {{"--seconds", "1e300"}, "--seconds needs a positive number of at most 1e15, not '1e300'"},
        {{"--screen", "720"}, "--screen needs WIDTHxHEIGHT, not '720'"},
        {{"--screen", "0x100"}, "--screen needs a positive size"},
        {{"--lang", "klingon"}, "--lang: unknown language 'klingon'"},
        {{"--unknown"}, "unknown option '--unknown'"},
        {{"--frames", "1", "--seconds", "1"}, "give --frames or --seconds, not both"},
        {{"--data-dir", ""}, "--data-dir needs a folder, not empty text"},
        {{"--remote-config", missing}, "--remote-config '" + missing + "': no such file"},
        {{"--remote-config", ""}, "--remote-config '': no such file"},
        {{"--remote-config", folderName}, "--remote-config '" + folderName + "': a folder, not a file"},
        {{"--remote-config", notJson}, "--remote-config '" + notJson + "': not JSON ("},
        {{"--remote-config", list}, "--remote-config '" + list + "': not a JSON object of keys and values"},
    };
    for (const Case& c : refused)
    {
        try
        {
            Parse(c.arguments);
            ADD_FAILURE() << c.message;
        }
        catch (const UsageError& e)
        {
            // A prefix is enough because the refusal of broken JSON goes on after its bracket with
            // detail that the table does not fix.
            EXPECT_THAT(e.what(), StartsWith(c.message));
        }
    }
    if (!canReadAnything)
    {
        EXPECT_THROW(Parse({"--remote-config", unreadable}), UsageError);
    }
}

// The option wins while the variable is set, and without either the path is empty. The variable
// belongs to the whole process, so left set it would change the defaults that other tests see.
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
    // The parser turns the struct's own default around: LaunchOptions starts with true, and an
    // empty command line gives false.
    EXPECT_FALSE(Parse({}).loopbackOnly) << "a person's run may reach the web";
    EXPECT_TRUE(LaunchOptions{}.loopbackOnly) << "a run made in code may not";
    EXPECT_THROW(Parse({"--cloud-dir", "a", "--cloud-url", "http://127.0.0.1/"}), UsageError);
}

TEST(CommandLine, LinksInOrderAndTheReferralService)
{
    const LaunchOptions options = Parse({"--link", "https://tarnwick.example/invite?referral=ABC123", "--referral-api",
                                         "http://127.0.0.1:9000/referral", "--link", "tarnwick://survey?token=00"});
    EXPECT_EQ(options.links, (std::vector<std::string>{"https://tarnwick.example/invite?referral=ABC123",
                                                       "tarnwick://survey?token=00"}));
    EXPECT_EQ(options.referralApi, "http://127.0.0.1:9000/referral");
    EXPECT_THROW(Parse({"--link", "not a link"}), UsageError);
    EXPECT_THROW(Parse({"--link"}), UsageError);
    EXPECT_THROW(Parse({"--referral-api", "/referral"}), UsageError);
}

TEST(CommandLine, LanguagesByCodeOrName)
{
    EXPECT_EQ(ParseLanguage("th"), Engine::SystemLanguage::Thai);
    EXPECT_EQ(ParseLanguage("FR"), Engine::SystemLanguage::French);
    EXPECT_EQ(ParseLanguage("english"), Engine::SystemLanguage::English);
    EXPECT_EQ(ParseLanguage("xx"), std::nullopt);
}

TEST(CommandLine, ReadsTheAdNetworkScriptAndRefusesOneThatDoesNotFit)
{
    Engine::Testing::TempFolder folder;
    const std::string file = (folder.path() / "ads.json").string();
    EXPECT_EQ(Parse({}).adNetwork, Services::AdNetworkScript{}) << "unscripted by default";
    std::ofstream(file) << R"({"startFrames": 3})";
    EXPECT_EQ(Parse({"--ad-network", file}).adNetwork.startFrames, 3);

    // Opening for output truncates, so this text replaces the fitting script instead of following
    // it.
    std::ofstream(file) << R"({"startFrames": "soon"})";
    // The matcher checks type and text together; the text leads from the option to the file to the
    // key that does not fit.
    EXPECT_THAT([&] { Parse({"--ad-network", file}); },
                ::testing::ThrowsMessage<UsageError>(::testing::StartsWith("--ad-network: " + file + ": startFrames")));
    EXPECT_THROW(Parse({"--ad-network", file + ".missing"}), UsageError);
}

} // namespace
} // namespace Zoravel::App
