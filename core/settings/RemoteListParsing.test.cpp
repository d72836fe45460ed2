/*
 * Runs the list parsers on fixed texts and compares the results, including pieces that cannot be
 * read. The world list tests pass in a fixed time, noon on 20 February 2024, so they do not depend
 * on the day they run. Where logging matters, a Harness collects the messages and the test counts
 * the errors.
 */
#include "core/settings/RemoteListParsing.h"

#include "platform/testing/Harness.h"
#include "platform/testing/ScopedTimeZone.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

namespace Kestrix::Util::RemoteLists
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Optional;
using Zoravel::Game::WorldId;

TEST(RemoteLists, WorldListsKeepReadableNamesAndNumbersInOrder)
{
    const Engine::DateTime now(2024, 2, 20, 12, 0, 0, Engine::DateTimeKind::Local);
    EXPECT_THAT(ParseWorldIds("World1,World2,World3,World4,World5HousePets", "", "", now),
                ElementsAre(WorldId::World1, WorldId::World2, WorldId::World3, WorldId::World4,
                            WorldId::World5HousePets));
    // Atlantis, the lower-case world2 and the empty piece drop out, while the number 1 reads as
    // World1 and the repeat at the end stays.
    EXPECT_THAT(ParseWorldIds("World1,Atlantis,world2,,World2,1,World1", "", "", now),
                ElementsAre(WorldId::World1, WorldId::World2, WorldId::World2, WorldId::World1));
    EXPECT_THAT(ParseWorldIds("", "", "", now), IsEmpty());
}

TEST(RemoteLists, AnEventWorldLeavesTheListFromItsEndDateOn)
{
    // Pins the local zone, since end dates with a zone are converted to local time before they are
    // compared with now.
    Engine::Testing::ScopedTimeZone zone("UTC0");
    Engine::Testing::Harness harness; // collects the log
    const Engine::DateTime now(2024, 2, 20, 12, 0, 0, Engine::DateTimeKind::Local);
    // The event world is listed twice to show that only its first occurrence is taken out.
    const std::string list = "World1,EventValentine,EventValentine";
    struct Case
    {
        const char* event;
        const char* endDate;
        std::vector<WorldId> expected;
    };
    // An end date equal to now already removes the world. 11:00 at offset -02:00 is 13:00 UTC,
    // still an hour ahead, so the list stays whole. The number 100 stands for EventValentine here,
    // and Carnival matches no world, so nothing is removed.
    const std::vector<Case> cases = {
        {"EventValentine", "2024-02-15", {WorldId::World1, WorldId::EventValentine}},
        {"EventValentine", "2024-02-20T12:00:00", {WorldId::World1, WorldId::EventValentine}},
        {"EventValentine",
         "2024-02-20T11:00:00-02:00",
         {WorldId::World1, WorldId::EventValentine, WorldId::EventValentine}},
        {"EventValentine", "2024-02-20T11:59:59Z", {WorldId::World1, WorldId::EventValentine}},
        {"EventValentine", "2024-03-01", {WorldId::World1, WorldId::EventValentine, WorldId::EventValentine}},
        {"100", "2024-02-15", {WorldId::World1, WorldId::EventValentine}},
        {"Carnival", "2024-02-15", {WorldId::World1, WorldId::EventValentine, WorldId::EventValentine}},
        {"EventValentine", "", {WorldId::World1, WorldId::EventValentine, WorldId::EventValentine}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseWorldIds(list, c.event, c.endDate, now), c.expected) << c.event << " " << c.endDate;
    // A missing end date or an unknown event name is not an error; only an unreadable date is.
    EXPECT_THAT(harness.Messages(Engine::LogType::Error), IsEmpty());
}

TEST(RemoteLists, AnEndDateThatDoesNotReadKeepsEveryWorldAndIsLogged)
{
    Engine::Testing::Harness harness;
    const Engine::DateTime now(2024, 2, 20, 12, 0, 0, Engine::DateTimeKind::Local);
    // A culture's date form is not read, whatever the device's language.
    for (const char* endDate : {"14/02/2024", "2/14/2024 11:59:00 PM", "soon", "2024-02-30"})
    {
        // Cleared on every pass, so that the count of one below belongs to this date alone. The
        // last date has the right form but names a day that does not exist.
        harness.ClearLogs();
        EXPECT_THAT(ParseWorldIds("World1,EventValentine", "EventValentine", endDate, now),
                    ElementsAre(WorldId::World1, WorldId::EventValentine))
            << endDate;
        EXPECT_EQ(harness.Messages(Engine::LogType::Error).size(), 1u) << endDate;
    }
}

TEST(RemoteLists, ButterflyWavesUseTheirOwnEntryOrTheFirst)
{
    const auto seconds = [](int s) { return Engine::TimeSpan::FromSeconds(s); };
    struct Case
    {
        const char* minimum;
        const char* maximum;
        int index;
        int expectedMin;
        int expectedMax;
    };
    // Index 5 lies past both lists. In the last two cases only one list is too short, yet both
    // values come from the first entries: "10" and "20,40" at index 1 give 10 and 20, not 10 and
    // 40.
    const Case cases[] = {
        {"30,45,60", "60,90,120", 0, 30, 60},  {"30,45,60", "60,90,120", 1, 45, 90},
        {"30,45,60", "60,90,120", 2, 60, 120}, {"30,45,60", "60,90,120", 5, 30, 60},
        {"30,45,60", "60,90", 2, 30, 60},      {"10", "20,40", 1, 10, 20},
    };
    for (const Case& c : cases)
    {
        const auto interval = ButterflyWaveInterval(c.minimum, c.maximum, c.index);
        EXPECT_EQ(interval.Min(), seconds(c.expectedMin)) << c.minimum << " " << c.index;
        EXPECT_EQ(interval.Max(), seconds(c.expectedMax)) << c.maximum << " " << c.index;
    }
    EXPECT_ANY_THROW(ButterflyWaveInterval("30,45,60", "60,90,120", -1));
    // The unreadable piece sits at the index asked for; pieces at other positions are not parsed.
    EXPECT_ANY_THROW(ButterflyWaveInterval("30,x,60", "60,90,120", 1));
    EXPECT_ANY_THROW(ButterflyWaveInterval("", "60", 0));
}

TEST(RemoteLists, IntegerListsAllowBlanksAndRefuseOtherPieces)
{
    EXPECT_THAT(TryParseIntegers("1, 3, 6, 10"), Optional(ElementsAre(1, 3, 6, 10)));
    // A minus sign is accepted, and blanks may stand on either side of a number.
    EXPECT_THAT(TryParseIntegers(" -2 ,7"), Optional(ElementsAre(-2, 7)));
    // One bad piece refuses the whole list. 4294967296 is 2 to the power of 32, too large for a
    // 32-bit integer, and must not wrap round to 0.
    for (std::string_view refused : {"1, 3.5", "1,,2", "", "1,4294967296"})
        EXPECT_EQ(TryParseIntegers(refused), std::nullopt) << refused;
}

} // namespace
} // namespace Kestrix::Util::RemoteLists
