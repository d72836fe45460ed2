/*
 * Feeds small JSON texts to the script reader and compares the result, or the error message, with
 * what is expected. The tests cover how sections inherit, the forms an outcome may take, the
 * messages for bad input and the reading from a file. Expected units and outcomes are built from
 * the same structs and compared as wholes, so a field that wrongly changed shows up too.
 */
#include "platform/services/ads/AdNetworkScript.h"

#include "platform/testing/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace Services
{
namespace
{

using Kind = AdLoadOutcome::Kind;
using Show = AdShowOutcome::Kind;
using ::testing::HasSubstr;

TEST(AdNetworkScript, SectionsStartFromTheDefaultAndAUnitsOwnEntryWinsOverItsFormat)
{
    const AdNetworkScript script = AdNetworkScript::Parse(R"({
        "startFrames": 5, "screenDensity": 3, "tablet": true,
        "default": {"loadFrames": 10, "network": "Home"},
        "rewarded": {"showFrames": 40},
        "units": {"abc": {"loads": ["nofill"]}}
    })");
    EXPECT_EQ(script.startFrames, 5);
    EXPECT_EQ(script.screenDensity, 3.0f);
    EXPECT_TRUE(script.tablet);

    // "other" has no entry of its own, so the lookup falls back to the "rewarded" section, which
    // took loadFrames and network from "default".
    const AdUnitScript& rewarded = script.For("other", AdFormat::Rewarded);
    EXPECT_EQ(rewarded.loadFrames, 10) << "from the default";
    EXPECT_EQ(rewarded.showFrames, 40);
    EXPECT_EQ(rewarded.network, "Home");
    // There is no "interstitial" section and "default" leaves showFrames alone, so the struct's
    // own 120 remains.
    EXPECT_EQ(script.For("other", AdFormat::Interstitial).showFrames, AdUnitScript{}.showFrames);

    // The 40 of "rewarded" must not reach this unit, though it is asked for with that format.
    const AdUnitScript& own = script.For("abc", AdFormat::Rewarded);
    EXPECT_EQ(own.loadFrames, 10);
    EXPECT_EQ(own.showFrames, AdUnitScript{}.showFrames) << "a unit's entry starts from the default only";
    EXPECT_EQ(own.loads, (std::vector<AdLoadOutcome>{{Kind::Error, 204}}));

    EXPECT_EQ(AdNetworkScript::Parse("{}").For("x", AdFormat::Banner), AdUnitScript{}) << "everything optional";
}

TEST(AdNetworkScript, ReadsEachFormOfOutcome)
{
    const AdNetworkScript script = AdNetworkScript::Parse(R"({"default": {
        "loads": ["fill", {"outcome": "fill", "loadedCallbackFrames": 7}, {"outcome": "fill", "loadedCallbackFrames": "never"},
                  "nofill", {"outcome": "nofill", "code": -5001}, {"outcome": "error", "code": -102}],
        "shows": ["complete", {"outcome": "complete", "closeAfterFrames": 3}, "close", {"outcome": "fail", "code": -23},
                  "fail", "noclose"]}})");
    const AdUnitScript& unit = script.defaults;
    // The third value is the callback delay: 0 when not given, 7 as written and nullopt for
    // "never". The error rows leave it at its default, which the comparison includes.
    EXPECT_EQ(unit.loads, (std::vector<AdLoadOutcome>{{Kind::Fill, 0, 0},
                                                      {Kind::Fill, 0, 7},
                                                      {Kind::Fill, 0, std::nullopt},
                                                      {Kind::Error, 204},
                                                      {Kind::Error, -5001},
                                                      {Kind::Error, -102}}));
    // A fail without a code keeps -1, and a complete without a delay keeps 30.
    EXPECT_EQ(unit.shows, (std::vector<AdShowOutcome>{{Show::Complete, -1, 30},
                                                      {Show::Complete, -1, 3},
                                                      {Show::Close},
                                                      {Show::Fail, -23},
                                                      {Show::Fail, -1},
                                                      {Show::NoClose}}));
}

// Each text breaks one rule, and the message must contain the given piece, mostly the place
// followed by the problem.
TEST(AdNetworkScript, ABadScriptSaysWhereAndWhy)
{
    // Twenty nested arrays trip the depth limit during the parse, before "default" could be
    // refused for not being an object.
    const std::string deep = std::string(20, '[') + std::string(20, ']');
    const struct
    {
        std::string text;
        std::string message;
    } cases[] = {
        {"{", "is not JSON"},
        {"[]", "the script: needs an object"},
        {R"({"startframes": 1})", "unknown member \"startframes\""},
        {R"({"startFrames": "1"})", "startFrames: needs a whole number"},
        {R"({"startFrames": -1})", "startFrames: needs a number from 0 to 1000000"},
        {R"({"screenDensity": 0})", "screenDensity: needs a number from 0.5 to 10"},
        {R"({"tablet": 1})", "tablet: needs true or false"},
        {R"({"default": {"loads": []}})", "default.loads: needs a list of at least one outcome"},
        {R"({"default": {"loads": ["fil"]}})", "default.loads[0]: unknown load outcome \"fil\""},
        {R"({"rewarded": {"shows": ["close", {"outcome": "fail", "code": "x"}]}})",
         "rewarded.shows[1].code: needs a whole number"},
        {R"({"units": {"u": {"loads": [{"outcome": "nofill", "code": 7}]}}})",
         "units.u.loads[0].code: a no-fill is 204 or -5001"},
        {R"({"units": {"u": {"loads": [{"outcome": "error"}]}}})", "an error needs a \"code\""},
        {R"({"units": {"u": {"shows": [{"outcome": "close", "closeAfterFrames": 2}]}}})",
         "unknown member \"closeAfterFrames\""},
        {R"({"default": )" + deep + "}", "nests deeper than 8 levels"},
        {std::string(AdNetworkScript::MaxFileBytes + 1, ' '), "is larger than"},
    };
    for (const auto& bad : cases)
    {
        // Caught by hand so that a text that is read by mistake is reported and the remaining
        // cases still run.
        try
        {
            AdNetworkScript::Parse(bad.text);
            ADD_FAILURE() << bad.text << " was read";
        }
        catch (const AdNetworkScriptError& e)
        {
            // The input is cut to 80 characters because the oversized case is more than a million
            // blanks.
            EXPECT_THAT(e.what(), HasSubstr(bad.message)) << bad.text.substr(0, 80);
        }
    }
}

TEST(AdNetworkScript, AFileThatCannotBeReadOrDoesNotFitNamesTheFile)
{
    Engine::Testing::TempFolder folder;
    const auto file = folder.path() / "ads.json";
    // The file has not been made yet, so opening it fails.
    EXPECT_THAT([&] { AdNetworkScript::Load(file); },
                ::testing::ThrowsMessage<AdNetworkScriptError>(HasSubstr("cannot read " + file.string())));
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(file) << R"({"default": {"loadFrames": true}})";
    // The message must join both places, the file and the member within it; true is refused
    // because it is no number.
    EXPECT_THAT([&] { AdNetworkScript::Load(file); },
                ::testing::ThrowsMessage<AdNetworkScriptError>(
                    HasSubstr(file.string() + ": default.loadFrames: needs a whole number")));
    // Opening the file again empties it first, so the bad text is gone.
    std::ofstream(file) << R"({"startFrames": 2})";
    EXPECT_EQ(AdNetworkScript::Load(file).startFrames, 2);
}

} // namespace
} // namespace Services
