/*
 * Pins the JSON save form of the player records and the small rules that their methods keep. The
 * record tests run through one table: an entry writes a new record, or reads a text and writes it
 * again, and the result is compared with a golden file. That works only because the fixture fixes
 * clock and zone and the settings ids are overwritten with constants. The later tests build a
 * record in memory or read a short text, and set their own clock where time counts.
 */
#include "core/data/BoostData.h"
#include "core/save/CoreSettings.h"
#include "core/save/NotificationState.h"
#include "core/save/PlayerData.h"
#include "core/save/PlayerSettings.h"
#include "platform/json/Serializer.h"
#include "platform/testing/Harness.h"
#include "platform/testing/ScopedTimeZone.h"
#include "platform/testing/ScopedWallClock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace Kestrix::SaveData::Tests
{
namespace
{

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;
using ProductId = Data::PurchaseData::Id;
using ::testing::HasSubstr;
using Zoravel::Data::AccessoryId;
using Zoravel::Game::AccessoryLookup;
using Zoravel::Game::WorldId;

// Opened as binary so that the comparison sees the file's own bytes, line endings included. A file
// that cannot be opened gives an empty string, so a wrong name shows up as a failed comparison.
std::string Golden(const std::string& name)
{
    std::ifstream file(std::string(KX_SAVE_TESTDATA) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// These take the place of the ids that a new PlayerSettings makes for itself, which would change
// its text from run to run. They differ, so a swap of the two members would show.
const Engine::Guid FirstId = Engine::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
const Engine::Guid SecondId = Engine::Guid::Parse("7c9e6679-7425-40de-944b-e07fc1f90ae7");

// New records at a fixed clock in a fixed zone, so "now" defaults have one text.
class RecordFormTest : public ::testing::Test
{
protected:
    Engine::Testing::ScopedTimeZone zone{Engine::Testing::ScopedTimeZone::CentralEurope};
    // In this zone 10:00 UTC on a day in May is 12:00 with offset +02:00, the form in which local
    // times appear in the expected texts.
    Engine::Testing::ScopedWallClock clock{DateTime(2024, 5, 1, 10, 0, 0, DateTimeKind::Utc)};
};

// Fails the test on a read error but still returns: an ASSERT can only be used in a void function.
// Without a value the caller gets a default T, so later checks run against defaults.
template <class T>
T Parsed(const std::string& text)
{
    Json::ReadResult<T> result = Json::Read<T>(text);
    EXPECT_FALSE(result.Failed()) << result.error;
    return result.value ? std::move(*result.value) : T{};
}

struct RecordCase
{
    const char* golden;
    std::function<std::string()> writeNew;          // a new record in its save form
    std::function<std::string(std::string)> reread; // a text read into a new record and written again
};

// fixIds runs between reading and writing: a text without ids, such as {}, leaves the ones that
// the new record made, and these have no fixed text. An empty function is skipped.
template <class T>
std::string RereadAs(const std::string& text, const std::function<void(T&)>& fixIds = {})
{
    T record = Parsed<T>(text);
    if (fixIds)
        fixIds(record);
    return Json::Write(record);
}

void FixSettingsIds(PlayerSettings& settings)
{
    settings.PlayerId = FirstId;
    settings.SurveyId = SecondId;
}

// Built once, on the first call. The lambdas make their records only when a test calls them, so
// defaults that read the clock come from the running fixture and not from the moment the table was
// built.
const std::vector<RecordCase>& RecordCases()
{
    static const std::vector<RecordCase> cases = {
        {"PlayerData.json", [] { return Json::Write(PlayerData()); },
         [](std::string text) { return RereadAs<PlayerData>(text); }},
        {"PlayerSettings.json",
         []
         {
             PlayerSettings settings;
             FixSettingsIds(settings);
             return Json::Write(settings);
         },
         [](std::string text) { return RereadAs<PlayerSettings>(text, FixSettingsIds); }},
        {"CoreSettings.json", [] { return Json::Write(CoreSettings()); },
         [](std::string text) { return RereadAs<CoreSettings>(text); }},
        {"NotificationState.json", [] { return Json::Write(NotificationState()); },
         [](std::string text) { return RereadAs<NotificationState>(text); }},
    };
    return cases;
}

// Member names, order, "$type" texts and defaults of every new record.
TEST_F(RecordFormTest, NewRecordsWriteTheirGoldenForm)
{
    for (const RecordCase& record : RecordCases())
    {
        SCOPED_TRACE(record.golden);
        EXPECT_EQ(record.writeNew(), Golden(record.golden));
    }
}

TEST_F(RecordFormTest, MissingMembersKeepTheirDefaults)
{
    for (const RecordCase& record : RecordCases())
    {
        SCOPED_TRACE(record.golden);
        EXPECT_EQ(record.reread("{}"), Golden(record.golden));
        // A golden file reads back into the same record.
        EXPECT_EQ(record.reread(Golden(record.golden)), Golden(record.golden));
    }

    // A world file from before the early store unlocks keeps what it has and defaults the rest.
    const PlayerData old = Parsed<PlayerData>(
        R"({"$type":"Kestrix.SaveData.PlayerData, Zoravel","MergeCount":5,"ExperienceLevel":4,"Unknown":[1,2]})");
    // The array under Unknown is passed over without failing the read. The level and the tutorial
    // flag checked below are not in the text and keep their defaults.
    EXPECT_EQ(old.MergeCount, 5);
    EXPECT_EQ(old.ExperienceLevel, 4);
    EXPECT_EQ(old.AdWatchStoreUnlockLevel, 0);
    EXPECT_TRUE(old.TutorialActive);

    // A text without $type is read as the type asked for.
    const CoreSettings core = Parsed<CoreSettings>(R"({"AgreedToPrivacyPolicy":true})");
    EXPECT_TRUE(core.AgreedToPrivacyPolicy);
    EXPECT_FALSE(core.HasPurchasedAnyItem);
}

// A member stored as null sets the field to nothing, a nested record too; and nothing writes
// back as null.
TEST_F(RecordFormTest, ANestedRecordStoredAsNullReadsAsNothing)
{
    // A new record holds a PromptStatus, so finding none after the read shows that the null was
    // applied and not that the member was left at its default.
    EXPECT_TRUE(PlayerSettings().PromptStatus.has_value());
    const PlayerSettings read = Parsed<PlayerSettings>(R"({"PromptStatus":null,"GemBalance":3})");
    EXPECT_FALSE(read.PromptStatus.has_value());
    EXPECT_EQ(read.GemBalance, 3);
    EXPECT_NE(Json::Write(read).find(R"("PromptStatus":null,)"), std::string::npos);
}

TEST_F(RecordFormTest, AFileOfAnotherTypeIsUnreadable)
{
    // The text names PlayerData while PlayerSettings is asked for. The second check puts the wrong
    // type one level down, in Slots, and the whole read still fails.
    EXPECT_TRUE(Json::Read<PlayerSettings>(R"({"$type":"Kestrix.SaveData.PlayerData, Zoravel"})").Failed());
    EXPECT_TRUE(Json::Read<PlayerData>(R"({"Slots":{"$type":"Kestrix.Tests.Nothing, Zoravel"}})").Failed());
}

TEST(PlayerSettingsTest, ANewInstallHasItsOwnIdsAndNoStartingWorld)
{
    const PlayerSettings first;
    const PlayerSettings second;
    EXPECT_FALSE(first.PlayerId.IsEmpty());
    EXPECT_NE(first.PlayerId, first.SurveyId);
    EXPECT_NE(first.PlayerId, second.PlayerId);
    EXPECT_EQ(first.CurrentWorld(), WorldId::World1);
    EXPECT_EQ(first.StartingWorld, WorldId::None);
    EXPECT_TRUE(first.SoundsOn && first.MusicOn && first.VibrationOn && first.BestBasketsEnabled);
    EXPECT_FALSE(first.AgreedToPrivacyPolicy || first.CloudSaveEnabled);
}

// The stored form of nested records, enumeration keys and the accessory placement key.
TEST_F(RecordFormTest, FilledCollectionsWriteTheirEntries)
{
    // Apart from AccessoryInventory, each map gets one entry, so its expected text does not depend
    // on how the map orders its keys.
    PlayerSettings settings;
    settings.PurchaseStatus[ProductId::NoAds] = true;
    Data::BoostData boost;
    boost.Name = "1h2x";
    // Only the boost's name and the quantity are stored, as Id and Qty; the rest of BoostData does
    // not reach the text.
    settings.BoostInventory["1h2x"] = {boost, 2};
    settings.ActiveBoosts.push_back({"5m2x", DateTime(2024, 5, 1, 12, 0, 0, DateTimeKind::Local)});
    settings.AccessoriesActive[{WorldId::World2, 4}] = AccessoryId::Crown;
    settings.AccessoryInventory[AccessoryId::Crown] = 1;
    // 34 is written in digits, as a value without a name, beside Crown, which as a key is written
    // by name.
    settings.AccessoryInventory[static_cast<AccessoryId>(34)] = 1;
    settings.DailyDeliveries[ProductId::GemDelivery] = {};
    settings.Notifications.push_back({Data::NotificationType::DailyBonus, 2});
    settings.Flags[PlayerFlag::FollowedFb] = true;
    // In a list the worlds are written as numbers, here 0 and 102; as map keys they are written by
    // name, like World5HousePets below.
    settings.UnlockedWorlds = {WorldId::World1, WorldId::EventSpring};
    settings.CoinBalance[WorldId::World5HousePets] = 12.5f;
    settings.TutorialProgress[Zoravel::Tutorial::TutorialType::Boost] = 3;
    settings.WorldBadges.push_back({WorldId::World2, Zoravel::Badge::WorldBadgeType::CrittersDiscovered,
                                    Zoravel::Badge::BadgeTier::Tier3});
    settings.ReferralLinkShort = "https://example.invalid/r/abc";
    PlayerData world;
    world.Slots[7] = {3, Zoravel::Game::ContainerType::Egg};
    CoreSettings core;
    core.ReceivedLinks.push_back({"https://example.invalid/l?referral=ABCDEF", DateTime::MinValue(),
                                  DynamicLinks::LinkStatus::Processed});

    const std::string settingsText = Json::Write(settings);
    // A fragment that closes its own brackets also fails when an extra entry or member appears.
    // The spellings NotifcationStatus and TutorialProgess belong to the stored form: the C++
    // member is TutorialProgress, but the saved text has to keep the other name.
    const std::vector<std::string> fragments = {
        R"("PurchaseStatus":{"$type":"System.Collections.Generic.Dictionary`2[[Kestrix.Data.PurchaseData+Id, Zoravel],[System.Boolean, mscorlib]], mscorlib","NoAds":true})",
        R"("BoostInventory":{"$type":"System.Collections.Generic.Dictionary`2[[System.String, mscorlib],[Kestrix.Data.BoostInventoryItem, Zoravel]], mscorlib","1h2x":{"$type":"Kestrix.Data.BoostInventoryItem, Zoravel","Id":"1h2x","Qty":2}})",
        R"("$values":[{"$type":"Kestrix.SaveData.ActiveBoostItem, Zoravel","Name":"5m2x","ActivationTime":"2024-05-01T12:00:00+02:00"}])",
        R"("AccessoryInventory":{"$type":"System.Collections.Generic.Dictionary`2[[Zoravel.Data.AccessoryId, Zoravel],[System.Int32, mscorlib]], mscorlib","Crown":1,"34":1})",
        R"("AccessoriesActive":{"$type":"System.Collections.Generic.Dictionary`2[[Zoravel.Game.AccessoryLookup, Zoravel],[Zoravel.Data.AccessoryId, Zoravel]], mscorlib","World2-4":3})",
        R"("DailyDeliveries":{"$type":"System.Collections.Generic.Dictionary`2[[Kestrix.Data.PurchaseData+Id, Zoravel],[Kestrix.SaveData.DailyDeliveryState, Zoravel]], mscorlib","GemDelivery":{"$type":"Kestrix.SaveData.DailyDeliveryState, Zoravel","PurchasedDate":"0001-01-01T00:00:00","LastCollectedDate":"0001-01-01T00:00:00"}})",
        R"("$values":[{"$type":"Kestrix.Data.NotifcationStatus, Zoravel","Type":1,"Count":2}])",
        R"("Flags":{"$type":"System.Collections.Generic.Dictionary`2[[Kestrix.SaveData.PlayerFlag, Zoravel],[System.Boolean, mscorlib]], mscorlib","FollowedFb":true})",
        R"("UnlockedWorlds":{"$type":"System.Collections.Generic.List`1[[Zoravel.Game.WorldLoader+WorldId, Zoravel]], mscorlib","$values":[0,102]})",
        R"("CoinBalance":{"$type":"System.Collections.Generic.Dictionary`2[[Zoravel.Game.WorldLoader+WorldId, Zoravel],[System.Single, mscorlib]], mscorlib","World5HousePets":12.5})",
        R"("TutorialProgess":{"$type":"System.Collections.Generic.Dictionary`2[[Zoravel.Tutorial.TutorialType, Zoravel],[System.Int32, mscorlib]], mscorlib","Boost":3})",
        R"("$values":[{"$type":"Zoravel.Badge.WorldBadge, Zoravel","WorldId":1,"Type":1,"Tier":2}])",
        R"("ReferralLinkShort":"https://example.invalid/r/abc")",
    };
    for (const std::string& fragment : fragments)
        EXPECT_THAT(settingsText, HasSubstr(fragment));
    EXPECT_THAT(
        Json::Write(world),
        HasSubstr(
            R"("Slots":{"$type":"System.Collections.Generic.Dictionary`2[[System.Int32, mscorlib],[Zoravel.SaveData.TileData, Zoravel]], mscorlib","7":{"$type":"Zoravel.SaveData.TileData, Zoravel","Type":3,"ContainerType":2}})"));
    EXPECT_THAT(
        Json::Write(core),
        HasSubstr(
            R"("$values":[{"$type":"Kestrix.DynamicLinks.DynamicLinkData, Zoravel","url":"https://example.invalid/l?referral=ABCDEF","receivedAt":"0001-01-01T00:00:00","status":1,"processed":true}])"));
}

TEST(PlayerSettingsTest, OlderFollowFlagNameStillReads)
{
    // The stored name FollowedFacebook lands on the flag that is written as FollowedFb. Writing
    // the record again gives that name, so the older one is accepted but does not come back.
    const PlayerSettings settings = Parsed<PlayerSettings>(
        R"({"Flags":{"$type":"System.Collections.Generic.Dictionary`2[[Kestrix.SaveData.PlayerFlag, Zoravel],[System.Boolean, mscorlib]], mscorlib","FollowedFacebook":true,"FollowedInstagram":true}})");
    EXPECT_EQ(settings.Flags.at(PlayerFlag::FollowedFb), true);
    EXPECT_EQ(settings.Flags.at(PlayerFlag::FollowedInstagram), true);
    EXPECT_THAT(Json::Write(settings), HasSubstr(R"(mscorlib","FollowedFb":true,"FollowedInstagram":true})"));
}

TEST(AccessoryLookupTest, KeyTexts)
{
    EXPECT_EQ(AccessoryLookup::ToKeyText({WorldId::World2, 4}), "World2-4");
    EXPECT_EQ(AccessoryLookup::ToKeyText({WorldId::World5HousePets, 12}), "World5HousePets-12");

    struct Case
    {
        const char* text;
        AccessoryLookup key;
    };
    // Reading is lenient. A world name that is not known becomes World1 but keeps its number, as
    // Foo-3 shows; a number that is absent or unreadable becomes 0; and what follows a second dash
    // is ignored, so World2-5-9 reads as World2 and 5.
    const Case cases[] = {
        {"World2-5", {WorldId::World2, 5}}, {"Foo-3", {WorldId::World1, 3}},
        {"World3-x", {WorldId::World3, 0}}, {"World4", {WorldId::World4, 0}},
        {"None-2", {WorldId::None, 2}},     {"World2-5-9", {WorldId::World2, 5}},
    };
    for (const Case& c : cases)
    {
        // Starts from a key that no case expects, so a parse that left it untouched would be
        // caught.
        AccessoryLookup key{WorldId::ComingSoon, 99};
        EXPECT_TRUE(AccessoryLookup::FromKeyText(c.text, key)) << c.text;
        EXPECT_EQ(key, c.key) << c.text;
    }
}

TEST(PlayerDataTest, PurchaseCountsAndOldPurchaseFlags)
{
    PlayerData data;
    EXPECT_EQ(data.GetPurchaseCount(4), 0);
    data.IncrementPurchaseCount(4);
    data.IncrementPurchaseCount(4);
    EXPECT_EQ(data.GetPurchaseCount(4), 2);
    EXPECT_EQ(data.PurchaseCounts.size(), 1u);

    data.PurchaseStatus[ProductId::NoAds] = true;
    // An entry stored as false means not bought, the same answer as for AdPass, which has no entry
    // here.
    data.PurchaseStatus[ProductId::MoreGifts] = false;
    EXPECT_TRUE(data.HasPurchasedItem(ProductId::NoAds));
    EXPECT_FALSE(data.HasPurchasedItem(ProductId::MoreGifts));
    EXPECT_FALSE(data.HasPurchasedItem(ProductId::AdPass));
}

TEST(PlayerSettingsTest, PurchasesAndTrials)
{
    Engine::Testing::ScopedWallClock clock(DateTime(2024, 5, 1, 10, 0, 0, DateTimeKind::Utc));
    const DateTime now = DateTime::Now();
    PlayerSettings settings;
    EXPECT_FALSE(settings.HasPurchasedAnyItem());

    settings.MarkAsPurchased(ProductId::StarterPack1);
    // Clearing takes away the item but not the fact that something was once bought:
    // HasPurchasedAnyItem stays true, so it must not be worked out from the items held now.
    settings.ClearItem(ProductId::StarterPack1);
    EXPECT_FALSE(settings.HasPurchasedItem(ProductId::StarterPack1));
    EXPECT_TRUE(settings.HasPurchasedAnyItem());

    // A second trial replaces the end time and does not add to it: the end is 30 minutes from now,
    // not 35. The use count goes on to 2.
    settings.TrialUpgrade(ProductId::FasterBundles, now + TimeSpan::FromMinutes(5));
    settings.TrialUpgrade(ProductId::FasterBundles, now + TimeSpan::FromMinutes(30));
    EXPECT_EQ(settings.UpgradeTrialUseCounts.at(ProductId::FasterBundles), 2);
    EXPECT_EQ(settings.ActiveUpgradeTrialEndTimes.at(ProductId::FasterBundles),
              now + TimeSpan::FromMinutes(30));
    EXPECT_TRUE(settings.IsTriallingItem(ProductId::FasterBundles));
    EXPECT_TRUE(settings.IsProductActive(ProductId::FasterBundles));

    // An end that lies one minute in the past counts as neither trialling nor active, while
    // FasterBundles still has its 30 minutes and keeps IsTriallingAnyItem true.
    settings.TrialUpgrade(ProductId::DoubleHearts, now - TimeSpan::FromMinutes(1));
    EXPECT_FALSE(settings.IsTriallingItem(ProductId::DoubleHearts));
    EXPECT_FALSE(settings.IsProductActive(ProductId::DoubleHearts));
    EXPECT_TRUE(settings.IsTriallingAnyItem());
}

TEST(PlayerSettingsTest, MinBundleTakesTheBestActiveUpgrade)
{
    Engine::Testing::ScopedWallClock clock(DateTime(2024, 5, 1, 10, 0, 0, DateTimeKind::Utc));
    const DateTime now = DateTime::Now();
    struct Case
    {
        std::vector<ProductId> bought;
        std::vector<std::pair<ProductId, DateTime>> trials;
        int expected;
    };
    // The highest bundle that is bought or on a running trial wins. An ended trial does not count,
    // so the third case gives 2 and not 3; a running one outranks a lower purchase, so the fourth
    // gives 3; and buying 4 before 2 still gives 4.
    const std::vector<Case> cases = {
        {{}, {}, 0},
        {{ProductId::BetterBundle1}, {}, 1},
        {{ProductId::BetterBundle2}, {{ProductId::BetterBundle3, now - TimeSpan::FromMinutes(1)}}, 2},
        {{ProductId::BetterBundle1}, {{ProductId::BetterBundle3, now + TimeSpan::FromMinutes(1)}}, 3},
        {{ProductId::BetterBundle4, ProductId::BetterBundle2}, {}, 4},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        PlayerSettings settings;
        for (ProductId id : cases[i].bought)
            settings.MarkAsPurchased(id);
        for (const auto& [id, end] : cases[i].trials)
            settings.TrialUpgrade(id, end);
        EXPECT_EQ(settings.MinBundle(), cases[i].expected) << "case " << i;
    }
}

TEST(PlayerSettingsTest, SetCurrentWorldLogsTheWorld)
{
    // Has to exist before the call, since it collects the log messages checked below.
    Engine::Testing::Harness harness;
    PlayerSettings settings;
    settings.SetCurrentWorld(WorldId::World3);
    EXPECT_EQ(settings.CurrentWorld(), WorldId::World3);
    EXPECT_THAT(harness.Messages(Engine::LogType::Log), ::testing::Contains("SetCurrentWorld: World3"));
}

TEST(CoreSettingsTest, ALinkReceivedAgainIsRenewed)
{
    Engine::Testing::ScopedWallClock clock(DateTime(2024, 5, 1, 10, 0, 0, DateTimeKind::Utc));
    CoreSettings core;
    EXPECT_TRUE(core.AddLink("https://example.invalid/l?token=1"));
    const DateTime firstSeen = core.ReceivedLinks.at(0).receivedAt;
    core.ReceivedLinks.at(0).status = DynamicLinks::LinkStatus::Processed;
    clock.Advance(TimeSpan::FromHours(1));

    // The same url again gives true and no second entry. Its status goes back to New, but
    // receivedAt keeps the first time although the clock has moved on by an hour.
    EXPECT_TRUE(core.AddLink("https://example.invalid/l?token=1"));
    ASSERT_EQ(core.ReceivedLinks.size(), 1u);
    EXPECT_EQ(core.ReceivedLinks[0].status, DynamicLinks::LinkStatus::New);
    EXPECT_EQ(core.ReceivedLinks[0].receivedAt, firstSeen);

    core.AddLink("https://example.invalid/l?token=2");
    EXPECT_EQ(core.ReceivedLinks.size(), 2u);
}

TEST(CoreSettingsTest, TheProcessedFlagIsWrittenButNotRead)
{
    // Status 0 and processed true contradict each other here; the status wins, because processed()
    // does not take up the stored flag.
    const CoreSettings core = Parsed<CoreSettings>(
        R"({"ReceivedLinks":[{"url":"u","receivedAt":"0001-01-01T00:00:00","status":0,"processed":true}]})");
    ASSERT_EQ(core.ReceivedLinks.size(), 1u);
    EXPECT_FALSE(core.ReceivedLinks[0].processed());
}

TEST(ActiveBoostItemTest, TimeRemainingRunsOnTheWallClock)
{
    Engine::Testing::ScopedWallClock clock(DateTime(2024, 5, 1, 10, 0, 0, DateTimeKind::Utc));
    Data::BoostData boost;
    boost.Name = "5m2x";
    // The duration comes from the boost and the start time from the item: 5 minutes less the 2
    // that passed leaves 3.
    boost.DurationMinutes = 5;
    const ActiveBoostItem item{"5m2x", DateTime::Now()};
    clock.Advance(TimeSpan::FromMinutes(2));
    EXPECT_EQ(ActiveBoostItem::TimeRemaining(boost, item), TimeSpan::FromMinutes(3));
    clock.Advance(TimeSpan::FromMinutes(4));
    // Six minutes have passed by now, and the result goes below zero, to minus 1; it does not stop
    // at zero when a boost has ended.
    EXPECT_EQ(ActiveBoostItem::TimeRemaining(boost, item), -TimeSpan::FromMinutes(1));
}

} // namespace
} // namespace Kestrix::SaveData::Tests
