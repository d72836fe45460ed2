/*
 * Compares the whole log, line by line, after two reporters have written to one folder in turn,
 * with the clock fixed so that the times are known.
 */
#include "platform/services/crash/LocalCrashReporter.h"

#include "platform/testing/ScopedWallClock.h"
#include "platform/testing/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Services
{
namespace
{

// A file that cannot be opened gives no lines.
std::vector<std::string> Lines(const std::filesystem::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(LocalCrashReporter, AppendsBreadcrumbsAndReportsAcrossRuns)
{
    Engine::Testing::TempFolder folder;
    Engine::Testing::ScopedWallClock clock(Engine::DateTime(2024, 6, 1, 9, 30, 0, Engine::DateTimeKind::Utc));
    // Nothing has made this folder yet, so the reporter has to do it before its first entry.
    const auto data = folder.path() / "persistent";
    {
        // The inner scope ends the first reporter as the end of a run would. The second must add
        // to the file and not start it afresh.
        LocalCrashReporter reporter(data);
        reporter.Log("Cond:Save failed Stack:at Save()\nat Tick()");
        reporter.LogException(std::make_exception_ptr(std::runtime_error("disk full")));
    }
    LocalCrashReporter again(data);
    again.LogException(nullptr);
    again.SetCustomKey("NetworkStatus", "True");
    // Four calls give four lines although the first message has a line break, which shows up as a
    // backslash and an "n".
    EXPECT_THAT(Lines(data / "crash.log"),
                ::testing::ElementsAre(
                    "2024-06-01T09:30:00Z breadcrumb: Cond:Save failed Stack:at Save()\\nat Tick()",
                    "2024-06-01T09:30:00Z non-fatal: std::runtime_error: disk full",
                    "2024-06-01T09:30:00Z non-fatal: unknown exception",
                    "2024-06-01T09:30:00Z custom key: NetworkStatus = True"));
}

} // namespace
} // namespace Services
