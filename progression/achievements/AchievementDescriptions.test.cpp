/*
 * Checks the descriptions of the eleven supported kinds, and that a collection record has none.
 * The fake texts repeat the token's own name with both placeholders, so one expected string shows
 * which token was chosen and what was filled in. The records go into the set first, Build then
 * creates the tracker that the descriptions need, and Enable starts it. The merge text is checked
 * on both sides of Enable, because its animal name comes from the running tracker.
 */
#include "progression/achievements/AchievementDescriptions.h"

#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "progression/achievements/AchievementFixture.test.h"

#include <gtest/gtest.h>

namespace Kestrix::Achievement
{
namespace
{

using Testing::AchievementWorld;
using Testing::AddRecord;
using Zoravel::Game::WorldId;

// Bundles the fake texts, the formatter that reads them and the achievement world, so a test needs
// a single local variable.
struct Texts
{
    Texts()
    {
        // sizeof counts the literal's closing zero, so subtracting 1 gives the prefix length of
        // 24. "ACHIEVEMENT_DESCRIPTION_SPEND" therefore gets the text "SPEND XXX|YYY".
        for (const char* token :
             {"ACHIEVEMENT_DESCRIPTION_SPEND", "ACHIEVEMENT_DESCRIPTION_WATCH_AD_FREE_CRITTER",
              "ACHIEVEMENT_DESCRIPTION_WATCH_AD", "ACHIEVEMENT_DESCRIPTION_MERGE_LEVEL",
              "ACHIEVEMENT_DESCRIPTION_SINGLE_BOOST", "ACHIEVEMENT_DESCRIPTION_BOOST",
              "ACHIEVEMENT_DESCRIPTION_DAY_MERGE", "ACHIEVEMENT_DESCRIPTION_NIGHT_MERGE",
              "ACHIEVEMENT_DESCRIPTION_MERGE", "ACHIEVEMENT_DESCRIPTION_BUTTERFLY",
              "ACHIEVEMENT_DESCRIPTION_BOOST_DURATION", "ACHIEVEMENT_DESCRIPTION_DAILY_BONUS",
              "ACHIEVEMENT_DESCRIPTION_DAILY_BONUS_TYPE", "ACHIEVEMENT_DESCRIPTION_CONTAINER",
              "ACHIEVEMENT_DESCRIPTION_BUY", "ACHIEVEMENT_DESCRIPTION_ACCESSORIES"})
            text.Set(token, std::string(token).substr(sizeof "ACHIEVEMENT_DESCRIPTION_" - 1) + " XXX|YYY");
        // The names differ from their tokens, so a token that was inserted without being looked up
        // would fail the test.
        text.Set("GEMS", "Juwelen");
        text.Set("HEARTS", "Herzen");
        text.Set("BUNDLES", "Bündel");
        text.Set("GIFT_BASKETS", "Körbe");
        text.Set("CRITTERS_FROM_CRITTER_SHOP", "Tierchen");
        // Replaces the text set by the loop, to cover a text that has one placeholder.
        text.Set("ACHIEVEMENT_DESCRIPTION_BUTTERFLY", "Fange XXX Falter"); // no YYY
    }

    Localization::Tests::FakeTextProvider text;
    // Must stay below text: members are initialised in the order of declaration, and the formatter
    // is built from it.
    Util::NumberFormatter formatter{text};
    AchievementWorld world;
};

TEST(AchievementDescriptions, EachKindFillsItsToken)
{
    Texts t;
    AchievementSet& set = t.world.set;
    // The returned reference stays valid while more records are added, because the set's vector
    // moves its pointers and not the records.
    auto& spend = AddRecord<SpendAchievementData>(
        set, AchievementId::SpendGemsDaily1, AchievementType::SpendAchievement, AchievementRefresh::Daily);
    spend.SpendAmount = 50;
    auto& ad =
        AddRecord<WatchAdAchievementData>(set, AchievementId::FreeCrittersDaily1,
                                          AchievementType::WatchAdAchievement, AchievementRefresh::Daily);
    ad.AdType = WatchAdType::FreeCritter;
    ad.Amount = 2;
    // A count of 1 leads to the single wording; the next record has the same boost with a count of
    // 4 and leads to the plural one.
    auto& single = AddRecord<BoostAchievementData>(
        set, AchievementId::Use2xBoost, AchievementType::BoostAchievement, AchievementRefresh::Never);
    single.NumberOfBoosts = 1;
    single.BoostName = "2x";
    auto& boosts = AddRecord<BoostAchievementData>(
        set, AchievementId::Use2xBoost4Times, AchievementType::BoostAchievement, AchievementRefresh::Never);
    boosts.NumberOfBoosts = 4;
    boosts.BoostName = "2x";
    // World1 gives the day text. The next record keeps the default world, None, and gives the
    // general text.
    auto& day = AddRecord<TotalMergeAchievementData>(
        set, AchievementId::TotalMergeAnyDaily1, AchievementType::TotalMergeAchievement,
        AchievementRefresh::Daily, AchievementCategory::Engagement, WorldId::World1);
    day.NumberOfMerges = 30;
    auto& any = AddRecord<TotalMergeAchievementData>(set, AchievementId::TotalMergeAnyDaily2,
                                                     AchievementType::TotalMergeAchievement,
                                                     AchievementRefresh::Daily);
    any.NumberOfMerges = 40;
    auto& butterflies =
        AddRecord<ButterflyAchievementData>(set, AchievementId::ButterfliesCaughtDaily1,
                                            AchievementType::ButterflyAchievement, AchievementRefresh::Daily);
    butterflies.NumberOfButterfliesToCatch = 3;
    auto& time = AddRecord<BoostDurationAchievementData>(set, AchievementId::Use2HoursOfBoostsDaily1,
                                                         AchievementType::BoostDurationAchievement,
                                                         AchievementRefresh::Daily);
    time.DurationHours = 2;
    auto& bonus = AddRecord<DailyBonusAchievementData>(set, AchievementId::CollectXPDailyBonus1,
                                                       AchievementType::DailyBonusAchievement,
                                                       AchievementRefresh::Never);
    // The default is Any, so a type has to be set to reach the text that names it.
    bonus.BonusType = Data::DailyBonusType::Gems;
    bonus.Amount = 3;
    auto& baskets = AddRecord<OpenContainerAchievementData>(set, AchievementId::OpenSurpriseBaskets1,
                                                            AchievementType::OpenContainerAchievement,
                                                            AchievementRefresh::Never);
    baskets.Container = OpenContainerAchievementData::OpenContainerType::Basket;
    baskets.OpenCount = 5;
    auto& buy = AddRecord<BuyAchievementData>(set, AchievementId::BuyCritters1,
                                              AchievementType::BuyAchievement, AchievementRefresh::Never);
    // PurchaseType keeps its default, Critter, which supplies "Tierchen" as the second name.
    buy.NumberOfPurchases = 6;
    auto& worn = AddRecord<TotalActiveAccessoryAchievementData>(
        set, AchievementId::TotalActiveAccessory1, AchievementType::TotalActiveAccessoryAchievement,
        AchievementRefresh::Never);
    worn.NumberOfActiveAccessories = 3;
    auto& merge = AddRecord<MergeAchievementData>(
        set, AchievementId::MergeCritter1World1, AchievementType::MergeAchievement, AchievementRefresh::Never,
        AchievementCategory::Engagement, WorldId::World1);
    merge.NumberOfMerges = 2;
    // With the highest level set to 9 below, a distance of 2 leads to level 7, which the fixture
    // calls "Animal7".
    merge.DistanceFromMaxUnlockedAnimal = 2;
    t.world.player.playerData.MaxUnlockLevel = 9;
    // Has to come after the records and before the next line, which dereferences the tracker that
    // Build creates.
    t.world.Build();
    AchievementDescriptions descriptions(t.text, *t.world.tracker, t.formatter);

    // The tracker has no metadata for the record yet, so YYY is replaced by an empty name and the
    // text ends at the bar.
    EXPECT_EQ(descriptions.GetDescription(merge), "MERGE_LEVEL 2|") << "no processor yet: no name";
    // Fires the enabling signal, which initialises the tracker; from here on the merge record's
    // metadata supplies the name.
    t.world.Enable();

    // A "YYY" left in an expected text is intended: it proves that this kind passes no second
    // value.
    const std::pair<const AchievementDataBase*, const char*> cases[] = {
        {&spend, "SPEND 50|Juwelen"},
        {&ad, "WATCH_AD_FREE_CRITTER 2|YYY"},
        {&single, "SINGLE_BOOST 2x|YYY"},
        {&boosts, "BOOST 4|2x"},
        {&day, "DAY_MERGE 30|YYY"},
        {&any, "MERGE 40|YYY"},
        {&butterflies, "Fange 3 Falter"},
        {&time, "BOOST_DURATION 2H 0M|YYY"},
        {&bonus, "DAILY_BONUS_TYPE 3|Gems"},
        {&baskets, "CONTAINER 5|Körbe"},
        {&buy, "BUY 6|Tierchen"},
        {&worn, "ACCESSORIES 3|YYY"},
        {&merge, "MERGE_LEVEL 2|Animal7"},
    };
    // The record's id is added to a failure message, since the cases share one assertion.
    for (const auto& [record, expected] : cases)
        EXPECT_EQ(descriptions.GetDescription(*record), expected)
            << Engine::EnumToString(record->AchievementId);

    // A butterfly record with the collection type: its class has a text, but Type is what selects
    // the case, so the result is empty. It is added after Build and Enable because GetDescription
    // needs just the record itself.
    auto& collection = AddRecord<ButterflyAchievementData>(
        set, AchievementId::OpenBundles1, AchievementType::CollectionAchievement, AchievementRefresh::Never);
    EXPECT_EQ(descriptions.GetDescription(collection), std::nullopt);
}

} // namespace
} // namespace Kestrix::Achievement
