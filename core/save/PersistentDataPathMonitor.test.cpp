/*
 * Runs the data-folder check three times on one monitor, with the harness's preferences and a
 * recording analytics fake: first with nothing stored, then with a foreign folder stored, then
 * with the folder unchanged. The steps build on each other through the stored preference, so their
 * order matters.
 */
#include "core/save/PersistentDataPathMonitor.h"

#include "core/testing/FakeAnalyticsProvider.h"
#include "platform/engine/Application.h"
#include "platform/engine/LogType.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Kestrix::SaveData::Tests
{
namespace
{

using ::testing::ElementsAre;

TEST(PersistentDataPathMonitor, ReportsAChangedFolderOnceThenNever)
{
    Engine::Testing::Harness harness;
    Engine::Application& application = harness.runtime().application();
    Engine::PlayerPrefs& prefs = harness.runtime().prefs();
    const std::string current = application.persistentDataPath().string();
    Analytics::FakeAnalyticsProvider analytics;
    PersistentDataPathMonitor monitor(analytics, application, prefs);

    // The first start only remembers the folder, and flushes the preference at once.
    monitor.Initialize();
    EXPECT_TRUE(analytics.events.empty());
    // Reads through a second PlayerPrefs on the same file, so a value that was set but not saved
    // would be missed.
    EXPECT_EQ(Engine::PlayerPrefs(prefs.file()).GetString("PersistentDataPath"), current);

    // A folder remembered from elsewhere: one event, one error, and the new folder stored.
    monitor.SetStoredSavePath("/data/old/place");
    monitor.Initialize();
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "DataPathChanged");
    EXPECT_EQ(analytics.events[0].parameters,
              (Analytics::AnalyticsParameters{{"StoredSavePath", "/data/old/place"},
                                              {"CurrentSavePath", current}}));
    EXPECT_THAT(harness.Messages(Engine::LogType::Error),
                ElementsAre("Persistent data path changed from /data/old/place to " + current));
    EXPECT_EQ(monitor.GetStoredSavePath(), current);

    // The second run stored the current folder, so this one finds no difference and the count of
    // events stays at one.
    monitor.Initialize();
    EXPECT_EQ(analytics.events.size(), 1u);
}

} // namespace
} // namespace Kestrix::SaveData::Tests
