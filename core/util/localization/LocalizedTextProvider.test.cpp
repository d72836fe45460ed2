/*
 * Checks the provider against small tables written into the harness's resource folder, and then
 * the shipped tables themselves. The fixture writes four tables before each of its tests, and Make
 * builds a provider on the harness's resources and device. Since the current language is static,
 * building a provider changes it for the whole process, and the fixture puts it back afterwards.
 * The last test uses neither fixture nor provider: it parses the shipped files directly.
 */
#include "core/util/localization/LocalizedTextProvider.h"

#include "core/util/localization/LocalizedString.h"
#include "core/util/localization/StringTable.h"
#include "platform/engine/Device.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SystemLanguage.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

namespace Kestrix::Localization::Tests
{
namespace
{

namespace fs = std::filesystem;
using Engine::SystemLanguage;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class LocalizedTextProviderTest : public ::testing::Test
{
protected:
    // The harness member is constructed before this body runs, so WriteTable can already ask it
    // for the resource folder.
    LocalizedTextProviderTest()
    {
        // Each table mixes two entries with a comment and an empty line. LANG holds the table's
        // own name, which lets a test tell which table was loaded.
        for (const char* name : {"en", "de", "fr", "th"})
            WriteTable(name, std::string("# ") + name + "\nLANG," + name + "\n\nBUTTON_ON,on-" + name + "\n");
    }
    // The current language outlives the fixture, so it goes back to Auto lest one test's choice
    // reach the next.
    ~LocalizedTextProviderTest() override { LocalizedTextProvider::SetCurrentLanguage(Language::Auto); }

    void WriteTable(const std::string& name, const std::string& text)
    {
        // The ".txt" files lie where the provider's resource path "Strings/<language>" finds them.
        const fs::path folder = harness.runtime().resources().root() / "Strings";
        fs::create_directories(folder);
        std::ofstream(folder / (name + ".txt"), std::ios::binary) << text;
    }

    LocalizedTextProvider Make(Language languageOverride)
    {
        return LocalizedTextProvider(languageOverride, harness.runtime().resources(),
                                     harness.runtime().device());
    }

    Engine::Testing::Harness harness;
};

TEST_F(LocalizedTextProviderTest, ChoosesTheOverrideElseTheDeviceLanguage)
{
    struct Case
    {
        Language languageOverride;
        SystemLanguage device;
        Language expected;
    };
    // Spanish and Unknown stand for device languages without a table and must give English; the
    // last two rows show that an override wins whether or not the device's language has a table.
    const Case cases[] = {
        {Language::Auto, SystemLanguage::English, Language::en},
        {Language::Auto, SystemLanguage::German, Language::de},
        {Language::Auto, SystemLanguage::French, Language::fr},
        {Language::Auto, SystemLanguage::Thai, Language::th},
        {Language::Auto, SystemLanguage::Spanish, Language::en},
        {Language::Auto, SystemLanguage::Unknown, Language::en},
        {Language::fr, SystemLanguage::German, Language::fr},
        {Language::th, SystemLanguage::Spanish, Language::th},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.device) << " / " << static_cast<int>(c.languageOverride));
        // The device's language must be set before Make, because the constructor reads it.
        harness.runtime().device().SetSystemLanguage(c.device);
        const LocalizedTextProvider provider = Make(c.languageOverride);
        EXPECT_EQ(LocalizedTextProvider::CurrentLanguage(), c.expected);
        // Proves that the matching table was loaded, not merely that the right language was
        // chosen.
        EXPECT_EQ(provider.GetLocalString("LANG"), Engine::EnumToString(c.expected));
        // The detected language ignores the override.
        EXPECT_EQ(provider.DetectLanguage(), LocalizedTextProvider::FromSystemLanguage(c.device));
    }
}

TEST_F(LocalizedTextProviderTest, MissingTokensShowBetweenDollars)
{
    const LocalizedTextProvider provider = Make(Language::en);
    EXPECT_EQ(provider.GetLocalString("BUTTON_ON"), "on-en");
    // The token is absent from the fixture's tables, so the lookup returns the key itself between
    // the signs; an empty key leaves just the two signs.
    EXPECT_EQ(provider.GetLocalString("BUTTON_OFF"), "$BUTTON_OFF$");
    EXPECT_EQ(provider.GetLocalString(""), "$$");
    // The fixture's table has four lines, of which the comment and the empty line leave no entry.
    EXPECT_EQ(provider.LocalStrings().size(), 2u);
}

TEST_F(LocalizedTextProviderTest, AMissingTableIsLoggedAndLeavesEveryTokenMissing)
{
    // The fixture has already written this table, so it has to go before the provider is built.
    fs::remove(harness.runtime().resources().root() / "Strings" / "de.txt");
    const LocalizedTextProvider provider = Make(Language::de);
    // The language is published before the table is loaded, so a failed load does not change it
    // back.
    EXPECT_EQ(LocalizedTextProvider::CurrentLanguage(), Language::de);
    EXPECT_EQ(provider.GetLocalString("BUTTON_ON"), "$BUTTON_ON$");
    EXPECT_THAT(harness.Messages(Engine::LogType::Error), ElementsAre(HasSubstr("Strings/de")));
}

TEST_F(LocalizedTextProviderTest, TokenIdsListEveryLineOfTheEnglishDevelopmentTable)
{
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // GetTokenIds reads it. The line endings are mixed on purpose: "# en\r" must come back as "#
    // en".
    std::ofstream(LocalizedTextProvider::StringsPath() / "en.csv", std::ios::binary)
        << "# en\r\nLANG,en\n\nBUTTON_ON,on,off\nNO_COMMA\n";
    EXPECT_THAT(LocalizedTextProvider::GetTokenIds(),
                ElementsAre("# en", "LANG", "", "BUTTON_ON", "NO_COMMA"));
}

TEST_F(LocalizedTextProviderTest, LocalizedStringFallsBackToEnglish)
{
    // No provider is built here: the text follows the static current language. Thai has no entry
    // and gives the English "Hello", while a string with no texts at all gives the empty text.
    LocalizedString title;
    title.texts = {{Language::en, "Hello"}, {Language::de, "Hallo"}};
    LocalizedTextProvider::SetCurrentLanguage(Language::de);
    EXPECT_EQ(title.GetLocalized(), "Hallo");
    LocalizedTextProvider::SetCurrentLanguage(Language::th);
    EXPECT_EQ(title.GetLocalized(), "Hello");
    EXPECT_EQ(LocalizedString{}.GetLocalized(), "");
}

// The shipped tables: each one parses, they all hold the same tokens, and they hold the tokens
// the code asks for.
TEST(ShippedTextTables, HoldTheSameTokensInEveryLanguage)
{
    const fs::path folder = fs::path(KX_ASSETS_DIR) / "Resources" / "Strings";
    // Returns a sorted set, so the comparison below does not depend on the order of lines in the
    // files.
    const auto tokensOf = [&](const char* name)
    {
        std::ifstream in(folder / (std::string(name) + ".txt"), std::ios::binary);
        // An ASSERT cannot stand in a lambda that returns a value; after a failed open the test
        // goes on with an empty set.
        EXPECT_TRUE(in) << name;
        std::stringstream text;
        text << in.rdbuf();
        std::set<std::string> tokens;
        for (const auto& [token, value] : StringTable::Parse(text.str()))
        {
            EXPECT_FALSE(value.empty()) << name << ": " << token;
            tokens.insert(token);
        }
        return tokens;
    };
    // English is the yardstick: once the other sets equal it, checking the required tokens in
    // English covers all four languages.
    const std::set<std::string> english = tokensOf("en");
    for (const char* name : {"de", "fr", "th"})
        EXPECT_EQ(tokensOf(name), english) << name;
    for (const char* token :
         {"THOUSAND_LONG", "THOUSAND_SHORT", "MILLION_LONG", "MILLION_SHORT", "BILLION_LONG", "BILLION_SHORT",
          "TRILLION_LONG", "TRILLION_SHORT", "QUADRILLION_LONG", "QUADRILLION_SHORT", "BUTTON_ON",
          "BUTTON_OFF", "BUTTON_YES", "BUTTON_NO", "ERROR_TITLE", "ERROR_MESSAGE", "ERROR_CONTACT_SUPPORT"})
        EXPECT_TRUE(english.count(token)) << token;
}

} // namespace
} // namespace Kestrix::Localization::Tests
