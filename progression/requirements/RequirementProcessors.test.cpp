/*
 * Checks the requirement processors against a recording save manager and the string tables the
 * game ships with. The fixture sets one known player state, and each test builds small
 * requirements and compares the judgement or the wording with a fixed expectation. Because the
 * texts come from the real asset files, rewording a tested string or renaming a world there means
 * updating the expectations here. A derived fixture repeats the wording checks with the German
 * table.
 */
#include "progression/requirements/RequirementProcessors.h"

#include "core/data/AccessoryId.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "core/util/localization/StringTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Zoravel::Requirements
{
namespace
{

using Data::AccessoryId;
using Data::RequirementData;
using Data::RequirementType;
using Game::WorldId;

// Reads a whole language file and parses it. A file that cannot be opened yields empty text here
// rather than an error, so the failure shows up later in the wording checks.
Kestrix::Localization::StringTable::Map ShippedTable(const char* language)
{
    // KX_ASSETS_DIR has to be defined by the build. Binary mode hands the parser the line endings
    // exactly as they are stored.
    std::ifstream in(std::filesystem::path(KX_ASSETS_DIR) / "Resources" / "Strings" /
                         (std::string(language) + ".txt"),
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return Kestrix::Localization::StringTable::Parse(text.str());
}

// Sets the fields the processors read. The world list matters just to world unlocks, so the other
// cases leave it empty.
RequirementData Requirement(RequirementType type, int level, WorldId world, std::vector<WorldId> worlds = {})
{
    RequirementData data;
    data.RequirementType = type;
    data.Level = level;
    data.WorldId = world;
    data.WorldsUnlocked.WorldIds = std::move(worlds);
    return data;
}

// GoogleTest builds a new fixture for each test, so a change to the saves in one test does not
// reach the next.
class Requirements : public ::testing::Test
{
protected:
    // The default argument lets TEST_F create the fixture without arguments, while a derived
    // fixture can name another language.
    explicit Requirements(const char* language = "en") : texts(ShippedTable(language))
    {
        saves.settings.SetCurrentWorld(WorldId::World2);
        // An index, so the player has reached animal 5.
        saves.playerData.MaxUnlockLevel = 4;
        saves.playerData.ExperienceLevel = 7;
        // World1 is unlocked but not current, which separates the checks on the current world from
        // those on unlocked worlds.
        saves.settings.UnlockedWorlds = {WorldId::World1, WorldId::World2};
        // Bowler has an entry with count 0, unlike Crown, which has no entry at all.
        saves.settings.AccessoryInventory = {{AccessoryId::Bow, 1}, {AccessoryId::Bowler, 0}};
    }

    // The saves and texts stand before the processors because members are built in declaration
    // order and the processors keep references to both. The constructor body fills the saves
    // afterwards, which works since nothing is read until a processor is asked.
    Kestrix::Testing::RecordingSaveManager saves;
    Kestrix::Localization::Tests::FakeTextProvider texts;
    AnimalLevelRequirement animalLevel{saves, texts};
    NoRequirementProcessor none{saves, texts};
    PrestigeLevelRequirement prestige{saves, texts};
    PurchaseRequirementProcessor purchase{saves, texts};
    WorldUnlockRequirement worldUnlock{saves, texts};
    XpLevelRequirement xpLevel{saves, texts};
};

TEST_F(Requirements, EachProcessorJudgesItsOwnType)
{
    // Paired by index with the types below, so a new processor must take the same position in both
    // arrays.
    const RequirementProcessor* processors[] = {&animalLevel, &none,        &prestige,
                                                &purchase,    &worldUnlock, &xpLevel};
    const RequirementType types[] = {RequirementType::AnimalLevel,   RequirementType::None,
                                     RequirementType::PrestigeLevel, RequirementType::PurchaseUnlock,
                                     RequirementType::WorldUnlock,   RequirementType::XpLevel};
    for (std::size_t i = 0; i < std::size(types); ++i)
        EXPECT_EQ(processors[i]->HandlesType(), types[i]);
}

TEST_F(Requirements, TruthTables)
{
    // The current world is World2, its highest animal index 4, its experience level 7; World1
    // and World2 are unlocked; one Bow is owned, no Bowler.
    struct Case
    {
        // Printed when the case fails, to tell which row it was.
        const char* what;
        // Held as the base class, so the call goes through the virtual function as it does for
        // users of the bound list.
        const RequirementProcessor& processor;
        AccessoryId accessory;
        RequirementData data;
        bool satisfied;
    };
    // The level cases sit on both sides of the limit: animal 5 passes and 6 fails for index 4,
    // experience 7 passes and 8 fails. The wrong-world cases use levels the player has already
    // reached, so the world alone decides them.
    const Case cases[] = {
        {"animal 5 with index 4 here", animalLevel, AccessoryId::Bow,
         Requirement(RequirementType::AnimalLevel, 5, WorldId::World2), true},
        {"animal 6 with index 4 here", animalLevel, AccessoryId::Bow,
         Requirement(RequirementType::AnimalLevel, 6, WorldId::World2), false},
        {"animal level of another world", animalLevel, AccessoryId::Bow,
         Requirement(RequirementType::AnimalLevel, 1, WorldId::World1), false},
        {"animal level of any world: no such case", animalLevel, AccessoryId::Bow,
         Requirement(RequirementType::AnimalLevel, 1, WorldId::None), false},
        {"experience 7 here", xpLevel, AccessoryId::Bow,
         Requirement(RequirementType::XpLevel, 7, WorldId::World2), true},
        {"experience 8 here", xpLevel, AccessoryId::Bow,
         Requirement(RequirementType::XpLevel, 8, WorldId::World2), false},
        {"experience in any world", xpLevel, AccessoryId::Bow,
         Requirement(RequirementType::XpLevel, 3, WorldId::None), true},
        {"experience of another world", xpLevel, AccessoryId::Bow,
         Requirement(RequirementType::XpLevel, 3, WorldId::World3), false},
        {"prestige 0", prestige, AccessoryId::Bow,
         Requirement(RequirementType::PrestigeLevel, 0, WorldId::None), false},
        {"an owned accessory", purchase, AccessoryId::Bow,
         Requirement(RequirementType::PurchaseUnlock, 0, WorldId::None), true},
        {"a count of 0", purchase, AccessoryId::Bowler,
         Requirement(RequirementType::PurchaseUnlock, 0, WorldId::None), false},
        {"no entry", purchase, AccessoryId::Crown,
         Requirement(RequirementType::PurchaseUnlock, 0, WorldId::None), false},
        {"unlocked worlds", worldUnlock, AccessoryId::Bow,
         Requirement(RequirementType::WorldUnlock, 0, WorldId::None, {WorldId::World2, WorldId::World1}),
         true},
        {"one world locked", worldUnlock, AccessoryId::Bow,
         Requirement(RequirementType::WorldUnlock, 0, WorldId::None, {WorldId::World1, WorldId::World3}),
         false},
        {"an empty list", worldUnlock, AccessoryId::Bow,
         Requirement(RequirementType::WorldUnlock, 0, WorldId::None), true},
        {"no requirement", none, AccessoryId::Bow,
         Requirement(RequirementType::None, 99, WorldId::World5HousePets), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.processor.IsSatisfied(c.accessory, c.data), c.satisfied) << c.what;

    // The one-argument form judges for the Bow.
    const RequirementData bought = Requirement(RequirementType::PurchaseUnlock, 0, WorldId::None);
    EXPECT_TRUE(purchase.IsSatisfied(bought));
    // The same processor has to change its answer once the inventory is empty, which shows that it
    // keeps no result from the first call.
    saves.settings.AccessoryInventory.clear();
    EXPECT_FALSE(purchase.IsSatisfied(bought));
}

TEST_F(Requirements, DescriptionsComeFromTheTexts)
{
    // World3 is neither current nor unlocked here; the wording depends on the requirement's own
    // world.
    EXPECT_EQ(animalLevel.GetDescription(Requirement(RequirementType::AnimalLevel, 5, WorldId::World3)),
              "Reach animal level 5 in Coral Cove");
    EXPECT_EQ(xpLevel.GetDescription(Requirement(RequirementType::XpLevel, 12, WorldId::None)),
              "Reach level 12 in any world");
    EXPECT_EQ(prestige.GetDescription(Requirement(RequirementType::PrestigeLevel, 2, WorldId::World4)),
              "Reach prestige level 2 in Fern Valley");
    // World1 is already unlocked and is passed over, so the first locked entry, World5HousePets,
    // is named and World3 is not mentioned.
    EXPECT_EQ(
        worldUnlock.GetDescription(Requirement(RequirementType::WorldUnlock, 0, WorldId::None,
                                               {WorldId::World1, WorldId::World5HousePets, WorldId::World3})),
        "Unlock Cosy Cottage");
    // World2 is unlocked, so no locked world remains and the fallback World1 supplies the name.
    EXPECT_EQ(worldUnlock.GetDescription(
                  Requirement(RequirementType::WorldUnlock, 0, WorldId::None, {WorldId::World2})),
              "Unlock Daybreak Glade")
        << "nothing locked: the first world";
    // World1 drops out and the rest stay in list order, World4 before World3, not sorted.
    EXPECT_EQ(worldUnlock.GetLockedWorlds(Requirement(RequirementType::WorldUnlock, 0, WorldId::None,
                                                      {WorldId::World4, WorldId::World1, WorldId::World3})),
              (std::vector<WorldId>{WorldId::World4, WorldId::World3}));
    // These two kinds have no wording of their own and return an empty string whatever the data.
    EXPECT_EQ(purchase.GetDescription(Requirement(RequirementType::PurchaseUnlock, 0, WorldId::None)), "");
    EXPECT_EQ(none.GetDescription(Requirement(RequirementType::None, 0, WorldId::None)), "");
}

TEST_F(Requirements, WorldNames)
{
    // The last two worlds have no case in the switch and fall to its empty default.
    const std::pair<WorldId, const char*> cases[] = {
        {WorldId::World1, "Daybreak Glade"},
        {WorldId::World2, "Moonlit Hollow"},
        {WorldId::World3, "Coral Cove"},
        {WorldId::World4, "Fern Valley"},
        {WorldId::World5HousePets, "Cosy Cottage"},
        {WorldId::None, "any world"},
        {WorldId::Christmas, ""},
        {WorldId::EventValentine, ""},
    };
    // GetWorldName belongs to the base class, so any of the processors would give the same names.
    for (auto [world, name] : cases)
        EXPECT_EQ(none.GetWorldName(world), name) << Engine::EnumToString(world);
}

// The same player state as the base fixture, with the texts read from the German file.
class GermanRequirements : public Requirements
{
protected:
    GermanRequirements() : Requirements("de") {}
};

TEST_F(GermanRequirements, ReadTheGermanTable)
{
    // Both the sentence and the world name put into it must come from the German table.
    EXPECT_EQ(animalLevel.GetDescription(Requirement(RequirementType::AnimalLevel, 5, WorldId::World1)),
              "Erreiche Tierstufe 5 in Morgenlicht-Lichtung");
    EXPECT_EQ(xpLevel.GetDescription(Requirement(RequirementType::XpLevel, 3, WorldId::None)),
              "Erreiche Level 3 in einer beliebigen Welt");
    // World4 is not among the unlocked worlds, so it is named itself rather than the fallback.
    EXPECT_EQ(worldUnlock.GetDescription(
                  Requirement(RequirementType::WorldUnlock, 0, WorldId::None, {WorldId::World4})),
              "Schalte Farntal frei");
}

} // namespace
} // namespace Zoravel::Requirements
