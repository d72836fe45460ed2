/*
 * Exercises the local analytics on real files in a temporary folder, through what its calls return
 * and what they leave on disk. Each test makes its own folder, and where data must outlast a run,
 * a second object on the same folder stands for the next run. No frames are stepped, because these
 * tasks are complete when they are returned.
 */
#include "platform/services/analytics/LocalAnalytics.h"

#include "platform/runtime/Guid.h"
#include "platform/testing/ScopedWallClock.h"
#include "platform/testing/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace Services
{
namespace
{

std::vector<std::string> Lines(const std::filesystem::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(LocalAnalytics, TheRepairingCheckMakesTheFolderTheOtherOnlyLooks)
{
    Engine::Testing::TempFolder folder;
    // Two folder levels are missing here, so the repair has to make the parent too.
    LocalAnalytics analytics(folder.path() / "persistent" / "analytics");
    EXPECT_EQ(analytics.CheckDependencies(), DependencyStatus::UnavailableMissing);
    Async::Task<DependencyStatus> check = analytics.CheckAndFixDependenciesAsync();
    ASSERT_TRUE(check.IsCompleted());
    EXPECT_EQ(check.Result(), DependencyStatus::Available);
    EXPECT_EQ(analytics.CheckDependencies(), DependencyStatus::Available);
}

TEST(LocalAnalytics, TheInstanceIdIsMadeOnceAndKeptAcrossRuns)
{
    Engine::Testing::TempFolder folder;
    std::string first;
    {
        LocalAnalytics analytics(folder.path());
        first = analytics.GetAnalyticsInstanceIdAsync().Result();
        EXPECT_TRUE(Engine::Guid::TryParse(first).has_value()) << first;
        // This call finds the id in the file written by the one before; the new object below
        // shares nothing with this one but the folder.
        EXPECT_EQ(analytics.GetAnalyticsInstanceIdAsync().Result(), first);
    }
    EXPECT_EQ(LocalAnalytics(folder.path()).GetAnalyticsInstanceIdAsync().Result(), first);
}

TEST(LocalAnalytics, EventsAndUserPropertiesAreAppendedAsJsonLines)
{
    Engine::Testing::TempFolder folder;
    // The wall clock is set so that the time in each expected line is known.
    Engine::Testing::ScopedWallClock clock(Engine::DateTime(2024, 6, 1, 9, 30, 0, Engine::DateTimeKind::Utc));
    {
        LocalAnalytics analytics(folder.path());
        // The name World comes twice to show that pairs keep their order and duplicates, which a
        // JSON object would merge; the quote must come out escaped.
        const AnalyticsParameter parameters[] = {
            {"value", "12"}, {"World", "World1"}, {"World", "quote \" here"}};
        analytics.LogEvent("SpawnerTaps", parameters);
        analytics.LogEvent(IAnalyticsService::EventBeginCheckout);
    }
    // A new object must add to the file the first one wrote, not begin it again.
    LocalAnalytics(folder.path()).SetUserProperty("Build", "Release");
    EXPECT_THAT(
        Lines(folder.path() / "analytics.jsonl"),
        ::testing::ElementsAre(
            R"({"time":"2024-06-01T09:30:00Z","event":"SpawnerTaps","parameters":[["value","12"],["World","World1"],["World","quote \" here"]]})",
            R"({"time":"2024-06-01T09:30:00Z","event":"begin_checkout","parameters":[]})",
            R"({"time":"2024-06-01T09:30:00Z","userProperty":"Build","value":"Release"})"));
}

} // namespace
} // namespace Services
