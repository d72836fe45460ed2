/*
 * Runs the progress rules against in-memory saves, with processors made by the real factory. Most
 * tests set a counter, start a processor so that its snapshot is taken, then change the counter
 * directly in the saved state and read progress again. Processors read that state live, so no
 * notification is needed between the steps. The tests also start a second processor on the same
 * record to show what the snapshot preserves, and ask for kinds that have no rule.
 */
#include "progression/achievements/AchievementProcessors.h"

#include "core/data/worlds/AnimalSet.h"
#include "core/testing/RecordingRecordSaveManager.h"
#include "core/testing/RecordingSaveManager.h"
#include "progression/achievements/AchievementProcessorFactory.h"

#include <gtest/gtest.h>

#include <functional>

namespace Kestrix::Achievement
{
namespace
{

using SaveData::AchievementState;
using Zoravel::Game::ContainerType;
using Zoravel::Game::WorldId;

// The world of one test. The factory holds references to the saves, the animals and the player, so
// this object must outlive the processors it starts.
struct Processors
{
    Processors()
    {
        // Names count from 1 and indexes from 0: "Animal7" is at index 6, which lets the merge
        // test catch a slip of one.
        for (int level = 1; level <= 12; ++level)
        {
            Zoravel::Data::AnimalData animal;
            animal.AnimalName = "Animal" + std::to_string(level);
            animals.Animals.push_back(animal);
        }
    }

    // Creates and activates in one step, or returns null where the kind has no rule. The processor
    // keeps a reference to the record, so the caller has to hold the record for as long.
    std::unique_ptr<IAchievementProcessor> Start(const AchievementDataBase& record)
    {
        auto processor = factory.Create(record);
        if (processor)
            processor->Initialize();
        return processor;
    }

    std::pair<std::int64_t, std::int64_t> Progress(IAchievementProcessor& processor)
    {
        // Starts at -1, a value no test expects, so a GetProgress that left either output
        // unwritten would show up.
        std::int64_t current = -1, max = -1;
        processor.GetProgress(current, max);
        return {current, max};
    }

    // The saves, player and animals stand before the factory because members are built in order of
    // declaration and the factory binds to them.
    Testing::RecordingRecordSaveManager<AchievementState> saves;
    Testing::RecordingSaveManager player;
    Zoravel::Data::AnimalSet animals;
    AchievementProcessorFactory factory{saves, animals, player};
    // A shortcut to the same state the processors read; writing through it is how the tests raise
    // counters.
    AchievementState& state = saves.data;
};

// Fills in what the kinds have in common. The type is not checked against T, which the last test
// uses to build a mislabelled record.
template <class T>
std::unique_ptr<T> Record(AchievementType type, AchievementId id = AchievementId::Use2xBoost,
                          WorldId world = WorldId::None)
{
    auto record = std::make_unique<T>();
    record->Type = type;
    record->AchievementId = id;
    record->WorldId = world;
    return record;
}

// Each kind reads its counter less its start, against its target: a start of 2, then 3 more.
TEST(AchievementProcessors, EachKindCountsFromItsSnapshotToItsTarget)
{
    // One kind under test: how to build its record with a target of 3, and how to raise its
    // counter by n.
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<AchievementDataBase>()> record;
        std::function<void(AchievementState&, int)> add;
    };
    const Case cases[] = {
        {"spend",
         []
         {
             auto r = Record<SpendAchievementData>(AchievementType::SpendAchievement);
             // The record and the counter below use the same currency; a different one would leave
             // progress at 0.
             r->Currency = Data::CurrencyType::Hearts;
             r->SpendAmount = 3;
             return r;
         },
         [](AchievementState& s, int n) { s.CurrencySpendCounts[Data::CurrencyType::Hearts] += n; }},
        {"watch ad",
         []
         {
             auto r = Record<WatchAdAchievementData>(AchievementType::WatchAdAchievement);
             r->AdType = WatchAdType::FreeCritter;
             r->Amount = 3;
             return r;
         },
         [](AchievementState& s, int n) { s.AdRewardCounts[WatchAdType::FreeCritter] += n; }},
        {"boost",
         []
         {
             auto r = Record<BoostAchievementData>(AchievementType::BoostAchievement);
             r->BoostName = "10x";
             r->NumberOfBoosts = 3;
             return r;
         },
         [](AchievementState& s, int n) { s.BoostsUsed["10x"] += n; }},
        {"total merge of one world",
         []
         {
             // The world decides the key: World2 with the total level 0 is "World2:0", the entry
             // raised below.
             auto r = Record<TotalMergeAchievementData>(AchievementType::TotalMergeAchievement,
                                                        AchievementId::TotalMergeAnyDaily1, WorldId::World2);
             r->NumberOfMerges = 3;
             return r;
         },
         [](AchievementState& s, int n) { s.AnimalMergeCounts["World2:0"] += n; }},
        {"butterflies",
         []
         {
             auto r = Record<ButterflyAchievementData>(AchievementType::ButterflyAchievement);
             r->NumberOfButterfliesToCatch = 3;
             return r;
         },
         [](AchievementState& s, int n) { s.ButterfliesCaught += n; }},
        {"daily bonus",
         []
         {
             auto r = Record<DailyBonusAchievementData>(AchievementType::DailyBonusAchievement);
             r->BonusType = Data::DailyBonusType::XP;
             r->Amount = 3;
             return r;
         },
         [](AchievementState& s, int n) { s.DailyBonusCounts[Data::DailyBonusType::XP] += n; }},
        {"bundles: eggs, free bundles and new animals",
         []
         {
             auto r = Record<OpenContainerAchievementData>(AchievementType::OpenContainerAchievement);
             r->Container = OpenContainerAchievementData::OpenContainerType::Bundle;
             r->OpenCount = 3;
             return r;
         },
         [](AchievementState& s, int n)
         {
             // The n openings are split over two of the bundle counters, so the case passes only
             // if they are added: for 2 it is one egg and one free bundle.
             s.ContainerOpenCounts[ContainerType::Egg] += n - 1;
             s.ContainerOpenCounts[ContainerType::Free] += 1;
             // Raised with each call, so a rule that counted gifts as bundles would go past the
             // target early.
             s.ContainerOpenCounts[ContainerType::Gift] += 5; // a basket, not a bundle
         }},
        {"baskets: gifts and special deliveries",
         []
         {
             auto r = Record<OpenContainerAchievementData>(AchievementType::OpenContainerAchievement);
             r->Container = OpenContainerAchievementData::OpenContainerType::Basket;
             r->OpenCount = 3;
             return r;
         },
         [](AchievementState& s, int n)
         {
             // The mirror of the case before: gifts and special deliveries together make n, while
             // the new animals must be left out.
             s.ContainerOpenCounts[ContainerType::Gift] += n - 1;
             s.ContainerOpenCounts[ContainerType::SpecialDelivery] += 1;
             s.ContainerOpenCounts[ContainerType::NewAnimal] += 5; // a bundle
         }},
        {"purchases in all worlds",
         []
         {
             auto r = Record<BuyAchievementData>(AchievementType::BuyAchievement);
             r->NumberOfPurchases = 3;
             // The record keeps the default world None, whose key holds the total over all worlds.
             return r;
         },
         [](AchievementState& s, int n) { s.AnimalPuchaseCounts["None:0"] += n; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // New for each case, so no counter or snapshot passes from one kind to the next.
        Processors w;
        auto record = c.record();
        // Raised before activation, so this becomes the start and must not count as progress.
        c.add(w.state, 2);
        auto processor = w.Start(*record);
        // Stops the test here if the factory made nothing, since the lines below use the
        // processor.
        ASSERT_NE(processor, nullptr);
        EXPECT_EQ(w.Progress(*processor), (std::pair<std::int64_t, std::int64_t>{0, 3}));
        EXPECT_FALSE(processor->IsCompleted());
        // The counter is now 4, less the start of 2: progress 2, one short of the target.
        c.add(w.state, 2);
        EXPECT_EQ(w.Progress(*processor).first, 2);
        EXPECT_FALSE(processor->IsCompleted());
        // The counter reaches 5 and progress 3, exactly the target, which already counts as
        // complete.
        c.add(w.state, 1);
        EXPECT_EQ(w.Progress(*processor).first, 3);
        EXPECT_TRUE(processor->IsCompleted());
    }
}

// The two accessories worn before activation count at once, where the other kinds would begin at
// 0.
TEST(AchievementProcessors, WornAccessoriesCountWhatIsWornNowWithoutASnapshotStart)
{
    Processors w;
    auto record =
        Record<TotalActiveAccessoryAchievementData>(AchievementType::TotalActiveAccessoryAchievement,
                                                    AchievementId::TotalActiveAccessory1, WorldId::World1);
    record->NumberOfActiveAccessories = 3;
    w.state.ActiveAccessoryCounts["World1:Total"] = 2;
    auto processor = w.Start(*record);
    EXPECT_EQ(w.Progress(*processor), (std::pair<std::int64_t, std::int64_t>{2, 3}));
    // Set to 3 outright: the rule looks at the present number, not at how many were added.
    w.state.ActiveAccessoryCounts["World1:Total"] = 3;
    EXPECT_TRUE(processor->IsCompleted());
}

// A spend quest activated with 1,200 gems spent and a target of 50 completes at 1,250; a new
// processor reuses the saved start; Destroy drops it.
TEST(AchievementProcessors, SnapshotIsReusedUntilDestroyed)
{
    Processors w;
    auto record =
        Record<SpendAchievementData>(AchievementType::SpendAchievement, AchievementId::SpendGemsDaily1);
    record->SpendAmount = 50;
    // Spent before the quest begins, so it becomes the saved start.
    w.state.CurrencySpendCounts[Data::CurrencyType::Gems] = 1200;
    auto first = w.Start(*record);
    // 1,249 less 1,200 is 49, one gem short of the target.
    w.state.CurrencySpendCounts[Data::CurrencyType::Gems] = 1249;
    EXPECT_FALSE(first->IsCompleted());

    // A second processor for the same id finds the snapshot in the state and takes no new one, as
    // after a restart with the save loaded.
    auto again = w.Start(*record);
    EXPECT_EQ(w.Progress(*again).first, 49) << "the start of 1,200 is kept";
    w.state.CurrencySpendCounts[Data::CurrencyType::Gems] = 1250;
    EXPECT_TRUE(again->IsCompleted());

    // Erases the snapshot from the state. The first processor pointed at the same one, so it must
    // not be asked for progress after this.
    again->Destroy();
    EXPECT_FALSE(w.state.AchievementProcessorMetadata.contains(AchievementId::SpendGemsDaily1));
    // With nothing kept, a new start is taken at the present 1,250, so progress is back to 0.
    auto fresh = w.Start(*record);
    EXPECT_EQ(w.Progress(*fresh).first, 0);

    // A saved snapshot of another kind is taken as missing.
    w.state.AchievementProcessorMetadata[AchievementId::SpendGemsDaily1] =
        std::make_unique<ButterflyAchievementProcessorMetadata>();
    // The kept snapshot fails the cast to the spend kind, so Initialize makes a new one and puts
    // it under the same id.
    auto replaced = w.Start(*record);
    EXPECT_NE(dynamic_cast<SpendAchievementProcessorMetadata*>(replaced->GetMetadata()), nullptr);
}

// Distance 2 from a highest animal of index 9: merges of level 7, named after index 6, whatever
// the highest animal becomes.
TEST(AchievementProcessors, MergeAchievementFixesItsLevelAtTheFirstActivation)
{
    Processors w;
    auto record = Record<MergeAchievementData>(AchievementType::MergeAchievement,
                                               AchievementId::MergeCritter1World1, WorldId::World1);
    record->DistanceFromMaxUnlockedAnimal = 2;
    record->NumberOfMerges = 2;
    // 9 less the distance of 2 fixes level 7.
    w.player.playerData.MaxUnlockLevel = 9;
    // Merges made before activation, which become the start of 4.
    w.state.AnimalMergeCounts["World1:7"] = 4;
    auto processor = w.Start(*record);
    auto* metadata = dynamic_cast<MergeAchievementProcessorMetadata*>(processor->GetMetadata());
    ASSERT_NE(metadata, nullptr);
    EXPECT_EQ(metadata->AnimalLevelToMerge, 7);
    EXPECT_EQ(metadata->AnimalName, "Animal7");
    EXPECT_EQ(metadata->StartValue, 4);

    // Worked out afresh, 11 less 2 would give level 9; the kept snapshot must hold on to 7.
    w.player.playerData.MaxUnlockLevel = 11;
    auto later = w.Start(*record);
    EXPECT_EQ(dynamic_cast<MergeAchievementProcessorMetadata*>(later->GetMetadata())->AnimalLevelToMerge, 7);
    // Counted under another level's key, so these five merges must not help.
    w.state.AnimalMergeCounts["World1:8"] += 5;
    // Level 7 goes from 4 to 6; less the start of 4 this is 2, the target.
    w.state.AnimalMergeCounts["World1:7"] += 2;
    EXPECT_TRUE(later->IsCompleted());
}

// The highest level 3 less the distance 3 gives 0, which is below the first animal: an error is
// logged, and no name or start is taken.
TEST(AchievementProcessors, MergeAchievementBelowItsDistanceKeepsDefaults)
{
    Processors w;
    auto record = Record<MergeAchievementData>(AchievementType::MergeAchievement,
                                               AchievementId::MergeCritter2World1, WorldId::World1);
    record->DistanceFromMaxUnlockedAnimal = 3;
    w.player.playerData.MaxUnlockLevel = 3;
    auto processor = w.Start(*record);
    auto* metadata = dynamic_cast<MergeAchievementProcessorMetadata*>(processor->GetMetadata());
    EXPECT_TRUE(metadata->AnimalName.empty());
    EXPECT_EQ(metadata->StartValue, 0);
    // The flag is set even so, which keeps later activations from trying again.
    EXPECT_TRUE(metadata->IsInitialized);
}

// A 2-hour quest: 30 minutes used shows 25 / 100, 3 hours 150 / 100 and complete; a target of
// no length is complete at 100 / 100.
TEST(AchievementProcessors, BoostTimeShowsPercentOfItsTarget)
{
    Processors w;
    auto record = Record<BoostDurationAchievementData>(AchievementType::BoostDurationAchievement,
                                                       AchievementId::Use2HoursOfBoostsDaily1);
    record->DurationHours = 2;
    // Five hours used before activation become the start and add nothing to the percent.
    w.state.BoostHoursUsed = Engine::TimeSpan(5, 0, 0);
    auto processor = w.Start(*record);
    EXPECT_EQ(w.Progress(*processor), (std::pair<std::int64_t, std::int64_t>{0, 100}));
    // 30 minutes past the start, of a 120-minute target, is 25 percent.
    w.state.BoostHoursUsed += Engine::TimeSpan(0, 30, 0);
    EXPECT_EQ(w.Progress(*processor), (std::pair<std::int64_t, std::int64_t>{25, 100}));
    EXPECT_FALSE(processor->IsCompleted());
    // Now three hours past the start: 180 of 120 minutes is 150, which shows that the percent is
    // not capped.
    w.state.BoostHoursUsed += Engine::TimeSpan(2, 30, 0);
    EXPECT_EQ(w.Progress(*processor), (std::pair<std::int64_t, std::int64_t>{150, 100}));
    EXPECT_TRUE(processor->IsCompleted());

    // Its duration is left unset, which gives the target of no length. It has an id of its own, so
    // it does not pick up the first quest's snapshot.
    auto none = Record<BoostDurationAchievementData>(AchievementType::BoostDurationAchievement,
                                                     AchievementId::Use10HoursOfBoostsWeekly1);
    auto zero = w.Start(*none);
    EXPECT_EQ(w.Progress(*zero), (std::pair<std::int64_t, std::int64_t>{100, 100}));
    EXPECT_TRUE(zero->IsCompleted());
}

// Create answers with null, not with an error, so callers have to check before they use the
// result.
TEST(AchievementProcessors, KindsWithoutARuleGetNoProcessor)
{
    Processors w;
    auto collection = Record<TotalMergeAchievementData>(AchievementType::CollectionAchievement);
    EXPECT_EQ(w.factory.Create(*collection), nullptr);
    // The type says spend but the object is a total-merge record; the factory must not build a
    // spend rule that would read fields the record does not have.
    auto mislabelled = Record<TotalMergeAchievementData>(AchievementType::SpendAchievement);
    EXPECT_EQ(w.factory.Create(*mislabelled), nullptr);
}

} // namespace
} // namespace Kestrix::Achievement
