/*
 * Tests the world look-ups at two levels. The first tests build small sets by hand or from inline
 * JSON and pin down the rules for duplicates, missing worlds and unauthored members. The
 * ShippedWorlds tests then load the real assets through the harness and cross-check them: world
 * entries against the WorldId enum, animal sets against the world entries, prizes against the game
 * data and sprites against the board worlds. A failure there usually points at content rather than
 * code.
 */
#include "core/data/worlds/WorldSet.h"

#include "core/data/GameData.h"
#include "core/data/worlds/AnimalSet.h"
#include "core/data/worlds/SpriteSet.h"
#include "core/data/worlds/ValueCodecs.h"
#include "core/data/worlds/WorldDataLoaders.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetBundles.h"
#include "platform/engine/Resources.h"
#include "platform/json/Serializer.h"
#include "platform/runtime/Enum.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Zoravel::Data::Tests
{
namespace
{

using Game::WorldId;

// Fills only the members that these tests compare; the others keep WorldData's defaults, such as
// an empty Door and a white ButterflySparkleColor.
WorldData World(WorldId id, const char* token, Engine::Color colour, float splashStart = 0.0f)
{
    WorldData world;
    world.WorldId = id;
    world.NameToken = token;
    world.UnlockBackgroundColor = colour;
    world.SplashTimelineStart = splashStart;
    return world;
}

TEST(WorldSet, LookUpsTakeTheFirstEntryOfAWorld)
{
    WorldSet set;
    // The two entries differ in token, colour and splash start, so a getter that picked the later
    // one would show up in its own check.
    set.Worlds = {World(WorldId::World2, "FIRST", Engine::Color::red(), 0.5f),
                  World(WorldId::World2, "SECOND", Engine::Color::blue(), 2.0f)};
    ASSERT_NE(set.GetData(WorldId::World2), nullptr);
    // Compares addresses, which proves that the entry itself is returned and not a copy.
    EXPECT_EQ(set.GetData(WorldId::World2), &set.Worlds[0]);
    EXPECT_EQ(set.GetNameToken(WorldId::World2), "FIRST");
    EXPECT_EQ(set.GetUnlockBackgroundColor(WorldId::World2), Engine::Color::red());
    EXPECT_EQ(set.GetSplashTimelineStart(WorldId::World2), 0.5f);
}

TEST(WorldSet, AWorldTheSetLacksGivesNothingNoColourAndASplashStartOfZero)
{
    WorldSet set;
    // The one entry has a splash start of 3, so a look-up that wrongly fell back to it would give
    // 3 instead of the expected 0.
    set.Worlds = {World(WorldId::World1, "DAY", Engine::Color::black(), 3.0f)};
    EXPECT_EQ(set.GetData(WorldId::World3), nullptr);
    EXPECT_EQ(set.GetWorldIcon(WorldId::World3), "");
    EXPECT_EQ(set.GetNameToken(WorldId::World3), "");
    EXPECT_FALSE(set.GetUnlockBackgroundColor(WorldId::World3).has_value());
    EXPECT_FALSE(set.GetButterflySparkleColor(WorldId::World3).has_value());
    EXPECT_EQ(set.GetSplashTimelineStart(WorldId::World3), 0.0f);
    // A black world colour is a value, not an absence.
    EXPECT_EQ(set.GetUnlockBackgroundColor(WorldId::World1), Engine::Color::black());
}

TEST(WorldSet, ReadsTheAuthoredFormWithColoursDatesAndRequirements)
{
    // Members left out of the JSON, such as IsComingSoon and ButterflySparkleColor, are checked
    // below for keeping their defaults.
    const auto read = Json::Read<WorldSet>(R"({"Worlds": [{
        "WorldId": "World3", "NameToken": "WORLD_NAME_SEA", "IsEvent": true,
        "EventEndDate": "2021-04-13T00:00:00Z",
        "UnlockBackgroundColor": {"r": 0.25, "g": 0.5, "b": 1, "a": 1},
        "ExperiencePointUnlockRequirement": {"RequirementType": "XpLevel", "Level": 10, "WorldId": "World1"},
        "PrizeData": {"PrizeTrack": [{"Threshold": 5, "Free": {"AccessoryId": "PartyHat"}}]}}]})");
    ASSERT_TRUE(read.value) << read.error;
    const WorldData& sea = read.value->Worlds.at(0);
    EXPECT_EQ(sea.WorldId, WorldId::World3);
    EXPECT_TRUE(sea.IsEvent);
    EXPECT_FALSE(sea.IsComingSoon);
    EXPECT_EQ(sea.EventEndDate.Year(), 2021);
    // The channels 0.25, 0.5 and 1 are exact in binary floating point, so the comparison needs no
    // tolerance.
    EXPECT_EQ(sea.UnlockBackgroundColor, Engine::Color(0.25f, 0.5f, 1.0f, 1.0f));
    EXPECT_EQ(sea.ButterflySparkleColor, Engine::Color::white()); // not authored
    EXPECT_EQ(sea.ExperiencePointUnlockRequirement.RequirementType, RequirementType::XpLevel);
    EXPECT_EQ(sea.ExperiencePointUnlockRequirement.Level, 10);
    // Asserted rather than expected, because the next line indexes the first step.
    ASSERT_EQ(sea.PrizeData.PrizeTrack.size(), 1u);
    EXPECT_EQ(sea.PrizeData.PrizeTrack[0].Free.AccessoryId, "PartyHat");
}

// The shipped content: every world that can be offered has an entry, and every world with a
// board has an animal set of at most 40 named, pictured animals in its bundle.
class ShippedWorlds : public ::testing::Test
{
protected:
    // The harness member is constructed before this body runs, so its loaders exist here, and they
    // are registered before a test loads its first asset.
    ShippedWorlds() { RegisterWorldDataLoaders(harness.runtime().loaders()); }

    Engine::Testing::Harness harness{Engine::Testing::Harness::Options{.assetsRoot = KX_ASSETS_DIR}};
};

// Ties a world to the bundle that holds its animal set and to the asset's path inside that bundle.
struct BoardWorld
{
    WorldId world;
    const char* bundle;
    const char* animalSet;
};

// Kept by hand: a new world with a board is covered by the animal and sprite tests only once it
// has a row here. The event worlds share one bundle and differ by asset path alone.
const BoardWorld BoardWorlds[] = {
    {WorldId::World1, "daytarnwick-main", "Assets/Data/Animals/AnimalSets/DayAnimalSet.asset"},
    {WorldId::World2, "night-main", "Assets/Data/Animals/AnimalSets/NightAnimalSet.asset"},
    {WorldId::World3, "sea-main", "Assets/Data/Animals/AnimalSets/WaterAnimalSet.asset"},
    {WorldId::World4, "dino-main", "Assets/Data/Animals/AnimalSets/DinoAnimalSet.asset"},
    {WorldId::World5HousePets, "house-pets-main", "Assets/Data/Animals/AnimalSets/HousePetsAnimalSet.asset"},
    {WorldId::EventStPats, "event-main", "Assets/Events/EventStPattys2020/EventStPattys2020 AnimalSet.asset"},
    {WorldId::EventSpring, "event-main", "Assets/Events/EventSpring2020/EventSpring2020 AnimalSet.asset"},
    {WorldId::EventArtsCrafts, "event-main", "Assets/Events/EventCrafty2020/EventCrafty2020 AnimalSet.asset"},
    {WorldId::EventSummer, "event-main", "Assets/Events/EventSummer2020/EventSummer2020 AnimalSet.asset"},
    {WorldId::EventHalloween, "event-main",
     "Assets/Events/EventHalloween2020/EventHalloween2020 AnimalSet.asset"},
    {WorldId::EventHoliday2020, "event-main",
     "Assets/Events/EventHoliday2020/EventHoliday2020 AnimalSet.asset"},
    {WorldId::EventFantasy2021, "event-main", "Assets/Events/EventFantasy/EventFantasy AnimalSet.asset"},
    {WorldId::EventSweet2021, "event-main", "Assets/Events/EventSweet/EventSweet AnimalSet.asset"},
    {WorldId::EventBlooming2021, "event-main", "Assets/Events/EventBlooming/EventBlooming AnimalSet.asset"},
    {WorldId::EventMythic2021, "event-main", "Assets/Events/EventMythic/EventMythic AnimalSet.asset"},
    {WorldId::EventGlowing2021, "event-main",
     "Assets/Events/EventGlowing2021/EventGlowing2021 AnimalSet.asset"},
    {WorldId::EventArtsCrafts2021, "event-main",
     "Assets/Events/EventArtsCrafts2021/EventArtsCrafts2021 AnimalSet.asset"},
    {WorldId::EventHalloween2021, "event-main",
     "Assets/Events/EventHalloween2021/EventHalloween2021 AnimalSet.asset"},
    {WorldId::EventHoliday2021, "event-main",
     "Assets/Events/EventHoliday2021/EventHoliday2021 AnimalSet.asset"},
};

TEST_F(ShippedWorlds, EveryWorldHasAnEntryInTheWorldSet)
{
    const auto set = harness.runtime().resources().Load<WorldSet>("Data/World/WorldSet");
    ASSERT_NE(set, nullptr);
    // Walks the enum instead of a list, so a newly registered WorldId fails here until the world
    // set has an entry for it.
    for (WorldId world : Engine::EnumValues<WorldId>())
    {
        if (world == WorldId::None)
            continue;
        // Names the world in the failure output, since the checks below look the same for each
        // pass of the loop.
        SCOPED_TRACE(Engine::EnumName(world).value_or("?"));
        const WorldData* data = set->GetData(world);
        // Stops the whole test at the first world without an entry, because the next checks
        // dereference the pointer.
        ASSERT_NE(data, nullptr);
        EXPECT_FALSE(data->NameToken.empty());
        EXPECT_FALSE(data->Door.empty());
    }
}

TEST_F(ShippedWorlds, EveryBoardWorldHasAnAnimalSetOfNamedPicturedAnimals)
{
    const auto set = harness.runtime().resources().Load<WorldSet>("Data/World/WorldSet");
    ASSERT_NE(set, nullptr);
    for (const BoardWorld& world : BoardWorlds)
    {
        SCOPED_TRACE(world.animalSet);
        const auto bundle = harness.runtime().bundles().LoadFromFile(world.bundle);
        ASSERT_NE(bundle, nullptr);
        const auto animals = bundle->LoadAsset<AnimalSet>(world.animalSet);
        ASSERT_NE(animals, nullptr);
        EXPECT_GE(animals->Size(), 2);
        EXPECT_LE(animals->Size(), AnimalData::MaxLevels);
        // CritterCount is authored in the world set apart from the animals themselves, so adding
        // or removing an animal means changing both assets.
        EXPECT_EQ(set->GetData(world.world)->CritterCount, animals->Size());
        std::set<std::string> names;
        for (AnimalData* animal : animals->All())
        {
            EXPECT_FALSE(animal->AnimalName.empty());
            EXPECT_FALSE(animal->Sprite.empty());
            EXPECT_GT(animal->SpriteScalingFactor, 0.0f);
            EXPECT_GT(animal->CurrencyGeneratedPerSecond(), 0.0f);
            names.insert(animal->AnimalName);
        }
        // The std::set drops duplicates: 40 animals of which two share a name leave 39 names, and
        // the counts differ.
        EXPECT_EQ(static_cast<int>(names.size()), animals->Size()) << "names repeat";
    }
}

TEST_F(ShippedWorlds, EveryPrizeOfAnEventTrackIsAnAccessoryOfTheGameData)
{
    // The fixture registers only the world data readers, so the game data reader is added here
    // before GameData is loaded.
    RegisterGameDataLoader(harness.runtime().loaders());
    const auto set = harness.runtime().resources().Load<WorldSet>("Data/World/WorldSet");
    const auto main = harness.runtime().bundles().LoadFromFile("main");
    ASSERT_NE(main, nullptr);
    const auto gameData = main->LoadAsset<GameData>("Assets/Data/Game/GameData.asset");
    ASSERT_NE(gameData, nullptr);
    int prizes = 0;
    for (const WorldData& world : set->Worlds)
        for (const PrizeTrackItem& step : world.PrizeData.PrizeTrack)
            for (const PrizeTrackData* prize : {&step.Free, &step.Premium})
            {
                // An empty id means that this side of the step names no accessory, so it is
                // skipped and not counted.
                if (prize->AccessoryId.empty())
                    continue;
                SCOPED_TRACE(prize->AccessoryId);
                const auto id = Engine::EnumParse<AccessoryId>(prize->AccessoryId);
                // The parse has to succeed before the id is dereferenced; an accessory name
                // unknown to the enum ends the test here.
                ASSERT_TRUE(id.has_value());
                EXPECT_NE(gameData->GetAccessoryData(*id), nullptr);
                ++prizes;
            }
    // Keeps the test from passing with nothing checked, as it would if the tracks were all empty
    // or did not load.
    EXPECT_GT(prizes, 0);
}

TEST_F(ShippedWorlds, TheSpriteSetReskinsTheBoardArtOfEveryBoardWorld)
{
    const auto sprites =
        harness.runtime().resources().Load<Kestrix::Data::SpriteSet>("Data/Sprites/SpriteSet");
    ASSERT_NE(sprites, nullptr);
    // The fallback serves as a marker: getting "template" back means that the slot has no entry
    // for that world or that its first entry is empty. With 19 rows and three slots, this makes 57
    // look-ups.
    for (const BoardWorld& world : BoardWorlds)
        for (auto slot : {Kestrix::Data::SpriteId::Bundle, Kestrix::Data::SpriteId::FreeBundle,
                          Kestrix::Data::SpriteId::NewCritterBundle})
            EXPECT_NE(sprites->GetSprite(slot, world.world, "template"), "template");
}

} // namespace
} // namespace Zoravel::Data::Tests
