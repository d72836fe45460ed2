/*
 * Checks the platform lookups of an environment and the overlaying of a key file on a shipped
 * list. The overlay tests start from a new Shipped list, apply a file under the harness's data
 * root, then read back both the entries and the logged warnings. They address environments by
 * position: "test" is at 0 and "prod" at 1.
 */
#include "core/data/EnvironmentFile.h"

#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace Kestrix::Config
{
namespace
{

using Engine::RuntimePlatform;
using ::testing::HasSubstr;
using ::testing::Not;

// The shipped list: placeholders, a second Android entry that lookups never reach, and a test
// environment beside "prod".
std::vector<EnvironmentConfig> Shipped()
{
    EnvironmentConfig test;
    test.EnvironmentName = "test";
    // The same platform as in "prod", so an overlay that ignored the environment's name would show
    // here.
    test.AdMediationConfigs = {{RuntimePlatform::Android, "test-placeholder"}};
    EnvironmentConfig prod;
    prod.EnvironmentName = "prod";
    // Blank keys still make an entry: the lookup answers it rather than null.
    prod.AnalyticsConfigs = {{RuntimePlatform::Android, "", ""}};
    prod.AdMediationConfigs = {{RuntimePlatform::Android, "placeholder"},
                               {RuntimePlatform::Android, "second"},
                               {RuntimePlatform::IPhonePlayer, "ios-placeholder"}};
    prod.AttributionConfigs = {{Util::PlatformType::Android, ""}};
    return {test, prod};
}

class EnvironmentFileTest : public ::testing::Test
{
protected:
    // Each call overwrites the same file, so a test can try several texts in turn. The temporary
    // stream closes at the end of its statement, which puts the text on disk before Apply reads
    // it.
    std::filesystem::path Write(const std::string& text)
    {
        const auto file = harness.dataRoot() / "environment.json";
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    // GoogleTest builds a new fixture for each test, so the warnings counted in one do not include
    // those of another.
    Engine::Testing::Harness harness;
};

TEST_F(EnvironmentFileTest, LookUpsAnswerTheFirstEntryOfThePlatformOrNothing)
{
    // Copied out of the temporary vector, because the lookups return pointers into the
    // configuration they are called on.
    const EnvironmentConfig prod = Shipped()[1];
    ASSERT_NE(prod.GetAdMediationConfig(RuntimePlatform::Android), nullptr);
    EXPECT_EQ(prod.GetAdMediationConfig(RuntimePlatform::Android)->AppKey, "placeholder");
    EXPECT_EQ(prod.GetAdMediationConfig(RuntimePlatform::IPhonePlayer)->AppKey, "ios-placeholder");
    // Null comes back both when a filled list has no entry for the platform, as here, and when the
    // list is empty, as for crash reports and push below.
    EXPECT_EQ(prod.GetAdMediationConfig(RuntimePlatform::LinuxPlayer), nullptr);
    EXPECT_NE(prod.GetAnalyticsConfig(RuntimePlatform::Android), nullptr);
    EXPECT_EQ(prod.GetCrashReportConfig(RuntimePlatform::Android), nullptr);
    EXPECT_EQ(prod.GetPushConfig(RuntimePlatform::Android), nullptr);
}

TEST_F(EnvironmentFileTest, TheFileReplacesEntriesByEnvironmentAndPlatformAndAddsMissingPlatforms)
{
    std::vector<EnvironmentConfig> environments = Shipped();
    // The file covers both outcomes: the analytics, mediation and attribution entries replace
    // shipped ones, while the push entry joins an empty list. The iPhone mediation key is left out
    // and must survive.
    EnvironmentFile::Apply(environments, Write(R"({"EnvironmentConfigs": [
      {"EnvironmentName": "prod",
       "AnalyticsConfigs": [{"Platform": "Android", "AppKey": "an-key", "SecretKey": "an-secret"}],
       "PushConfigs": [{"Platform": "Android", "AppKey": "push-key"}],
       "AdMediationConfigs": [{"Platform": "Android", "AppKey": "sdk-key"}],
       "AttributionConfigs": [{"Platform": "Android", "AppKey": "app-token"}],
       "SurveyTokenKey": "0123456789abcdef0123456789abcdef"}]})"));

    ASSERT_EQ(environments.size(), 2u);
    EXPECT_EQ(environments[0].AdMediationConfigs[0].AppKey, "test-placeholder") << "another environment";
    const EnvironmentConfig& prod = environments[1];
    EXPECT_EQ(prod.GetAdMediationConfig(RuntimePlatform::Android)->AppKey, "sdk-key");
    ASSERT_EQ(prod.AdMediationConfigs.size(), 3u) << "replaced in place, not added";
    // Only the first Android entry is replaced; the duplicate behind it keeps its key.
    EXPECT_EQ(prod.AdMediationConfigs[1].AppKey, "second");
    EXPECT_EQ(prod.GetAdMediationConfig(RuntimePlatform::IPhonePlayer)->AppKey, "ios-placeholder");
    EXPECT_EQ(prod.GetAnalyticsConfig(RuntimePlatform::Android)->SecretKey, "an-secret");
    EXPECT_EQ(prod.GetPushConfig(RuntimePlatform::Android)->AppKey, "push-key") << "a platform added";
    EXPECT_EQ(prod.AttributionConfigs.at(0).AppKey, "app-token");
    EXPECT_EQ(prod.SurveyTokenKey, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(environments[0].SurveyTokenKey, "") << "another environment";
    // A file that fits is applied silently.
    EXPECT_TRUE(harness.Messages(Engine::LogType::Warning).empty());
}

TEST_F(EnvironmentFileTest, AFileThatDoesNotFitChangesNothingAndLogsNoValue)
{
    const std::vector<EnvironmentConfig> shipped = Shipped();
    // One byte over the limit, the smallest size that is refused, since a file of exactly MaxBytes
    // still passes the size check.
    const std::string oversized(EnvironmentFile::MaxBytes + 1, ' ');
    // The texts fail at different points: valid JSON with an unknown platform name, text that is
    // not JSON, and a file too large to be read at all. The first two carry a marker word that
    // must not turn up in the log.
    for (const std::string& text : {std::string("{\"EnvironmentConfigs\": [{\"EnvironmentName\": \"prod\", "
                                               "\"AdMediationConfigs\": [{\"Platform\": \"s3cr3t\"}]}]}"),
                                   std::string("not json s3cr3t"), oversized})
    {
        // A new copy for each text, so a change made by one cannot carry over to the next.
        std::vector<EnvironmentConfig> environments = shipped;
        EnvironmentFile::Apply(environments, Write(text));
        EXPECT_EQ(environments[1].GetAdMediationConfig(RuntimePlatform::Android)->AppKey, "placeholder");
    }
    std::vector<EnvironmentConfig> environments = shipped;
    EnvironmentFile::Apply(environments, harness.dataRoot() / "missing.json");
    EXPECT_EQ(environments[1].GetAdMediationConfig(RuntimePlatform::Android)->AppKey, "placeholder");

    const auto warnings = harness.Messages(Engine::LogType::Warning);
    // One warning for each of the three texts and one for the missing file.
    EXPECT_EQ(warnings.size(), 4u);
    for (const std::string& warning : warnings)
    {
        EXPECT_THAT(warning, HasSubstr("the shipped placeholders stay"));
        EXPECT_THAT(warning, Not(HasSubstr("s3cr3t")));
    }
}

TEST_F(EnvironmentFileTest, AnEnvironmentTheGameDataDoesNotListIsSkipped)
{
    std::vector<EnvironmentConfig> environments = Shipped();
    // The name differs from "prod" in case alone, so a case-blind match would replace the
    // placeholder checked below.
    EnvironmentFile::Apply(environments, Write(R"({"EnvironmentConfigs": [
      {"EnvironmentName": "Prod", "AdMediationConfigs": [{"Platform": "Android", "AppKey": "sdk-key"}]}]})"));
    ASSERT_EQ(environments.size(), 2u);
    EXPECT_EQ(environments[1].GetAdMediationConfig(RuntimePlatform::Android)->AppKey, "placeholder");
    // ElementsAre also demands that this is the only warning.
    EXPECT_THAT(harness.Messages(Engine::LogType::Warning),
                ::testing::ElementsAre(HasSubstr("the environment Prod, which the game data does not list")));
}

} // namespace
} // namespace Kestrix::Config
