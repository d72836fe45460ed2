/*
 * Exercises the accessory inventory in a made-up world: the unlock check, the counts of owned,
 * worn and free copies, the clean-up at start, and the round trip of its three settings maps
 * through JSON. The tests with an AccessoryWorld get their inventory from Build, act on it, and
 * read the outcome back from the settings, the recorded stats, the celebrations, the analytics
 * events and the save counter. Stock and worn entries live in the settings, so a test can also
 * change them directly between two calls and expect the next count to follow.
 */
#include "core/save/PlayerSettings.h"
#include "platform/json/Serializer.h"
#include "progression/accessories/AccessoryFixture.test.h"
#include "progression/accessories/NoOpAccessoryInventory.h"

#include <gtest/gtest.h>

namespace Zoravel::Accessories::Testing
{
namespace
{

using Game::AccessoryLookup;
using Game::WorldId;

// What one unlock check does to one accessory of the game data.
TEST(AccessoryInventoryTest, TheUnlockCheckFollowsEachRequirement)
{
    struct Case
    {
        const char* name;
        RequirementType requirement;
        AccessoryType type;
        // Zero leaves the inventory map without an entry, instead of storing a count of 0.
        int ownedBefore;
        bool unlockedBefore;
        bool unlocked;
        // Copies expected after the check. A purchase unlock keeps ownedBefore, while a newly met
        // level or no requirement raises 0 to 1.
        int owned;
        const char* celebration; // title, or null for none
        // In this table a dot of 1 stands for a new unlock, so it also predicts the analytics
        // event and the visit mark.
        int dot;
    };
    const Case cases[] = {
        {"none unlocks quietly with a copy", RequirementType::None, AccessoryType::Hat, 0, false, true, 1, nullptr, 1},
        {"purchase, not owned", RequirementType::PurchaseUnlock, AccessoryType::Hat, 0, false, false, 0, nullptr, 0},
        {"purchase, owned: no extra copy", RequirementType::PurchaseUnlock, AccessoryType::Hat, 1, false, true, 1,
         nullptr, 1},
        {"experience level met", RequirementType::XpLevel, AccessoryType::Glasses, 0, false, true, 1, "New hat!", 1},
        {"experience level met by a skin", RequirementType::XpLevel, AccessoryType::Skin, 0, false, true, 1,
         "New costume!", 1},
        {"experience level unmet", RequirementType::AnimalLevel, AccessoryType::Hat, 0, false, false, 0, nullptr, 0},
        {"already unlocked", RequirementType::None, AccessoryType::Hat, 1, true, true, 1, nullptr, 0},
        {"a type no processor judges", RequirementType::ConsecutivePlayDays, AccessoryType::Hat, 0, false, false, 0,
         nullptr, 0},
    };
    for (const Case& c : cases)
    {
        // Names the row in a failure message. The ASSERT below leaves the whole test, so rows
        // after a failing one would not run.
        SCOPED_TRACE(c.name);
        AccessoryWorld world;
        // Experience level 5 in the day world, whose highest animal is level 3.
        world.saves.playerData.ExperienceLevel = 5;
        world.saves.playerData.MaxUnlockLevel = 2;
        // The animal-level row asks for 9, above the highest animal's 3, and stays locked. The
        // experience rows ask for 5 from a player at exactly 5, which shows that reaching the
        // level is enough.
        const int level = c.requirement == RequirementType::AnimalLevel ? 9 : 5;
        world.Add(MakeAccessory(AccessoryId::Crown, c.type, c.requirement, level));
        if (c.ownedBefore > 0)
            world.settings().AccessoryInventory[AccessoryId::Crown] = c.ownedBefore;
        if (c.unlockedBefore)
            world.settings().AccessoriesUnlocked[AccessoryId::Crown] = true;
        AccessoryInventory& inventory = world.Build();
        // Taken after Build, so that requests made while building don't count towards the two
        // checks.
        const int savesBefore = world.saves.settingsSaveRequests;

        inventory.CheckForUnlocks();
        inventory.CheckForUnlocks(); // a second check changes nothing more

        EXPECT_EQ(inventory.IsUnlocked(AccessoryId::Crown), c.unlocked);
        EXPECT_EQ(world.Owned(AccessoryId::Crown), c.owned);
        EXPECT_EQ(world.NewAccessoryDot(), c.dot);
        // An ASSERT, because front() below needs a celebration to be there. Two checks ran, so a
        // size of 1 also proves the second one did not celebrate again.
        ASSERT_EQ(world.celebrations.shown().size(), c.celebration ? 1u : 0u);
        if (c.celebration)
        {
            const auto& shown = world.celebrations.shown().front();
            EXPECT_EQ(shown.title, c.celebration);
            EXPECT_EQ(shown.description, "");
            EXPECT_EQ(shown.icon, "hat_Crown");
            EXPECT_EQ(shown.priority, -1);
            EXPECT_TRUE(shown.autoDismiss);
        }
        // Derived from the dot and not from unlocked: the row that starts unlocked ends unlocked
        // too, yet must report nothing.
        const bool reported = c.dot == 1;
        EXPECT_EQ(world.analytics.events.size(), reported ? 1u : 0u);
        if (reported)
        {
            EXPECT_EQ(world.analytics.events[0].name, "AccessoryUnlock");
            EXPECT_EQ(world.analytics.events[0].parameters,
                      (Kestrix::Analytics::AnalyticsParameters{{"Id", "Crown"}}));
        }
        // Every check asks for a settings save, whatever it found.
        EXPECT_GE(world.saves.settingsSaveRequests - savesBefore, 2);
        // Even a purchase unlock, which adds no copy, marks the visit.
        EXPECT_EQ(world.session.AccessoryAddedOnCurrentVisit(), reported);
    }
}

// CheckForUnlocks is not called here; the unlock has to come from the data-changed event raised
// after Initialize.
TEST(AccessoryInventoryTest, TheCheckRunsAtEveryProcessedSaveOfTheWorldRecord)
{
    AccessoryWorld world;
    world.Add(MakeAccessory(AccessoryId::Crown, AccessoryType::Hat, RequirementType::XpLevel, 3));
    AccessoryInventory& inventory = world.Build();
    inventory.Initialize();
    // The first event comes before the level is set to 3 and must leave the accessory locked, so
    // the second event is what unlocks it.
    world.saves.RaiseDataChanged();
    EXPECT_FALSE(inventory.IsUnlocked(AccessoryId::Crown));

    world.saves.playerData.ExperienceLevel = 3;
    world.saves.RaiseDataChanged();
    EXPECT_TRUE(inventory.IsUnlocked(AccessoryId::Crown));
    EXPECT_EQ(world.Owned(AccessoryId::Crown), 1);
}

// Free copies are owned minus worn, over all worlds. With 1 crown owned and 1 worn in World1, 0
// are free; after adding 2, 3 are owned, World2 wears another, and 3 - 2 leaves 1.
TEST(AccessoryInventoryTest, FreeCopiesCountWhatIsWornInEveryWorld)
{
    AccessoryWorld world;
    const Data::AccessoryData crown = MakeAccessory(AccessoryId::Crown, AccessoryType::Hat, RequirementType::None);
    const Data::AccessoryData bow = MakeAccessory(AccessoryId::Bow, AccessoryType::Hat, RequirementType::None);
    AccessoryInventory& inventory = world.Build();
    // The return value is the new total owned, not the number added, as the later call shows: 1
    // owned plus 2 added returns 3.
    EXPECT_EQ(inventory.AddToInventory(crown, 1), 1);
    world.settings().AccessoriesActive[{WorldId::World1, 2}] = AccessoryId::Crown;

    EXPECT_EQ(inventory.AvailableCount(crown), 0); // none left for the night world
    // An accessory that was never owned counts as 0 free copies.
    EXPECT_EQ(inventory.AvailableCount(bow), 0);
    // Contains asks about ownership, not free copies: the single crown is worn, so none is
    // available, and it is still contained.
    EXPECT_TRUE(inventory.Contains(AccessoryId::Crown));
    EXPECT_FALSE(inventory.Contains(AccessoryId::Bow));

    EXPECT_EQ(inventory.AddToInventory(AccessoryId::Crown, 2), 3);
    world.settings().AccessoriesActive[{WorldId::World2, 2}] = AccessoryId::Crown;
    EXPECT_EQ(inventory.AvailableCount(crown), 1);
    EXPECT_EQ(inventory.InventoryUsed(), (std::map<AccessoryId, int>{{AccessoryId::Crown, 2}}));
    EXPECT_EQ(inventory.InventoryTotal(), (std::map<AccessoryId, int>{{AccessoryId::Crown, 3}}));
    // Adding copies asks for no save: the callers save.
    EXPECT_EQ(world.saves.settingsSaveRequests, 0);
}

// Initialize removes the worn entries of event worlds and leaves those of other worlds in place,
// even for an event world that the world set does not hold.
TEST(AccessoryInventoryTest, TheStartTakesOffWhatEventWorldsWear)
{
    AccessoryWorld world;
    // Recording has to start before Initialize, which sends the stats checked below.
    world.RecordStats();
    world.settings().AccessoryInventory = {{AccessoryId::Crown, 2}, {AccessoryId::Bow, 1}};
    world.settings().AccessoriesActive = {{{WorldId::World1, 0}, AccessoryId::Crown},
                                          {{WorldId::EventSummer, 3}, AccessoryId::Crown},
                                          {{WorldId::EventHalloween, 1}, AccessoryId::Bow}}; // a world the set lacks
    world.Build().Initialize();

    EXPECT_EQ(world.settings().AccessoriesActive,
              (std::map<AccessoryLookup, AccessoryId>{{{WorldId::World1, 0}, AccessoryId::Crown}}));
    // Taking an accessory off leaves the owned counts alone; the copy just becomes free again. Of
    // the 2 crowns one is still worn in World1, so one is now available.
    EXPECT_EQ(world.settings().AccessoryInventory,
              (std::map<AccessoryId, int>{{AccessoryId::Crown, 2}, {AccessoryId::Bow, 1}}));
    // Guards the indexed reads below. Each removed entry sends its own stat of -1, with the world
    // it was worn in.
    ASSERT_EQ(world.stats.size(), 2u);
    for (const auto& stat : world.stats)
        EXPECT_EQ(stat.Amount, -1);
    EXPECT_EQ(world.stats[0].WorldId, WorldId::EventSummer);
    EXPECT_EQ(world.stats[0].Id, AccessoryId::Crown);
    EXPECT_EQ(world.stats[1].WorldId, WorldId::EventHalloween);
    EXPECT_EQ(world.stats[1].Id, AccessoryId::Bow);
    // Both removals share a single save request.
    EXPECT_EQ(world.saves.settingsSaveRequests, 1);
}

TEST(AccessoryInventoryTest, AStartWithNothingToTakeOffAsksForNoSave)
{
    AccessoryWorld world;
    // World2 is no event world, so its entry stays and the start has no change to store.
    world.settings().AccessoriesActive = {{{WorldId::World2, 4}, AccessoryId::Crown}};
    world.Build().Initialize();
    EXPECT_EQ(world.settings().AccessoriesActive.size(), 1u);
    EXPECT_EQ(world.saves.settingsSaveRequests, 0);
}

TEST(AccessoryInventoryTest, TheThreeMapsSurviveTheSettingsFile)
{
    Kestrix::SaveData::PlayerSettings settings;
    settings.AccessoriesUnlocked = {{AccessoryId::Crown, true}, {AccessoryId::GabeSummerCostume, true}};
    // The cast covers an id given by its bare number, both as a map key here and as a map value
    // below.
    settings.AccessoryInventory = {{AccessoryId::Crown, 2}, {static_cast<AccessoryId>(47), 1}};
    settings.AccessoriesActive = {{{WorldId::World5HousePets, 12}, AccessoryId::Crown},
                                  {{WorldId::World1, 0}, static_cast<AccessoryId>(47)}};
    const std::string text = Json::Write(settings);
    // A worn entry is keyed by the world's name, a dash and the animal's index, with the accessory
    // stored as a number. Renaming a world or renumbering accessories would therefore change how
    // existing settings are read.
    EXPECT_NE(text.find(R"("World5HousePets-12":3)"), std::string::npos);

    const auto read = Json::Read<Kestrix::SaveData::PlayerSettings>(text);
    // An ASSERT, because read.value is dereferenced in the lines that follow.
    ASSERT_FALSE(read.Failed());
    EXPECT_EQ(read.value->AccessoriesUnlocked, settings.AccessoriesUnlocked);
    EXPECT_EQ(read.value->AccessoryInventory, settings.AccessoryInventory);
    EXPECT_EQ(read.value->AccessoriesActive, settings.AccessoriesActive);
}

// Asking for 3 copies still returns 0: this inventory reports nothing owned, whatever is added.
TEST(AccessoryInventoryTest, TheWorldChoosersInventoryAddsNothing)
{
    NoOpAccessoryInventory inventory;
    const Data::AccessoryData crown = MakeAccessory(AccessoryId::Crown, AccessoryType::Hat, RequirementType::None);
    EXPECT_EQ(inventory.AddToInventory(crown, 3), 0);
}

} // namespace
} // namespace Zoravel::Accessories::Testing
