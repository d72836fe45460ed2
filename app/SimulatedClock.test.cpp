/*
 * Runs Save and Start against real files in temporary folders, covering a kept end, texts that
 * Start must reject and a path that cannot be written.
 */
#include "app/SimulatedClock.h"

#include "platform/runtime/TimeSpan.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace Zoravel::App
{
namespace
{

const Engine::DateTime Now(2026, 12, 27, 18, 0, 0, Engine::DateTimeKind::Utc);

TEST(SimulatedClock, TheNextRunStartsWhereTheLastEndedUnlessNowIsLater)
{
    Engine::Testing::TempFolder folder;
    const SimulatedClock clock(folder.path() / "simulated-clock");
    EXPECT_EQ(clock.Start(Now), Now) << "no run yet";

    const Engine::DateTime ahead = Now + Engine::TimeSpan::FromMinutes(2);
    clock.Save(ahead);
    EXPECT_EQ(clock.Start(Now), ahead);
    // The file holds ticks alone, so the kind comes from the argument to Start.
    EXPECT_EQ(clock.Start(Now).Kind(), Engine::DateTimeKind::Utc);

    const Engine::DateTime later = Now + Engine::TimeSpan::FromHours(1);
    EXPECT_EQ(clock.Start(later), later);
}

TEST(SimulatedClock, AnUnreadableFileStartsAtNow)
{
    // "soon" has no digits, -5 and 0 are not positive, the run of nines overflows 64 bits, and the
    // last parses but must exceed MaxTicks.
    for (const std::string text : {"", "soon", "-5", "0", "99999999999999999999999", "3155378976000000000"})
    {
        Engine::Testing::TempFolder folder;
        std::ofstream(folder.path() / "simulated-clock") << text;
        EXPECT_EQ(SimulatedClock(folder.path() / "simulated-clock").Start(Now), Now) << text;
    }
}

TEST(SimulatedClock, AFolderThatCannotBeWrittenKeepsNothingAndFailsNothing)
{
    Engine::Testing::TempFolder folder;
    // Nothing creates the "missing" folder, so the stream never opens and Save returns before
    // renaming.
    const SimulatedClock clock(folder.path() / "missing" / "simulated-clock");
    clock.Save(Now + Engine::TimeSpan::FromMinutes(2));
    EXPECT_EQ(clock.Start(Now), Now);
}

} // namespace
} // namespace Zoravel::App
