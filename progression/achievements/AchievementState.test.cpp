/*
 * Pins down how the achievement record is saved and queried. The first two tests send it through
 * JSON, once with a snapshot of each kind and once with entries that cannot be read; the others
 * check a new record's answers, the key strings, the numbers of the ids and the duration text.
 * Each test builds its own data, so they can run in any order.
 */
#include "progression/achievements/AchievementState.h"

#include "core/data/AccessoryId.h"
#include "platform/json/Serializer.h"
#include "progression/achievements/AchievementData.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace Kestrix::Achievement
{
namespace
{

using SaveData::AchievementState;
using Zoravel::Game::WorldId;

// Stores a new snapshot of kind T under the id, replacing an earlier one, and returns it for
// filling in. The reference stays valid until that entry is replaced or erased.
template <class T>
T& Put(AchievementState& state, AchievementId id)
{
    auto metadata = std::make_unique<T>();
    // Taken before the move, which leaves metadata null; the object itself stays where it is on
    // the heap.
    T& kept = *metadata;
    state.AchievementProcessorMetadata[id] = std::move(metadata);
    return kept;
}

// One snapshot of each kind, enum-keyed maps and enum values: what is written comes back.
TEST(AchievementState, RoundTripKeepsSnapshotKindsEnumKeysByNameAndValuesAsNumbers)
{
    AchievementState state;
    state.AdRewardCounts[WatchAdType::FreeCritter] = 2;
    state.ButterfliesCaught = 5;
    state.BoostHoursUsed = Engine::TimeSpan(1, 30, 0);
    state.ContainerOpenCounts[Zoravel::Game::ContainerType::Gift] = 3;
    state.AnimalMergeCounts["World1:3"] = 4;
    state.BoostsUsed["2x"] = 1;
    state.DailyBonusCounts[Data::DailyBonusType::Any] = 6;
    state.AnimalPuchaseCounts["None:0"] = 7;
    // Above 2,147,483,647, so a 32-bit step anywhere on the way would change the value. The spend
    // snapshot below uses 3,000,000,000 for the same reason.
    state.CurrencySpendCounts[Data::CurrencyType::Gems] = 5'000'000'000;
    state.ActiveAccessoryCounts["World2:Total"] = 1;
    // Stamps the current time, which the test cannot know beforehand, so only the presence of the
    // Weekly key is checked later.
    state.RefreshSnapshot(AchievementRefresh::Weekly);
    state.SetAchievementStatus(AchievementId::Use2xBoost, AchievementStatus::Completed);
    Put<SpendAchievementProcessorMetadata>(state, AchievementId::SpendGemsDaily1).StartValue = 3'000'000'000;
    Put<WatchAdAchievementProcessorMetadata>(state, AchievementId::FreeCrittersDaily1).StartValue = 1;
    // The reference matters: with plain auto the fields would be set on a copy and the stored
    // snapshot would keep its defaults.
    auto& merge = Put<MergeAchievementProcessorMetadata>(state, AchievementId::MergeCritter1World1);
    merge.AnimalLevelToMerge = 7;
    merge.StartValue = 2;
    merge.AnimalName = "Owl";
    merge.IsInitialized = true;
    Put<BoostAchievementProcessorMetadata>(state, AchievementId::Use2xBoost).StartValue = 3;
    Put<TotalMergeAchievementProcessorMetadata>(state, AchievementId::TotalMergeAnyDaily1).StartValue = 4;
    Put<ButterflyAchievementProcessorMetadata>(state, AchievementId::ButterfliesCaughtDaily1).StartValue = 5;
    Put<BoostDurationAchievementProcessorMetadata>(state, AchievementId::Use2HoursOfBoostsDaily1).StartValue =
        Engine::TimeSpan(0, 45, 0);
    Put<DailyBonusAchievementProcessorMetadata>(state, AchievementId::CollectXPDailyBonus1).StartValue = 6;
    Put<OpenContainerAchievementProcessorMetadata>(state, AchievementId::OpenBundles1).StartValue = 7;
    Put<BuyAchievementProcessorMetadata>(state, AchievementId::BuyCritters1).StartValue = 8;
    // No field is set here, so this kind is checked by its type alone.
    Put<TotalActiveAccessoryAchievementProcessorMetadata>(state, AchievementId::TotalActiveAccessory1);

    const std::string text = Json::Write(state);
    // A separate parser looks at the text first. Were writer and reader to share the same mistake,
    // the round trip alone would still pass.
    const auto json = nlohmann::ordered_json::parse(text);
    EXPECT_EQ(json["$type"], "Kestrix.SaveData.AchievementState, Zoravel");
    // The key is the enumerator's name while the value is its number: Completed is written as 2.
    EXPECT_EQ(json["AchievementStatuses"]["Use2xBoost"], 2);
    EXPECT_TRUE(json["AdRewardCounts"].contains("FreeCritter"));
    EXPECT_TRUE(json["LastAchievementRefresh"].contains("Weekly"));
    // The map holds base pointers, so the concrete kind has to be in the text for the reader to
    // create the right object.
    EXPECT_EQ(json["AchievementProcessorMetadata"]["MergeCritter1World1"]["$type"],
              "Kestrix.Achievement.MergeAchievementProcessorMetadata, Zoravel");

    auto read = Json::Read<AchievementState>(text);
    // ASSERT ends the test here on a failed read, before the value is dereferenced, and prints the
    // reader's message.
    ASSERT_TRUE(read.value) << read.error;
    const AchievementState& back = *read.value;
    EXPECT_EQ(back.CurrencySpendCounts.at(Data::CurrencyType::Gems), 5'000'000'000);
    EXPECT_EQ(back.BoostHoursUsed, Engine::TimeSpan(1, 30, 0));
    EXPECT_EQ(back.GetAchievementStatus(AchievementId::Use2xBoost), AchievementStatus::Completed);
    // Eleven Put calls with eleven different ids. The reader drops a bad snapshot with just a
    // warning, so a lost kind would show up in this count.
    ASSERT_EQ(back.AchievementProcessorMetadata.size(), 11u);
    // The cast gives null if the entry came back as another kind, and the ASSERT after it stops
    // the test before the pointer is used.
    const auto* spend = dynamic_cast<const SpendAchievementProcessorMetadata*>(
        back.AchievementProcessorMetadata.at(AchievementId::SpendGemsDaily1).get());
    ASSERT_NE(spend, nullptr);
    EXPECT_EQ(spend->StartValue, 3'000'000'000);
    const auto* mergeBack = dynamic_cast<const MergeAchievementProcessorMetadata*>(
        back.AchievementProcessorMetadata.at(AchievementId::MergeCritter1World1).get());
    ASSERT_NE(mergeBack, nullptr);
    EXPECT_EQ(mergeBack->AnimalLevelToMerge, 7);
    EXPECT_EQ(mergeBack->AnimalName, "Owl");
    EXPECT_TRUE(mergeBack->IsInitialized);
    const auto* duration = dynamic_cast<const BoostDurationAchievementProcessorMetadata*>(
        back.AchievementProcessorMetadata.at(AchievementId::Use2HoursOfBoostsDaily1).get());
    ASSERT_NE(duration, nullptr);
    EXPECT_EQ(duration->StartValue, Engine::TimeSpan(0, 45, 0));
    EXPECT_NE(dynamic_cast<const TotalActiveAccessoryAchievementProcessorMetadata*>(
                  back.AchievementProcessorMetadata.at(AchievementId::TotalActiveAccessory1).get()),
              nullptr);

    // A copy of the record copies its snapshots.
    AchievementState copy = back;
    // Comparing the written text covers every saved field at once. It also needs the copy to keep
    // LastSaveTime, which a newly constructed record would set to the current time.
    EXPECT_EQ(Json::Write(copy), Json::Write(back));
}

// A file from elsewhere (a cloud restore) may name a snapshot kind we do not make: that entry is
// missing, the rest loads.
TEST(AchievementState, UnknownSnapshotKindReadsAsMissingWithTheRestLoaded)
{
    // Of the three snapshots, the first has a known kind, the second names a foreign type and the
    // third has no type tag at all. In the text, a counter stands before them and a status after
    // them.
    const std::string text = R"({"$type":"Kestrix.SaveData.AchievementState, Zoravel","ButterfliesCaught":9,
        "AchievementProcessorMetadata":{
          "Use2xBoost":{"$type":"Kestrix.Achievement.BoostAchievementProcessorMetadata, Zoravel","StartValue":4},
          "Use10xBoost":{"$type":"System.Diagnostics.Process, System","StartInfo":"x"},
          "Use50xBoost":{"StartValue":1}},
        "AchievementStatuses":{"Use2xBoost":1}})";
    auto read = Json::Read<AchievementState>(text);
    ASSERT_TRUE(read.value) << read.error;
    EXPECT_EQ(read.value->ButterfliesCaught, 9);
    // Both bad entries are gone and the good one is kept, so one of three remains.
    EXPECT_EQ(read.value->AchievementProcessorMetadata.size(), 1u);
    EXPECT_TRUE(read.value->AchievementProcessorMetadata.contains(AchievementId::Use2xBoost));
    // This status comes after the dropped entries in the text, so it shows that they did not end
    // the read early. The stored 1 means Unlocked.
    EXPECT_EQ(read.value->GetAchievementStatus(AchievementId::Use2xBoost), AchievementStatus::Unlocked);
}

TEST(AchievementState, NewRecordQueries)
{
    AchievementState state;
    // Must come before the GetLastRefresh call below, which adds the Weekly entry.
    EXPECT_TRUE(state.LastAchievementRefresh.empty());
    EXPECT_EQ(state.GetLastRefresh(AchievementRefresh::Weekly), Engine::DateTime::MinValue());
    EXPECT_EQ(state.LastAchievementRefresh.count(AchievementRefresh::Weekly), 1u)
        << "stored for the next save";
    EXPECT_EQ(state.GetAchievementStatus(AchievementId::OpenBundles3), AchievementStatus::Locked);
    // The status query just above answered Locked without storing it, so no id is listed.
    EXPECT_TRUE(state.GetAchievementIdsWithStatus(AchievementStatus::Locked).empty());
    EXPECT_EQ(state.BoostHoursUsed, Engine::TimeSpan::Zero());

    state.SetAchievementStatus(AchievementId::OpenBundles3, AchievementStatus::Unlocked);
    // The stamp is made by SetAchievementStatus itself; the test never writes it.
    EXPECT_TRUE(state.LastAchievementStatusUpdate.contains(AchievementId::OpenBundles3));
}

// The expected keys are spelled out because they are stored in the saved counters: with another
// format, counts saved earlier would no longer be found.
TEST(AchievementState, KeyBuilders)
{
    EXPECT_EQ(AchievementState::AnimalKey(WorldId::None, 0), "None:0");
    // The world part is the enumerator's full name, and a level of two digits gets no padding.
    EXPECT_EQ(AchievementState::AnimalKey(WorldId::World5HousePets, 12), "World5HousePets:12");
    EXPECT_EQ(AchievementState::AccessoryKey(WorldId::World2, AchievementState::TotalAccessories),
              "World2:Total");
    // The enum overload turns the accessory into its name and then builds the key as the text
    // overload does.
    EXPECT_EQ(AchievementState::AccessoryKey(WorldId::World1, Zoravel::Data::AccessoryId::CowboyHat),
              "World1:CowboyHat");
}

// The blocks' first and last values.
TEST(AchievementState, IdBlocksEnds)
{
    // Testing both ends of a block catches an id added or removed inside it when the numbers
    // simply count up: one more in the block from 1000 would push its last id from 1005 to 1006.
    const std::pair<AchievementId, int> ends[] = {
        {AchievementId::UpgradeGiftBasketsDaily1, 0},
        {AchievementId::WelcomeBackBonusDaily1, 52},
        {AchievementId::Use2xBoost, 1000},
        {AchievementId::Use50xBoost2Times, 1005},
        {AchievementId::MergeCritter1World1, 2000},
        {AchievementId::MergeCritter6World5, 2035},
        {AchievementId::CollectXPDailyBonus1, 3000},
        {AchievementId::CollectAnimalDailyBonus6, 3017},
        {AchievementId::OpenBundles1, 4000},
        {AchievementId::OpenSurpriseBaskets6, 4011},
        {AchievementId::BuyCritters1, 5000},
        {AchievementId::BuyCritters6, 5005},
        {AchievementId::TotalActiveAccessory1, 6000},
        {AchievementId::TotalActiveAccessory6, 6005},
    };
    for (const auto& [id, value] : ends)
        EXPECT_EQ(static_cast<int>(id), value) << Engine::EnumToString(id);
    // The blocks above hold 53, 6, 36, 18, 12, 6 and 6 values, which makes 137, so the total
    // agrees with blocks that have no gaps.
    EXPECT_EQ(Engine::EnumValues<AchievementId>().size(), 137u);
    EXPECT_EQ(static_cast<int>(AchievementCategory::Other), 100);
}

TEST(AchievementState, DurationString)
{
    struct Case
    {
        int days, hours, minutes, seconds;
        const char* text;
    };
    // Only the largest unit that is not zero is shown and the rest is cut off: 2 days 5 hours
    // gives "2d". Minutes carry over first, so 90 of them give "1h". Less than a minute gives
    // "00:00:00".
    const Case cases[] = {
        {2, 5, 0, 0, "2d"},        {0, 10, 30, 0, "10h"}, {0, 0, 45, 0, "45m"},
        {0, 0, 0, 30, "00:00:00"}, {0, 0, 90, 0, "1h"},
    };
    for (const Case& c : cases)
    {
        // A new object for each case, with all four parts set, so neither defaults nor the
        // previous case can affect the text.
        BoostDurationAchievementData data;
        data.DurationDays = c.days;
        data.DurationHours = c.hours;
        data.DurationMinutes = c.minutes;
        data.DurationSeconds = c.seconds;
        EXPECT_EQ(data.DurationString(), c.text);
    }
}

} // namespace
} // namespace Kestrix::Achievement
