/*
 * Checks the settings properties against the key table they are generated from. KX_REMOTE_KEYS is
 * expanded into rows whose readers turn each property's value into text, so keys of different
 * types can run through the same loops. The tests compare those texts with the built-in defaults,
 * with fetched values and with values that do not fit. They share the fixture's settings,
 * remoteConfig and log harness, and a server value counts only once FetchAndActivate has run after
 * it was set.
 */
#include "core/settings/RemoteKeys.h"

#include "core/settings/RemoteListParsing.h"
#include "core/settings/ServerSettingsFixture.test.h"
#include "platform/runtime/Enum.h"
#include "platform/runtime/Invariant.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Kestrix::Util::Tests
{
namespace
{

using ::testing::HasSubstr;

std::string Show(bool v)
{
    return v ? "true" : "false";
}
std::string Show(std::int32_t v)
{
    return Engine::Invariant::ToString(v);
}
std::string Show(float v)
{
    return Engine::Invariant::ToString(v);
}
// The quotes keep text apart from numbers and booleans: the string 30 shows as "30", the number as
// 30.
std::string Show(const std::string& v)
{
    return '"' + v + '"';
}
// Every number is followed by a semicolon, so 7 and 8 show as 7;8; and cannot be mistaken for 78.
std::string Show(const std::vector<std::int32_t>& v)
{
    std::string text;
    for (std::int32_t n : v)
        text += Show(n) + ";";
    return text;
}

// What a key's property must read while its built-in default applies: the default itself, or,
// where it is given as another type, the same value in the read type.
template <class T>
T ReadBack(const SettingDefault& given)
{
    // Chosen at compile time, so each T instantiates just its own conversion. A list's default is
    // held as text and goes through the same Split as the list parsers; a piece that is not a
    // whole number makes ParseInt32 throw.
    if constexpr (std::is_same_v<T, std::vector<std::int32_t>>)
    {
        T values;
        for (std::string_view piece : RemoteLists::Split(std::get<std::string>(given)))
            values.push_back(Engine::Invariant::ParseInt32(piece));
        return values;
    }
    else if (const T* same = std::get_if<T>(&given))
        return *same;
    else if constexpr (std::is_same_v<T, float>)
        return static_cast<float>(std::get<std::int32_t>(given));
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return std::stoi(std::get<std::string>(given));
    else if constexpr (std::is_same_v<T, bool>)
    {
        // A failed expectation does not stop the test, and false is returned either way. A default
        // held as neither bool nor text makes std::get throw.
        EXPECT_EQ(std::get<std::string>(given), "") << "only empty text reads as a boolean default";
        return false;
    }
    else
        return Engine::EnumToString(std::get<Zoravel::Game::RetentionGiftType>(given));
}

// A remote text that reads as another value than any default, and one that does not fit.
template <class T>
std::pair<std::string, std::string> RemoteText(const std::string& key)
{
    // The first text of each pair must read as T, the second must not: 12.5 is no whole number and
    // 1.0.0 is no number at all. Text takes anything, so its second entry is left empty and Row
    // passes it on as unfit.
    if constexpr (std::is_same_v<T, bool>)
        return {"yes", "maybe"}; // "off" instead where the default is true
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return {"123457", "12.5"};
    else if constexpr (std::is_same_v<T, float>)
        return {"12.75", "1.0.0"};
    else if constexpr (std::is_same_v<T, std::string>)
        return {"remote " + key, ""};
    else
        return {"7, 8", "7, eight"};
}

// One key of the table, with its property.
struct KeyRow
{
    std::string key;
    // False where the table gives None; such a key has a property but no entry in DefaultSettings.
    bool hasDefault;
    // Calls the property and shows its value as text, which hides T from the loops over the table.
    std::function<std::string(const FirebaseServerSettings&)> read;
    // Shows the default the same way, so that its result can be compared directly with that of
    // read.
    std::function<std::string(const SettingDefault&)> readBack;
    std::string remote;
    // What read must return once remote is active, in the form Show gives: remote "7, 8" becomes
    // 7;8;.
    std::string remoteRead;
    std::string unfit; // empty: every text fits
    // Lets a test find the rows whose remote value must be flipped.
    bool isBoolean;
};

// T is named by the caller and C is deduced from the member pointer, so a property whose return
// type differs from the table's read type does not compile. C must be FirebaseServerSettings or
// one of its bases, because read applies the pointer to such an object.
template <class T, class C>
KeyRow Row(std::string key, bool hasDefault, T (C::*property)() const)
{
    const auto [remote, unfit] = RemoteText<T>(key);
    // A starting value only; whichever branch is compiled replaces it. The literals there must
    // stay equal to those in RemoteText.
    std::string remoteRead = Show(T{});
    if constexpr (std::is_same_v<T, bool>)
        remoteRead = Show(true);
    else if constexpr (std::is_same_v<T, std::int32_t>)
        remoteRead = Show(123457);
    else if constexpr (std::is_same_v<T, float>)
        remoteRead = Show(12.75f);
    else if constexpr (std::is_same_v<T, std::string>)
        remoteRead = Show(remote);
    else
        remoteRead = Show(std::vector<std::int32_t>{7, 8});
    return {key,
            hasDefault,
            [property](const FirebaseServerSettings& s) { return Show((s.*property)()); },
            [](const SettingDefault& given) { return Show(ReadBack<T>(given)); },
            remote,
            remoteRead,
            unfit,
            std::is_same_v<T, bool>};
}

// The keys as the table lists them.
const std::vector<KeyRow>& Table()
{
    using Shared = IServerSettings;
    using Own = FirebaseServerSettings;
    // Built on the first call and then shared, so a test that needs other values must copy it.
    // Each table entry becomes one Row: its key and default are turned into text by the
    // preprocessor, and Face picks the class whose member is taken.
    static const std::vector<KeyRow> rows = {
#define KX_REMOTE_ROW(Key, Read, Face, Default)                                                              \
    Row<RemoteRead::Read>(#Key, std::string_view(#Default) != "None", &Face::Key),
        KX_REMOTE_KEYS(KX_REMOTE_ROW)
#undef KX_REMOTE_ROW
    };
    return rows;
}

class RemoteKeys : public ServerSettingsFixture
{
};

// What the remote configuration and the debug screen rely on, from the key table's own words.
TEST_F(RemoteKeys, KeysListEveryKeyWithADefaultInTableOrder)
{
    // Derived from the table itself, so the order is checked as well as the names.
    std::vector<std::string> expected;
    for (const KeyRow& row : Table())
        if (row.hasDefault)
            expected.push_back(row.key);
    // One row has no default, so 139 rows give 138 keys. A new key with a default raises both
    // counts, one without raises just the first.
    EXPECT_EQ(Table().size(), 139u);
    EXPECT_EQ(settings->Keys(), expected);
    ASSERT_EQ(settings->Keys().size(), 138u);
    // The two iterators come from separate calls, so this relies on Keys() giving the same vector
    // each time and not a copy.
    EXPECT_EQ(std::vector(settings->Keys().begin(), settings->Keys().begin() + 3),
              (std::vector<std::string>{"ShowBannerAds", "GiftBasketCap", "GiftBasketRange"}));
    EXPECT_EQ(std::vector(settings->Keys().end() - 3, settings->Keys().end()),
              (std::vector<std::string>{"ProductTrialCooldownInMinutes", "TwelveTraitsSurveyId",
                                        "TwelveTraitsReward"}));
    EXPECT_THAT(settings->Keys(), ::testing::Not(::testing::Contains("DisableIapItems")));

    // The service holds every default, in the same order, as its text.
    ASSERT_EQ(remoteConfig.defaults().size(), 138u);
    // The size check before the loop keeps both indexed reads in range.
    for (std::size_t i = 0; i < 138; ++i)
        EXPECT_EQ(remoteConfig.defaults()[i].first, settings->Keys()[i]);
}

TEST_F(RemoteKeys, DefaultsGivenAsAnotherTypeReadBackAsTheSameValue)
{
    // The stated return type hands back the stored entry; without it the lambda would copy the
    // variant. A misspelt key throws instead of comparing with some other entry.
    auto given = [&](std::string_view key) -> const SettingDefault&
    {
        for (const auto& [name, value] : settings->DefaultSettings())
            if (name == key)
                return value;
        throw std::out_of_range(std::string(key));
    };
    // These look at the stored type, the block after them at what the property makes of it: a
    // whole 1 reads as 1.0f, the text 30 as the number 30, and the enum value Boost as its name.
    EXPECT_TRUE(std::holds_alternative<std::int32_t>(given("GiftWeightExponent")));
    EXPECT_TRUE(std::holds_alternative<std::int32_t>(given("BonusGiftIntervalHours")));
    EXPECT_EQ(std::get<std::string>(given("MaxCalendarDays")), "30");
    EXPECT_EQ(std::get<std::string>(given("pAdReward_Top")), "");
    EXPECT_EQ(std::get<Zoravel::Game::RetentionGiftType>(given("RetentionGiftType")),
              Zoravel::Game::RetentionGiftType::Boost);

    EXPECT_EQ(settings->GiftWeightExponent(), 1.0f);
    EXPECT_EQ(settings->BonusGiftIntervalHours(), 8.0f);
    EXPECT_EQ(settings->MaxCalendarDays(), 30);
    EXPECT_FALSE(settings->pAdReward_Top());
    EXPECT_EQ(settings->RetentionGiftType(), "Boost");
    EXPECT_EQ(settings->GiftUnlockChance(), 0.15f);
    EXPECT_EQ(settings->AnimalStoreCostExponent(), 1.15f);
    EXPECT_EQ(settings->DisableIapItems(), "");
}

TEST_F(RemoteKeys, EveryPropertyReadsItsBuiltInDefaultBeforeAnyActivation)
{
    ASSERT_FALSE(settings->IsReady());
    // Counts only the rows with a default, since DefaultSettings has no entry for the others.
    std::size_t i = 0;
    for (const KeyRow& row : Table())
    {
        if (!row.hasDefault)
            continue;
        const auto& [key, given] = settings->DefaultSettings().at(i++);
        // Stops at the first mismatch, because every later pair would be shifted too.
        ASSERT_EQ(key, row.key);
        EXPECT_EQ(row.read(*settings), row.readBack(given)) << row.key;
    }
    // Reading a default before anything is activated is normal and must not be logged.
    EXPECT_EQ(harness.Messages(Engine::LogType::Warning).size(), 0u);
}

TEST_F(RemoteKeys, EveryPropertyReadsTheRemoteValueOfItsOwnKey)
{
    // A boolean is sent as the opposite of its default, so that each shows its own key's value.
    std::vector<KeyRow> rows = Table();
    // Works on a copy, as the shared table is const. The defaults must be read here, before the
    // fetch replaces them.
    for (KeyRow& row : rows)
        if (row.isBoolean && row.read(*settings) == "true")
        {
            row.remote = "off";
            row.remoteRead = "false";
        }
    // All keys are set before the single fetch, so a property that read a neighbour's key could
    // show that key's value.
    for (const KeyRow& row : rows)
        remoteConfig.SetServerValue(row.key, row.remote);
    FetchAndActivate();
    ASSERT_TRUE(settings->IsReady());
    for (const KeyRow& row : rows)
    {
        EXPECT_EQ(row.read(*settings), row.remoteRead) << row.key;
        // This call returns the raw text: where the property reads false, it still gives "off".
        EXPECT_EQ(settings->GetValueOrDefault(row.key), row.remote) << row.key;
    }
}

TEST_F(RemoteKeys, EveryPropertyReadsItsDefaultForAValueThatDoesNotFitWithOneWarning)
{
    // Taken while the defaults apply, one entry per table row, so that the same index fits both
    // lists.
    std::vector<std::string> before;
    for (const KeyRow& row : Table())
        before.push_back(row.read(*settings));
    std::size_t unfit = 0;
    for (const KeyRow& row : Table())
        if (!row.unfit.empty())
        {
            remoteConfig.SetServerValue(row.key, row.unfit);
            ++unfit;
        }
    FetchAndActivate();
    // Drops whatever the fetch logged, leaving only the warnings caused by the reads below.
    harness.ClearLogs();
    for (std::size_t i = 0; i < Table().size(); ++i)
    {
        const KeyRow& row = Table()[i];
        if (row.unfit.empty())
            continue;
        EXPECT_EQ(row.read(*settings), before[i]) << row.key;
        // The repeated read must give the default again but add no second warning; the count after
        // the loop would show one.
        EXPECT_EQ(row.read(*settings), before[i]) << row.key;
    }
    const std::vector<std::string> warnings = harness.Messages(Engine::LogType::Warning);
    // Must hold before warnings[0] is touched. The rows are read in table order, so the first
    // warning belongs to the first key.
    ASSERT_EQ(warnings.size(), unfit);
    EXPECT_THAT(warnings[0], HasSubstr("ShowBannerAds"));
}

} // namespace
} // namespace Kestrix::Util::Tests
