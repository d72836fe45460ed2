/*
 * Checks the JSON writer and reader against a golden file and against short texts written out in
 * the tests. The broad record is filled once by a helper, written, and compared byte for byte; the
 * same golden text is then read back and written again, so both directions are held to one file.
 * Smaller records cover what the broad one cannot show, such as the form without type names and
 * members that are computed. Local dates carry an offset in their text, so the fixture fixes the
 * time zone before a test body runs.
 */
#include "platform/json/Serializer.h"

#include "platform/runtime/Enum.h"
#include "platform/testing/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Tests
{

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::Guid;
using Engine::TimeSpan;

// The values have gaps, so a cast such as static_cast<WorldId>(5) gives a value without a name.
// The tests use 5 and 7 this way as map keys.
enum class WorldId
{
    None = -1,
    World1 = 0,
    World2 = 1,
    Christmas = 100,
};
KX_ENUM(WorldId, "Zoravel.Game.WorldLoader+WorldId", None, World1, World2, Christmas)

struct Tile
{
    int Type = 0;
    int ContainerType = 0;
    bool operator==(const Tile&) const = default;
};
KX_JSON_RECORD(Tile, "Zoravel.SaveData.TileData", Type, ContainerType)

// A key stored as the world's name, a hyphen and the index.
struct Lookup
{
    WorldId World = WorldId::World1;
    int Index = 0;
    auto operator<=>(const Lookup&) const = default;

    // The key {World2, 4} becomes "World2-4", which FromText splits again at the first hyphen.
    static std::string ToText(const Lookup& key)
    {
        return Engine::EnumToString(key.World) + "-" + std::to_string(key.Index);
    }
    // This refuses no text: an unknown name falls back to World1 and an unreadable index to 0, and
    // the result is true either way. For "World2-4" the hyphen is at 6, so the name is "World2"
    // and the index text "4".
    static bool FromText(std::string_view text, Lookup& key)
    {
        const auto dash = text.find('-');
        // Without a hyphen, dash is npos and substr takes the whole text as the name.
        key.World = Engine::EnumParse<WorldId>(text.substr(0, dash)).value_or(WorldId::World1);
        key.Index = dash == std::string_view::npos
                        ? 0
                        : Engine::Invariant::TryParseInt32(text.substr(dash + 1)).value_or(0);
        return true;
    }
};
// The unnamed pointer parameter carries no data; its type alone selects this overload for Lookup.
constexpr Json::KeyInfo<Lookup> KxJsonKey(const Lookup*)
{
    return {"Zoravel.Game.AccessoryLookup", &Lookup::ToText, &Lookup::FromText};
}

// The virtual destructor lets a unique_ptr<Metadata> delete the derived object, and it makes the
// type polymorphic, which the dynamic_cast checks in the tests need.
struct Metadata
{
    virtual ~Metadata() = default;
};
// Both derived records call their member StartValue but give it different types, so the member
// name cannot tell them apart; "$type" has to.
struct CountMetadata final : Metadata
{
    int StartValue = 0;
};
KX_JSON_RECORD(CountMetadata, "Kestrix.Tests.CountMetadata", StartValue)
struct DurationMetadata final : Metadata
{
    TimeSpan StartValue;
};
KX_JSON_RECORD(DurationMetadata, "Kestrix.Tests.DurationMetadata", StartValue)
constexpr auto KxJsonSubtypes(const Metadata*)
{
    // This list holds the concrete types that a Metadata pointer may be read as. The test of
    // unreadable documents expects a type outside it to be refused by name.
    return Json::OneOf<Metadata, CountMetadata, DurationMetadata>("Kestrix.Tests.Metadata");
}

// The value of processed() comes from status alone, so there is nothing to store when it is read.
struct Link
{
    std::string url;
    int status = 0;
    bool processed() const { return status != 0; }
};
// This record is spelled out by hand because processed is a function and goes in as Computed, next
// to the two stored fields.
constexpr auto KxJsonRecord(const Link*)
{
    return Json::Record<Link>("Kestrix.Tests.Link", Json::Field("url", &Link::url),
                              Json::Field("status", &Link::status),
                              Json::Computed("processed", &Link::processed));
}

// A record with one member of every kind the save files use.
struct Everything
{
    bool Flag = true;
    int Count = -42;
    // This is 2^53 + 1, the first positive whole number a double cannot hold. A path through
    // double would turn it into 9007199254740992.
    std::int64_t Big = 9007199254740993;
    float Zero = 0.0f;
    float Half = 12.5f;
    float Large = 1e9f;
    float Huge = 1.5e15f;
    float Tiny = 1e-5f;
    double Precise = 0.1;
    std::string Name = "Tarn \"wick\"\\\n\x01";
    std::optional<std::string> Missing;
    WorldId World = WorldId::World2;
    DateTime MinDate = DateTime::MinValue();
    // The 250 milliseconds come out as ".25", without trailing zeros.
    DateTime UtcDate = DateTime(2024, 5, 1, 12, 30, 15, 250, DateTimeKind::Utc);
    // The written offset depends on the zone in force: in July, Central Europe gives +02:00.
    DateTime LocalDate = DateTime(2024, 7, 1, 14, 0, 0, DateTimeKind::Local);
    TimeSpan Duration = TimeSpan(1, 2, 3, 4, 500);
    Guid Id = Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    // The values differ from those of Tile{}, so a test can tell a kept default from a reset one.
    Tile Nested{3, 1};
    // Collections start empty, as in every saved record.
    std::vector<int> Numbers;
    std::vector<Tile> Tiles;
    std::vector<WorldId> Unlocked;
    std::map<int, Tile> Slots;
    std::map<std::string, int> Counts;
    std::map<WorldId, float> Coins;
    std::map<Lookup, int> Accessories;
    std::map<WorldId, std::vector<std::string>> Names;
    // The unique_ptr members make this record movable but not copyable, which is why the copy test
    // goes through Json::DeepCopy. Meta starts non-null so that reading null has a visible effect.
    std::unique_ptr<Metadata> Meta = std::make_unique<CountMetadata>();
    std::map<int, std::unique_ptr<Metadata>> Metas;
    Link Received{"https://example.invalid/x", 1};
};
KX_JSON_RECORD(Everything, "Kestrix.Tests.Everything", Flag, Count, Big, Zero, Half, Large, Huge, Tiny,
               Precise, Name, Missing, World, MinDate, UtcDate, LocalDate, Duration, Id, Nested, Numbers,
               Tiles, Unlocked, Slots, Counts, Coins, Accessories, Names, Meta, Metas, Received)

// A record of a remote file: no type name.
struct RemoteOffer
{
    std::string Id;
    int Price = 0;
    std::vector<std::string> Tags;
};
// With an empty type name the record gets no "$type" even in the default form, though its list
// still does.
KX_JSON_RECORD(RemoteOffer, "", Id, Price, Tags)

std::string Golden(const char* name)
{
    // Binary mode keeps the platform from translating line ends, which would spoil a comparison of
    // bytes.
    std::ifstream file(std::string(KX_JSON_TESTDATA) + "/" + name, std::ios::binary);
    // An ASSERT would need a function returning void. After a failure here the text is empty, so
    // the caller's comparison fails too.
    EXPECT_TRUE(file.good()) << name;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// This fills the collections that a new Everything leaves empty. Two tests compare its output with
// everything.json, so a change here needs the same change in that file.
Everything Sample()
{
    Everything value;
    value.Numbers = {1, 2, 3};
    value.Tiles = {{1, 0}};
    value.Unlocked = {WorldId::World1, WorldId::Christmas};
    value.Slots = {{0, {1, 0}}, {7, {2, 1}}};
    value.Counts = {{"World1:3", 5}};
    // The key 5 matches no declared WorldId, so it has no name to be written by and must still
    // survive the round trip.
    value.Coins = {{WorldId::World1, 10.5f}, {static_cast<WorldId>(5), 1.0f}};
    value.Accessories = {{{WorldId::World2, 4}, 9}};
    value.Names = {{WorldId::World1, {"a", "b"}}};
    value.Metas[2] = std::make_unique<DurationMetadata>();
    static_cast<DurationMetadata&>(*value.Metas[2]).StartValue = TimeSpan::FromMinutes(90);
    return value;
}

class Serializer : public ::testing::Test
{
    // As a member it is built before each test body and destroyed after it, so the dates are
    // written and read in the same zone.
    Engine::Testing::ScopedTimeZone zone_{Engine::Testing::ScopedTimeZone::CentralEurope};
};

TEST_F(Serializer, WritesTheGoldenBytes)
{
    // An exact comparison catches changes in member order, number text, escapes and type names
    // alike.
    EXPECT_EQ(Json::Write(Sample()), Golden("everything.json"));
}

TEST_F(Serializer, ReadsWhatItWrites)
{
    // The input is the golden file and not fresh output, so a mistake shared by writer and reader
    // cannot hide.
    const auto read = Json::Read<Everything>(Golden("everything.json"));
    ASSERT_TRUE(read.value.has_value()) << read.error;
    const Everything& value = *read.value;
    EXPECT_EQ(value.Big, 9007199254740993);
    EXPECT_EQ(value.Name, Sample().Name);
    EXPECT_FALSE(value.Missing.has_value());
    EXPECT_EQ(value.LocalDate.Kind(), DateTimeKind::Local);
    EXPECT_EQ(value.UtcDate.Kind(), DateTimeKind::Utc);
    // The minimum date is written without a zone suffix, and that absence is what reads back as
    // Unspecified.
    EXPECT_EQ(value.MinDate.Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(value.Coins.at(static_cast<WorldId>(5)), 1.0f);
    EXPECT_EQ(value.Accessories.at(Lookup{WorldId::World2, 4}), 9);
    // This has to stop the test on failure, because the static_cast that follows relies on the
    // concrete type.
    ASSERT_NE(dynamic_cast<DurationMetadata*>(value.Metas.at(2).get()), nullptr);
    EXPECT_EQ(static_cast<DurationMetadata&>(*value.Metas.at(2)).StartValue, TimeSpan::FromMinutes(90));
    EXPECT_NE(dynamic_cast<CountMetadata*>(value.Meta.get()), nullptr);
    // Writing the result again covers the members that have no check of their own above.
    EXPECT_EQ(Json::Write(value), Golden("everything.json"));
}

TEST_F(Serializer, PlainFormHasNoTypeNames)
{
    const RemoteOffer offer{"pack1", 499, {"new", "gems"}};
    // The plain form writes the list as a bare array.
    EXPECT_EQ(Json::Write(offer, Json::Form::Plain), R"({"Id":"pack1","Price":499,"Tags":["new","gems"]})");
    // In the default form the list becomes an object with its type in "$type" and its elements in
    // "$values".
    EXPECT_EQ(
        Json::Write(offer),
        R"({"Id":"pack1","Price":499,"Tags":{"$type":"System.Collections.Generic.List`1[[System.String, mscorlib]], mscorlib","$values":["new","gems"]}})");
    // One text covers four cases: members out of order, a number given as text, an unknown member
    // whose nested content must be skipped, and a missing Id that stays empty.
    const auto read =
        Json::Read<RemoteOffer>(R"({"Tags":["x"],"Price":"12","Extra":{"deep":[1,2,{"a":null}]}})");
    ASSERT_TRUE(read.value) << read.error;
    EXPECT_EQ(read.value->Price, 12);
    EXPECT_EQ(read.value->Tags, std::vector<std::string>{"x"});
    EXPECT_EQ(read.value->Id, "");
}

TEST_F(Serializer, MissingMembersKeepTheirDefaults)
{
    // None of the three texts changes Flag, Half, Name or Slots. The last names Flag but gives the
    // value it already has.
    for (const char* text :
         {"{}", R"({"$type":"Kestrix.Tests.Everything, Zoravel","Count":7,"Unknown":[1,{}]})",
          R"({"Count":7,"Flag":true})"})
    {
        const auto read = Json::Read<Everything>(text);
        ASSERT_TRUE(read.value) << read.error;
        const Everything defaults;
        EXPECT_EQ(read.value->Flag, defaults.Flag);
        EXPECT_EQ(read.value->Half, defaults.Half);
        EXPECT_TRUE(read.value->Slots.empty());
        EXPECT_EQ(read.value->Name, defaults.Name);
    }
    // Members in any order.
    const auto read = Json::Read<Everything>(R"({"Slots":{"3":{"Type":4}},"Count":7})");
    ASSERT_TRUE(read.value) << read.error;
    EXPECT_EQ(read.value->Count, 7);
    EXPECT_EQ(read.value->Slots.size(), 1u);
    // Type comes from the text and ContainerType keeps its 0. The outer parentheses stop the macro
    // from splitting its argument at the comma inside the braces.
    EXPECT_EQ(read.value->Slots.at(3), (Tile{4, 0}));
}

// The collections start with content, which shows whether reading replaces it or adds to it.
struct Prefilled
{
    std::vector<int> Numbers{1};
    std::map<int, int> Counts{{1, 1}};
};
KX_JSON_RECORD(Prefilled, "Kestrix.Tests.Prefilled", Numbers, Counts)

TEST_F(Serializer, CollectionsAreFilledIntoWhatTheConstructorMade)
{
    const auto read = Json::Read<Prefilled>(R"({"Numbers":[2],"Counts":{"1":5,"2":6}})");
    ASSERT_TRUE(read.value) << read.error;
    // The list is appended to: the constructor's 1 stays and the 2 from the text follows.
    EXPECT_EQ(read.value->Numbers, (std::vector<int>{1, 2}));
    // The map is merged by key: 1 goes from 1 to 5, and 2 is added.
    EXPECT_EQ(read.value->Counts, (std::map<int, int>{{1, 5}, {2, 6}}));
}

// Null acts by the kind of member: an optional or pointer becomes empty, a text or list has no
// content, and a record returns to its own type's defaults. A number refuses null, as the table of
// unreadable documents shows with Count.
TEST_F(Serializer, NullSetsAFieldToNothing)
{
    const auto read = Json::Read<Everything>(
        R"({"Missing":null,"Name":null,"Numbers":null,"Nested":null,"Meta":null,"Received":{"url":null}})");
    ASSERT_TRUE(read.value) << read.error;
    EXPECT_FALSE(read.value->Missing.has_value());
    EXPECT_EQ(read.value->Name, "");
    EXPECT_TRUE(read.value->Numbers.empty());
    // Everything starts Nested at {3, 1}, so {0, 0} proves that null resets the member and does
    // not leave it alone.
    EXPECT_EQ(read.value->Nested, Tile{});
    EXPECT_EQ(read.value->Meta, nullptr);
    const auto present = Json::Read<Everything>(R"({"Missing":"here"})");
    EXPECT_EQ(present.value->Missing, "here");
}

// Reading has three outcomes: a value, an error, or neither. A caller that only looks at the value
// cannot tell a blank document from a broken one, so Failed() is checked as well.
TEST_F(Serializer, BlankOrNullDocumentsReadAsNothing)
{
    for (const char* text : {"", "  \n", "null", " null "})
    {
        const auto read = Json::Read<Everything>(text);
        EXPECT_FALSE(read.value.has_value()) << text;
        EXPECT_FALSE(read.Failed()) << text << ": " << read.error;
    }
}

TEST_F(Serializer, UnreadableDocumentsSayWhy)
{
    struct Case
    {
        const char* text;
        const char* error; // a part of the message
    };
    // Errors inside a document begin with a path joined by dots, where a map key or a list index
    // is a step: "Slots.7.Type" or "Tiles.1". The number 3000000000 is above the 32-bit maximum of
    // 2147483647, and the byte 0xFF cannot occur in UTF-8.
    const Case cases[] = {
        {R"({"Count":)", "parse error"},
        {R"([1,2])", "cannot convert an array to Kestrix.Tests.Everything, Zoravel"},
        {R"({"$type":"Kestrix.Tests.Other, Zoravel"})", "'Kestrix.Tests.Other, Zoravel' does not fit"},
        {R"({"Nested":{"$type":"Kestrix.Tests.Everything, Zoravel"}})", "Nested: type specified"},
        {R"({"Numbers":{"$type":"System.Collections.Generic.List`1[[System.Int64, mscorlib]], mscorlib","$values":[]}})",
         "Numbers: type specified"},
        {R"({"Numbers":{"$type":"System.Collections.Generic.List`1[[System.Int32, mscorlib]], mscorlib"}})",
         "Numbers: a list object needs \"$values\""},
        {R"({"Slots":{"7":{"Type":"x"}}})", "Slots.7.Type: the text \"x\" is not a valid System.Int32"},
        {R"({"Slots":{"seven":{}}})", "Slots: \"seven\" is not a valid key of System.Int32, mscorlib"},
        {R"({"Coins":{"Atlantis":1.0}})", "\"Atlantis\" is not a valid key"},
        {R"({"Count":null})", "Count: cannot convert null to System.Int32"},
        {R"({"Count":3000000000})", "too large or too small for System.Int32"},
        {R"({"Count":1.5})", "is not a whole System.Int32"},
        {R"({"Tiles":[{"Type":1},5]})", "Tiles.1: cannot convert a number"},
        {R"({"UtcDate":"tomorrow"})", "UtcDate: the text \"tomorrow\" is not a valid System.DateTime"},
        {R"({"Meta":{"StartValue":1}})", "Meta: \"$type\" is required"},
        {R"({"Meta":{"$type":"System.IO.File, mscorlib"}})",
         "Meta: type specified in JSON 'System.IO.File, mscorlib' is not a known"},
        {R"({"Metas":{"1":{"$type":"Kestrix.Tests.Everything, Zoravel"}}})", "Metas.1: type specified"},
        {R"({"World":"Atlantis"})", "\"Atlantis\" is not a value of Zoravel.Game.WorldLoader+WorldId"},
        {R"({"Flag":"maybe"})", "cannot convert a string to System.Boolean"},
        {"\"text\"", "cannot convert a string"},
        {"{\"Name\":\"\xff\"}", "parse error"},
    };
    for (const auto& c : cases)
    {
        const auto read = Json::Read<Everything>(c.text);
        EXPECT_FALSE(read.value.has_value()) << c.text;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.text << "\n  gave: " << read.error;
    }
}

// These inputs are accepted though the writer would not produce them: numbers and booleans as
// text, enum names in another case, 3.0 for a whole number, and a type name with version details
// after the assembly.
TEST_F(Serializer, LenientWhereTheReferenceReaderIs)
{
    const auto read = Json::Read<Everything>(
        R"({"Count":"12","Half":"NaN","Large":5,"Flag":"FALSE","World":"christmas","Big":3.0,)"
        R"("Coins":{"World2":1,"7":2},"Slots":{"1":{},"1":{"Type":2}},)"
        R"("Nested":{"$type":"Zoravel.SaveData.TileData, Zoravel, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"}})");
    ASSERT_TRUE(read.value) << read.error;
    EXPECT_EQ(read.value->Count, 12);
    // NaN is unequal to itself, so EXPECT_EQ could not pass here.
    EXPECT_TRUE(std::isnan(read.value->Half));
    EXPECT_EQ(read.value->Large, 5.0f);
    EXPECT_FALSE(read.value->Flag);
    EXPECT_EQ(read.value->World, WorldId::Christmas);
    EXPECT_EQ(read.value->Big, 3);
    EXPECT_EQ(read.value->Coins.at(WorldId::World2), 1.0f);
    EXPECT_EQ(read.value->Coins.at(static_cast<WorldId>(7)), 2.0f);
    EXPECT_EQ(read.value->Slots.at(1), (Tile{2, 0})); // a repeated key: the last wins
}

TEST_F(Serializer, FloatsReadExactlyFromTheirText)
{
    // Rounding this text to double first gives a tie that then rounds down to 1.0f.
    const auto read = Json::Read<Everything>(R"({"Half":1.00000005960464477550,"Tiny":1e-46,"Huge":1e39})");
    ASSERT_TRUE(read.value) << read.error;
    // The text lies just above the midpoint 1.000000059604644775390625 between 1 and the next
    // float, so the upper neighbour is the right result.
    EXPECT_EQ(read.value->Half, 1.00000011920928955078125f);
    // This is less than half the smallest positive float, about 1.4e-45, so it rounds to zero.
    EXPECT_EQ(read.value->Tiny, 0.0f);
    // A float past its range becomes infinity, while an integer past its range is an error.
    EXPECT_EQ(read.value->Huge, std::numeric_limits<float>::infinity());
    EXPECT_EQ(Json::Write(*read.value).find("\"Huge\":\"Infinity\"") != std::string::npos, true);
    EXPECT_EQ(Json::Read<Everything>(Json::Write(*read.value)).value->Huge,
              std::numeric_limits<float>::infinity());
}

TEST_F(Serializer, TextsStayReadable)
{
    Everything value;
    // The byte 0xC3 opens a two-byte sequence but a space follows it. The next group is U+2028 and
    // the last is a valid four-byte character.
    value.Name = std::string("bad \xC3 byte \xE2\x80\xA8 sep \xF0\x9F\x90\xB1 cat");
    const std::string text = Json::Write(value);
    EXPECT_NE(text.find("\"Name\":\"bad \xEF\xBF\xBD byte \\u2028 sep"), std::string::npos) << text;
    const auto read = Json::Read<Everything>(text);
    ASSERT_TRUE(read.value) << read.error;
    // The escaped separator returns as its three original bytes. The broken byte does not return:
    // the replacement character is now part of the text.
    EXPECT_EQ(read.value->Name, "bad \xEF\xBF\xBD byte \xE2\x80\xA8 sep \xF0\x9F\x90\xB1 cat");
}

TEST_F(Serializer, ComputedMembersAreWrittenButNotRead)
{
    const Link link{"u", 2};
    EXPECT_EQ(Json::Write(link),
              R"({"$type":"Kestrix.Tests.Link, Zoravel","url":"u","status":2,"processed":true})");
    // The text claims true while status is 0, so a false result shows that the claim was ignored.
    const auto read = Json::Read<Link>(R"({"url":"u","status":0,"processed":true})");
    ASSERT_TRUE(read.value) << read.error;
    EXPECT_FALSE(read.value->processed());
}

TEST_F(Serializer, DeepNestingIsRefusedNotFollowed)
{
    // A reader that recursed once per bracket without a limit could exhaust the stack on this
    // input.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const auto read = Json::Read<Everything>(deep);
    EXPECT_FALSE(read.value.has_value());
    EXPECT_NE(read.error.find("nesting deeper than"), std::string::npos) << read.error;
    // One object and 60 arrays make 61 levels, which must still pass even inside a member that is
    // skipped.
    const std::string members = R"({"Unknown":)" + std::string(60, '[') + std::string(60, ']') + "}";
    EXPECT_TRUE(Json::Read<Everything>(members).value.has_value());
}

TEST_F(Serializer, DeepCopyKeepsConcreteTypesAndSharesNothing)
{
    const Everything original = Sample();
    Everything copy = Json::DeepCopy(original);
    // Different addresses show that the pointed-to object was copied too, not shared.
    ASSERT_NE(copy.Metas.at(2).get(), original.Metas.at(2).get());
    EXPECT_EQ(dynamic_cast<DurationMetadata&>(*copy.Metas.at(2)).StartValue, TimeSpan::FromMinutes(90));
    copy.Slots[0].Type = 99;
    EXPECT_EQ(original.Slots.at(0).Type, 1);
    // The change is undone so that the two texts can be compared in full.
    copy.Slots[0].Type = 1;
    EXPECT_EQ(Json::Write(copy), Json::Write(original));
}

} // namespace Tests
