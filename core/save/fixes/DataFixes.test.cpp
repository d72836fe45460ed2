/*
 * Checks the versioned fixes that bring older saves up to date, four for a world's record and
 * thirteen for the player settings. Most tests build a fix by hand, apply it to a record filled in
 * memory and compare the fields; fixes that read world files find the JSON that WriteWorld has put
 * on the disk. Steps within a test often start from the record or files the step before left, so
 * their order matters. FixedLoadTest instead binds all the fixes and the save manager in a
 * container, where resolving the manager runs the whole load.
 */
#include "core/data/GameData.h"
#include "core/data/badges/BadgeDataSet.h"
#include "core/save/AndroidSaveManager.h"
#include "core/save/FileIO.h"
#include "core/save/PlayerData.h"
#include "core/save/PlayerSettings.h"
#include "core/save/SavePath.h"
#include "core/save/SaveTestSupport.test.h"
#include "core/save/fixes/data/V0001CurrencyMultiplierDataFix.h"
#include "core/save/fixes/data/V0002PurchaseCountDataFix.h"
#include "core/save/fixes/data/V0003MaxAnimalUnlockDataFix.h"
#include "core/save/fixes/data/V0004AdWatchStoreUnlockLevelFix.h"
#include "core/save/fixes/settings/V0001PurchaseStatusDataFix.h"
#include "core/save/fixes/settings/V0002PrivacyPolicyAgreementFix.h"
#include "core/save/fixes/settings/V0003GemBalanceFix.h"
#include "core/save/fixes/settings/V0004FreeBoostFix.h"
#include "core/save/fixes/settings/V0005UnlockedWorldsFix.h"
#include "core/save/fixes/settings/V0006LockWorld4Fix.h"
#include "core/save/fixes/settings/V0007WorldUnlockStrategyFix.h"
#include "core/save/fixes/settings/V0008ExperienceLevelFix.h"
#include "core/save/fixes/settings/V0009MaxUnlockLevelFix.h"
#include "core/save/fixes/settings/V0010WorldBadgeFix.h"
#include "core/save/fixes/settings/V0011CoinBalanceFix.h"
#include "core/save/fixes/settings/V0012MaxUnlockLevelFix.h"
#include "core/save/fixes/settings/V0013AppliedCostumesFix.h"
#include "core/settings/ServerSettingsFixture.test.h"
#include "core/util/errors/ErrorEvents.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/json/Serializer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

namespace Zoravel::SaveData::Tests
{
namespace
{

namespace fs = std::filesystem;
using namespace PlayerDataFix;
using namespace PlayerSettingsFix;
using Badge::BadgeTier;
using Badge::WorldBadge;
using Badge::WorldBadgeType;
using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;
using Game::WorldId;
using Kestrix::SaveData::PlayerData;
using Kestrix::SaveData::PlayerSettings;
using ProductId = Kestrix::Data::PurchaseData::Id;
using Kestrix::SaveData::Tests::ReadText;
using Kestrix::SaveData::Tests::WriteText;
using ::testing::ElementsAre;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

// World files in the save folder or the older builds' folder, and the fixes over them.
class DataFixTest : public Kestrix::Util::Tests::ServerSettingsFixture
{
protected:
    DataFixTest()
    {
        // Reset here and again in the destructor, so that no path state is carried from one test
        // into the next.
        Kestrix::SaveData::SavePath::Reset();
        fs::create_directories(older);
    }
    ~DataFixTest() override { Kestrix::SaveData::SavePath::Reset(); }

    // Writes a whole world file from a default record, so edit names just the fields a test cares
    // about. A second call for the same world replaces the file, and fields set by the first call
    // are back at their defaults.
    static void WriteWorld(const fs::path& in, int world, const std::function<void(PlayerData&)>& edit)
    {
        PlayerData data;
        edit(data);
        // World 0 is data.json and world 1 is data1.json. The file number is one less than the
        // number in WorldId, so data1.json belongs to World2.
        WriteText(in / (world == 0 ? std::string("data.json") : "data" + std::to_string(world) + ".json"),
                  Json::Write(data));
    }

    void TurnBoostTutorialOff()
    {
        // The value is set on the server side first and reaches settings through the fetch. The
        // check matters because the boost fix reads the flag from settings; a failed ASSERT leaves
        // just this helper, and the calling test goes on.
        remoteConfig.SetServerValue("BoostTutorialEnabled", "false");
        FetchAndActivate();
        ASSERT_FALSE(settings->BoostTutorialEnabled());
    }

    // Both paths come from the base class's harness, which is complete before these initialisers
    // run; the constructor body can therefore already create the older folder.
    fs::path folder = harness.runtime().application().privateFilesPath();
    fs::path older = harness.runtime().application().persistentDataPath();
    Kestrix::Util::FileIO files;
    Data::GameData gameData;
    Badge::BadgeDataSet badges;
};

// The old field holds when the multiplier was started, the new one when it ends. The expected ends
// follow from a run of two hours, judged against the last exit.
TEST_F(DataFixTest, CurrencyMultiplierBecomesAnEndTime)
{
    const DateTime exit(2024, 5, 1, 12, 0, 0, DateTimeKind::Local);
    struct Case
    {
        DateTime started;
        DateTime expectedEnd;
    };
    // With the exit at 12:00, a start at 11:30 ends at 13:30, which is 90 minutes after the exit.
    // A start at 10:00 ends at exactly 12:00, and that boundary already counts as run out, so the
    // end time stays at MinValue.
    const Case cases[] = {
        {exit - TimeSpan::FromMinutes(30), exit + TimeSpan::FromMinutes(90)}, // still running at the exit
        {exit - TimeSpan::FromHours(2), DateTime::MinValue()},                // had just run out
        {exit - TimeSpan::FromDays(3), DateTime::MinValue()},
    };
    V0001CurrencyMultiplierDataFix fix(gameData);
    EXPECT_EQ(fix.Version(), 1);
    for (const Case& c : cases)
    {
        PlayerData data;
        data.LastExitTime = exit;
        data.LastCurrencyMultplier = c.started;
        fix.Apply(data);
        EXPECT_EQ(data.CurrencyMultiplierEndTime, c.expectedEnd);
        // The old field is cleared in every case, also when the multiplier had run out.
        EXPECT_EQ(data.LastCurrencyMultplier, DateTime::MinValue());
    }
}

// The three fixes run over one record in turn, and the later expectations rest on the values the
// earlier steps left in it.
TEST_F(DataFixTest, LaterWorldFixes)
{
    PlayerData data;
    data.PurchaseCounts = {{0, 0}, {1, 1}, {2, 5}};
    data.Slots = {{0, {3, Game::ContainerType::None}}, {4, {7, Game::ContainerType::NewAnimal}}};
    data.MaxUnlockLevel = 5;

    V0002PurchaseCountDataFix counts;
    counts.Apply(data);
    // Counts are capped at 1: the 5 becomes 1, while 0 and 1 stay as they are.
    EXPECT_THAT(data.PurchaseCounts, ElementsAre(Pair(0, 0), Pair(1, 1), Pair(2, 1)));

    V0003MaxAnimalUnlockDataFix maxUnlock;
    maxUnlock.Apply(data);
    // The level rises from 5 to 7, the highest Type among the slots. The slot holding it is a
    // NewAnimal container, so containers count as well as plain animals.
    EXPECT_EQ(data.MaxUnlockLevel, 7);
    // A level already above the highest slot is kept: 9 is not lowered to 7.
    data.MaxUnlockLevel = 9;
    maxUnlock.Apply(data);
    EXPECT_EQ(data.MaxUnlockLevel, 9);

    V0004AdWatchStoreUnlockLevelFix adWatch;
    adWatch.Apply(data);
    // Copied from MaxUnlockLevel, which the step before left at 9.
    EXPECT_EQ(data.AdWatchStoreUnlockLevel, 9);
    // Packs the three versions into one number, 2, 3 and 4 giving 200 + 30 + 4, so a wrong version
    // shows up here.
    EXPECT_EQ(counts.Version() * 100 + maxUnlock.Version() * 10 + adWatch.Version(), 234);
}

TEST_F(DataFixTest, PurchaseFlagsAndPrivacyAgreementComeFromTheFirstWorld)
{
    PlayerSettings record;
    V0001PurchaseStatusDataFix purchases(files);
    V0002PrivacyPolicyAgreementFix privacy(files);
    purchases.Apply(record); // no world file yet: nothing
    privacy.Apply(record);
    EXPECT_TRUE(record.PurchaseStatus.empty());
    EXPECT_FALSE(record.AgreedToPrivacyPolicy);

    // The same record goes through both fixes again, now with a world file to read. This shows
    // that the first run without a file left nothing behind that would stop a later one.
    WriteWorld(folder, 0,
               [](PlayerData& d)
               {
                   d.PurchaseStatus = {{ProductId::NoAds, true}, {ProductId::MoreGifts, false}};
                   d.TutorialProgress = 1;
               });
    purchases.Apply(record);
    privacy.Apply(record);
    // Just the flag that is true is carried over; MoreGifts, stored as false, gets no entry at
    // all.
    EXPECT_THAT(record.PurchaseStatus, ElementsAre(Pair(ProductId::NoAds, true)));
    EXPECT_TRUE(record.AgreedToPrivacyPolicy);

    PlayerSettings untouched;
    // Replaces the file written above, so the progress is 0 again and a fresh record must stay
    // without the agreement.
    WriteWorld(folder, 0, [](PlayerData& d) { d.TutorialProgress = 0; });
    privacy.Apply(untouched);
    EXPECT_FALSE(untouched.AgreedToPrivacyPolicy);
}

// The balance is set from the experience levels in the world files and never added to, which is
// why the record starts each of the first two runs with 50.
TEST_F(DataFixTest, LoyaltyGemsReplaceTheBalance)
{
    V0003GemBalanceFix fix(files);
    PlayerSettings record;
    record.GemBalance = 50;
    fix.Apply(record);
    // With no world file there is nothing to reward, and the 50 is still replaced, by 0.
    EXPECT_EQ(record.GemBalance, 0);

    WriteWorld(folder, 0, [](PlayerData& d) { d.ExperienceLevel = 7; });
    WriteWorld(folder, 1, [](PlayerData& d) { d.ExperienceLevel = 5; });
    record.GemBalance = 50;
    fix.Apply(record);
    // Levels 7 and 5 together give 9 gems. The last step shows the shares: 6 come from the first
    // world and 3 from the second.
    EXPECT_EQ(record.GemBalance, 9);
    EXPECT_THAT(harness.Messages(Engine::LogType::Log), ::testing::Contains("Rewarding 9 for loyalty"));

    WriteText(folder / "data1.json", "{broken"); // unreadable, no backup: no record
    fix.Apply(record);
    // The unreadable world is left out and the other still counts. The balance was 9 before this
    // run, so a result of 6 also shows that running the fix twice does not add up.
    EXPECT_EQ(record.GemBalance, 6);
}

TEST_F(DataFixTest, FreeBoostGoesToPlayersTheBoostTutorialSkips)
{
    V0004FreeBoostFix fix(files, *settings);
    struct Case
    {
        std::optional<int> firstWorldLevel; // none: no world file
        int unlockedWorlds;
        bool getsBoost;
    };
    // Either condition is enough: level 3 in the first world, or two unlocked worlds. Level 2 with
    // one world just misses both, and level 1 with two worlds passes on the worlds alone.
    const Case cases[] = {{std::nullopt, 0, false}, {2, 1, false}, {3, 1, true}, {1, 2, true}};
    for (const Case& c : cases)
    {
        // Clears what the case before wrote, so a case without a level really has no world file.
        // Removing a file that is not there is no error.
        fs::remove(folder / "data.json");
        if (c.firstWorldLevel)
            WriteWorld(folder, 0, [&](PlayerData& d) { d.ExperienceLevel = *c.firstWorldLevel; });
        PlayerSettings record;
        record.UnlockedWorlds.assign(c.unlockedWorlds, WorldId::World1);
        fix.Apply(record);
        // Asked with count because indexing the inventory adds a missing entry, as the owner
        // record below relies on.
        EXPECT_EQ(record.BoostInventory.count("1h2x"), c.getsBoost ? 1u : 0u)
            << c.firstWorldLevel.value_or(-1) << " " << c.unlockedWorlds;
        if (c.getsBoost)
        {
            EXPECT_EQ(record.BoostInventory["1h2x"].Qty, 2);
        }
    }

    // With the tutorial off everyone gets it; a boost already owned stays as it is.
    TurnBoostTutorialOff();
    // With no world file and no unlocked worlds, neither condition of the table can grant the
    // boost, so what follows depends on the tutorial flag alone. The fix was built before the flag
    // changed and so has to read it during Apply.
    fs::remove(folder / "data.json");
    PlayerSettings owner;
    owner.BoostInventory["1h2x"].Id = "1h2x";
    owner.BoostInventory["1h2x"].Qty = 5;
    EXPECT_NO_THROW(fix.Apply(owner));
    // An owned boost is neither topped up nor reset to the granted 2.
    EXPECT_EQ(owner.BoostInventory["1h2x"].Qty, 5);
    PlayerSettings fresh;
    fix.Apply(fresh);
    EXPECT_EQ(fresh.BoostInventory["1h2x"].Qty, 2);
}

// Covers the settings fixes that work on the record alone and read no world files. The two records
// made first are used again further down.
TEST_F(DataFixTest, WorldListFixes)
{
    V0005UnlockedWorldsFix unlocked;
    PlayerSettings notStarted;
    // Without a starting world the fix leaves the record untouched; it must not unlock worlds for
    // a player who has not begun.
    unlocked.Apply(notStarted);
    EXPECT_TRUE(notStarted.UnlockedWorlds.empty());
    EXPECT_TRUE(notStarted.MergePointSnapShots.empty());

    PlayerSettings started;
    started.StartingWorld = WorldId::World2;
    started.UnlockedWorlds = {WorldId::World2};
    unlocked.Apply(started);
    // World1 is added behind the World2 the player started with, and World3 gets a merge point
    // snapshot of 0, equal to the record's merge points here.
    EXPECT_THAT(started.UnlockedWorlds, ElementsAre(WorldId::World2, WorldId::World1));
    EXPECT_THAT(started.MergePointSnapShots, ElementsAre(Pair(WorldId::World3, 0)));

    // A snapshot already taken stays.
    started.MergePointSnapShots[WorldId::World3] = 40;
    // A second run over the fixed record must change nothing: the snapshot stays at 40 and World1
    // is not added twice.
    EXPECT_NO_THROW(unlocked.Apply(started));
    EXPECT_EQ(started.MergePointSnapShots[WorldId::World3], 40);
    EXPECT_EQ(started.UnlockedWorlds.size(), 2u);

    V0006LockWorld4Fix lock;
    // World4 is listed twice to pin how the removal works: the first entry goes, the second stays,
    // and the order of the rest is kept.
    started.UnlockedWorlds = {WorldId::World4, WorldId::World1, WorldId::World4};
    started.MergePointSnapShots[WorldId::World4] = 9;
    lock.Apply(started);
    EXPECT_THAT(started.UnlockedWorlds, ElementsAre(WorldId::World1, WorldId::World4));
    EXPECT_EQ(started.MergePointSnapShots.count(WorldId::World4), 0u);
    // The record that never started has empty lists, so there is no World4 entry or snapshot to
    // take out.
    EXPECT_NO_THROW(lock.Apply(notStarted));

    V0007WorldUnlockStrategyFix strategy;
    using WorldUnlock::WorldUnlockStrategyType;
    struct Case
    {
        WorldUnlockStrategyType before;
        std::int64_t mergePoints;
        WorldUnlockStrategyType after;
    };
    // A strategy is filled in just where none is set and merge points show that the player has
    // used them: 0 points leave None, 3 points give MergePoint, and a strategy already chosen is
    // kept.
    const Case cases[] = {
        {WorldUnlockStrategyType::None, 0, WorldUnlockStrategyType::None},
        {WorldUnlockStrategyType::None, 3, WorldUnlockStrategyType::MergePoint},
        {WorldUnlockStrategyType::ExperienceLevel, 3, WorldUnlockStrategyType::ExperienceLevel}};
    for (const Case& c : cases)
    {
        PlayerSettings record;
        record.WorldUnlockStrategy = c.before;
        record.MergePoints = c.mergePoints;
        strategy.Apply(record);
        EXPECT_EQ(record.WorldUnlockStrategy, c.after);
    }
}

// These fixes copy one value per unlocked world from the world files into a map in the settings.
// The three worlds cover a file in the save folder, a file in the older folder and no file.
TEST_F(DataFixTest, PerWorldCopiesComeFromTheWorldFiles)
{
    WriteWorld(folder, 0,
               [](PlayerData& d)
               {
                   d.ExperienceLevel = 7;
                   d.MaxUnlockLevel = 5;
                   d.CoinBalance = 10.5f;
               });
    // Only an older build's copy of the night world.
    WriteWorld(older, 1,
               [](PlayerData& d)
               {
                   d.ExperienceLevel = 3;
                   d.MaxUnlockLevel = 2;
                   d.CoinBalance = 4.0f;
               });
    PlayerSettings record;
    record.UnlockedWorlds = {WorldId::World1, WorldId::World2, WorldId::World3};

    V0008ExperienceLevelFix(files).Apply(record);
    V0009MaxUnlockLevelFix(files).Apply(record);
    V0011CoinBalanceFix(files).Apply(record);
    // World3 has no file and still gets an entry in each map, here level 1, and below unlock level
    // 0 and a balance of 0.
    EXPECT_THAT(record.ExperienceLevel,
                ElementsAre(Pair(WorldId::World1, 7), Pair(WorldId::World2, 3), Pair(WorldId::World3, 1)));
    EXPECT_THAT(record.MaxUnlockLevel,
                ElementsAre(Pair(WorldId::World1, 5), Pair(WorldId::World2, 2), Pair(WorldId::World3, 0)));
    EXPECT_THAT(record.CoinBalance, ElementsAre(Pair(WorldId::World1, 10.5f), Pair(WorldId::World2, 4.0f),
                                                Pair(WorldId::World3, 0.0f)));
    EXPECT_TRUE(fs::exists(folder / "data1.json")); // moved into the save folder

    // Only entries that exist and differ are corrected.
    WriteWorld(folder, 0, [](PlayerData& d) { d.MaxUnlockLevel = 6; });
    // World1 differs from its file and goes from 5 to 6. World3 keeps its 4 because it has no file
    // to compare with, and World2, which has a file but no entry, is not added.
    record.MaxUnlockLevel = {{WorldId::World1, 5}, {WorldId::World3, 4}};
    V0012MaxUnlockLevelFix(files).Apply(record);
    EXPECT_THAT(record.MaxUnlockLevel, ElementsAre(Pair(WorldId::World1, 6), Pair(WorldId::World3, 4)));
}

TEST_F(DataFixTest, BadgesAreAwardedOnceAndALowerTierHeldRisesToTheWorldsTier)
{
    // Builds a badge whose tiers are numbered from 0 in the order of the levels given, so {2, 5,
    // 10} means Tier1 from level 2, Tier2 from 5 and the next tier from 10.
    auto badge = [](WorldId world, WorldBadgeType type, std::vector<int> levels)
    {
        Badge::WorldBadgeData data;
        data.WorldId = world;
        data.Type = type;
        for (std::size_t i = 0; i < levels.size(); ++i)
        {
            Badge::WorldBadgeData::TierEntry tier;
            tier.Tier = static_cast<BadgeTier>(i);
            tier.Requirement.Level = levels[i];
            data.Tiers.push_back(tier);
        }
        return data;
    };
    badges.WorldBadges = {badge(WorldId::World1, WorldBadgeType::XPLevel, {2, 5, 10}),
                          badge(WorldId::World1, WorldBadgeType::CrittersDiscovered, {3, 6}),
                          badge(WorldId::World2, WorldBadgeType::XPLevel, {4, 8})};
    WriteWorld(folder, 0,
               [](PlayerData& d)
               {
                   d.ExperienceLevel = 7;
                   // The unlock level is a 0-based index, so 5 means six animals, which just
                   // reaches the second tier of {3, 6}.
                   d.MaxUnlockLevel = 5; // six animals discovered
               });
    WriteWorld(folder, 1, [](PlayerData& d) { d.ExperienceLevel = 3; });
    PlayerSettings record;
    // World1 is listed twice to show that its badges are still awarded once; World3 has neither
    // badges nor a file.
    record.UnlockedWorlds = {WorldId::World1, WorldId::World2, WorldId::World1, WorldId::World3};

    V0010WorldBadgeFix(files, badges).Apply(record);
    // Level 7 lies between 5 and 10, which gives Tier2 for XPLevel. World2 is at level 3, below
    // its first requirement of 4, and gets no badge. ElementsAre checks the order too.
    EXPECT_THAT(record.WorldBadges,
                ElementsAre(WorldBadge{WorldId::World1, WorldBadgeType::CrittersDiscovered, BadgeTier::Tier2},
                            WorldBadge{WorldId::World1, WorldBadgeType::XPLevel, BadgeTier::Tier2}));

    // Held already: a lower tier rises to the one the world has reached, a higher one stays.
    PlayerSettings held;
    held.UnlockedWorlds = {WorldId::World1, WorldId::World2};
    held.WorldBadges = {{WorldId::World1, WorldBadgeType::XPLevel, BadgeTier::Tier1},
                        {WorldId::World2, WorldBadgeType::XPLevel, BadgeTier::Tier4}};
    V0010WorldBadgeFix(files, badges).Apply(held);
    // Badges held keep their place in the list and the new one goes to the end. World2's Tier4
    // stays although its level of 3 would not earn even the first tier.
    EXPECT_THAT(
        held.WorldBadges,
        ElementsAre(WorldBadge{WorldId::World1, WorldBadgeType::XPLevel, BadgeTier::Tier2},
                    WorldBadge{WorldId::World2, WorldBadgeType::XPLevel, BadgeTier::Tier4},
                    WorldBadge{WorldId::World1, WorldBadgeType::CrittersDiscovered, BadgeTier::Tier2}));
}

// A skin may be worn just by the animal of the world it was made for. The other accessories are
// not bound to a place and must come through unchanged.
TEST_F(DataFixTest, MisplacedSkinsAreTakenOff)
{
    using Data::AccessoryId;
    Data::AccessoryData skin;
    skin.Id = AccessoryId::HollyXmasCostume;
    skin.AccessoryType = Data::AccessoryType::Skin;
    skin.SkinWorld = WorldId::World2;
    // SkinAnimal is one higher than the animal number in the lookup key: 5 here matches the key
    // {World2, 4}.
    skin.SkinAnimal = 5;
    Data::AccessoryData hat;
    hat.Id = AccessoryId::Crown;
    gameData.Accessories = {skin, hat};

    PlayerSettings record;
    // The first entry has the right world but the wrong animal, the third the right animal but the
    // wrong world. TopHat is left out of gameData, so the fix also meets an accessory it has no
    // data for.
    record.AccessoriesActive = {{{WorldId::World2, 3}, AccessoryId::HollyXmasCostume},
                                {{WorldId::World2, 4}, AccessoryId::HollyXmasCostume},
                                {{WorldId::World1, 4}, AccessoryId::HollyXmasCostume},
                                {{WorldId::World1, 1}, AccessoryId::Crown},
                                {{WorldId::World1, 2}, AccessoryId::TopHat}};
    record.AccessoryInventory = {{AccessoryId::HollyXmasCostume, 3}, {AccessoryId::Crown, 2}};

    V0013AppliedCostumesFix(gameData).Apply(record);
    EXPECT_THAT(
        record.AccessoriesActive,
        UnorderedElementsAre(Pair(Game::AccessoryLookup{WorldId::World2, 4}, AccessoryId::HollyXmasCostume),
                             Pair(Game::AccessoryLookup{WorldId::World1, 1}, AccessoryId::Crown),
                             Pair(Game::AccessoryLookup{WorldId::World1, 2}, AccessoryId::TopHat)));
    // Each skin taken off lowers its count by one: two of the three were misplaced, so 3 becomes
    // 1. The crown's count does not move.
    EXPECT_EQ(record.AccessoryInventory[AccessoryId::HollyXmasCostume], 1);
    EXPECT_EQ(record.AccessoryInventory[AccessoryId::Crown], 2);
}

// The player save manager as a scene container builds it, with every fix bound.
class FixedLoadTest : public DataFixTest
{
protected:
    FixedLoadTest()
    {
        harness.RegisterScene("Scenes/Main", 1, [](Engine::Scene&) {});
        container.Bind<Kestrix::Util::IExceptionHandler>().FromInstance(handler);
        // Bound in place of the plain files of the base class, so that the tests can ask how often
        // the load wrote a file.
        container.Bind<Kestrix::Util::IFileIO>().FromInstance(counting);
        container.Bind<Kestrix::Util::ErrorEvents>().FromInstance(errors);
        container.Bind<Kestrix::Util::IServerSettings>().FromInstance(
            static_cast<Kestrix::Util::IServerSettings&>(*settings));
        container.Bind<Data::GameData>().FromInstance(gameData);
        container.Bind<Badge::BadgeDataSet>().FromInstance(badges);
        container.Bind<Engine::SceneManager>().FromInstance(harness.runtime().scenes());
        container.Bind<Engine::Application>().FromInstance(harness.runtime().application());
        // The world fixes are bound from version 4 down to 1, so the order of binding is not the
        // order of their versions.
        container.BindInterfacesTo<V0004AdWatchStoreUnlockLevelFix>().AsSingle();
        container.BindInterfacesTo<V0003MaxAnimalUnlockDataFix>().AsSingle();
        container.BindInterfacesTo<V0002PurchaseCountDataFix>().AsSingle();
        container.BindInterfacesTo<V0001CurrencyMultiplierDataFix>().AsSingle();
        container.BindInterfacesTo<V0001PurchaseStatusDataFix>().AsSingle();
        container.BindInterfacesTo<V0002PrivacyPolicyAgreementFix>().AsSingle();
        container.BindInterfacesTo<V0003GemBalanceFix>().AsSingle();
        container.BindInterfacesTo<V0004FreeBoostFix>().AsSingle();
        container.BindInterfacesTo<V0005UnlockedWorldsFix>().AsSingle();
        container.BindInterfacesTo<V0006LockWorld4Fix>().AsSingle();
        container.BindInterfacesTo<V0007WorldUnlockStrategyFix>().AsSingle();
        container.BindInterfacesTo<V0008ExperienceLevelFix>().AsSingle();
        container.BindInterfacesTo<V0009MaxUnlockLevelFix>().AsSingle();
        container.BindInterfacesTo<V0010WorldBadgeFix>().AsSingle();
        container.BindInterfacesTo<V0011CoinBalanceFix>().AsSingle();
        container.BindInterfacesTo<V0012MaxUnlockLevelFix>().AsSingle();
        container.BindInterfacesTo<V0013AppliedCostumesFix>().AsSingle();
        // The manager is bound once for its interfaces, so the tests can reach it as ISaveManager
        // to load and as ITickable to drive its tick.
        container.BindInterfacesTo<Kestrix::SaveData::AndroidSaveManager>().AsSingle();
    }

    Kestrix::SaveData::Tests::RecordingExceptionHandler handler;
    Kestrix::SaveData::Tests::CountingFileIO counting;
    Kestrix::Util::ErrorEvents errors;
    // Declared after the objects bound into it, so it is destroyed before them and they outlive
    // what the container built.
    Di::Container container;
};

TEST_F(FixedLoadTest, AFreshInstallRunsEveryFixAndWritesTheNewestLevel)
{
    // Resolving builds the manager and runs the load, so all that follows looks at a finished load
    // with no save on the disk beforehand.
    auto& manager = container.Resolve<Kestrix::SaveData::ISaveManager>();
    auto& record = static_cast<PlayerSettings&>(manager.Settings());
    EXPECT_EQ(record.Version, 13);
    EXPECT_EQ(manager.PlayerData().Version, 4);
    // The fixes run on a new install too, but find no levels, no unlocked worlds and no starting
    // world, and so must give nothing away.
    EXPECT_EQ(record.GemBalance, 0);
    EXPECT_TRUE(record.BoostInventory.empty());
    EXPECT_TRUE(record.UnlockedWorlds.empty());
    EXPECT_EQ(counting.Writes("settings.json"), 1); // made and fixed in one write
    // Read back from the disk, because the versions in memory would not show whether the fixed
    // records were stored.
    EXPECT_EQ(Json::Read<PlayerSettings>(ReadText(folder / "settings.json")).value->Version, 13);
    EXPECT_EQ(Json::Read<PlayerData>(ReadText(folder / "data.json")).value->Version, 4);

    container.Resolve<Di::ITickable>().Tick();
    // The load's own write does not start the save interval, so the first tick can write without
    // 15 seconds going by.
    EXPECT_EQ(counting.Writes("settings.json"), 2);
}

TEST_F(FixedLoadTest, AnOldPlayerGetsTheLoyaltyGemsWhateverTheBalance)
{
    WriteWorld(folder, 0, [](PlayerData& d) { d.ExperienceLevel = 7; });
    WriteWorld(folder, 1, [](PlayerData& d) { d.ExperienceLevel = 5; });
    PlayerSettings old;
    // At version 2 the gem fix is the first one still to run; it replaces the 400 with the 9 gems
    // that levels 7 and 5 give.
    old.Version = 2;
    old.GemBalance = 400;
    WriteText(folder / "settings.json", Json::Write(old));

    // The files have to be in place before this line, since the load happens while the manager is
    // being resolved.
    auto& manager = container.Resolve<Kestrix::SaveData::ISaveManager>();
    EXPECT_EQ(manager.Settings().GemBalance, 9);
    EXPECT_EQ(manager.Settings().Version, 13);
    EXPECT_EQ(manager.Settings().BoostInventory.count("1h2x"), 1u); // past the boost tutorial's level
}

} // namespace
} // namespace Zoravel::SaveData::Tests
