/*
 * Checks that preferences survive a save and reload with their types, that a damaged file is moved
 * aside, and that quitting saves. The Device cases cover the stored identifier and the safe area.
 * Temporary folders or the harness's data root hold the files.
 */
#include "platform/engine/PlayerPrefs.h"

#include "platform/engine/Device.h"
#include "platform/engine/Runtime.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace Engine
{
namespace
{

TEST(PlayerPrefs, KeepsTypedValuesAcrossASave)
{
    Testing::TempFolder folder;
    const auto file = folder.path() / "prefs.json";
    {
        PlayerPrefs prefs(file);
        prefs.SetString("PersistentDataPath", "/data/files");
        prefs.SetInt("count", -3);
        prefs.SetFloat("volume", 0.1f);
        prefs.SetString("number text", "1");
        EXPECT_TRUE(prefs.Save());
        // Set after Save and then discarded with the object, which shows that destruction does not
        // write the file.
        prefs.SetInt("unsaved", 1);
    }
    PlayerPrefs prefs(file);
    EXPECT_EQ(prefs.GetString("PersistentDataPath"), "/data/files");
    EXPECT_EQ(prefs.GetInt("count"), -3);
    // Exact equality is intended: 0.1f is widened to double for JSON and narrows back to the same
    // float.
    EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
    // A key read as another type than it was stored with gives the default.
    EXPECT_EQ(prefs.GetInt("number text", 9), 9);
    EXPECT_EQ(prefs.GetString("count", "none"), "none");
    EXPECT_FALSE(prefs.HasKey("unsaved"));
    prefs.DeleteKey("count");
    EXPECT_FALSE(prefs.HasKey("count"));
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("volume"));
}

TEST(PlayerPrefs, DamagedFileIsSetAsideAndPrefsStartEmpty)
{
    Testing::Harness harness;
    const auto file = harness.dataRoot() / "broken-prefs.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is loaded. The "int" tag holds a string, which Load treats as a bad entry.
    std::ofstream(file) << R"({"count": {"int": "three"}})";
    PlayerPrefs prefs(file);
    EXPECT_FALSE(prefs.HasKey("count"));
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged"));
    EXPECT_EQ(harness.Messages(LogType::Error).size(), 1u);
}

TEST(PlayerPrefs, QuitSavesThem)
{
    Testing::Harness harness;
    harness.runtime().prefs().SetInt("runs", 1);
    harness.Quit();
    // A second instance reads the file itself, so the value must have reached the disk.
    PlayerPrefs reread(harness.runtime().prefs().file());
    EXPECT_EQ(reread.GetInt("runs"), 1);
}

TEST(Device, IdentifierIsStablePerDataFolder)
{
    Testing::TempFolder folder;
    const std::string first = Device(folder.path() / "id").deviceUniqueIdentifier();
    EXPECT_EQ(first.size(), 32u);
    // A new Device on the same path must return the stored identifier instead of making another.
    EXPECT_EQ(Device(folder.path() / "id").deviceUniqueIdentifier(), first);
    EXPECT_NE(Device(folder.path() / "other").deviceUniqueIdentifier(), first);
}

TEST(Device, SafeAreaFollowsTheScreenUntilSet)
{
    Testing::TempFolder folder;
    Device device(folder.path() / "id");
    device.SetScreenSize(720, 1280);
    EXPECT_EQ(device.safeArea(), Rect(0, 0, 720, 1280));
    device.SetSafeArea(Rect(0, 40, 720, 1200));
    // Once set explicitly, the safe area no longer follows a change of screen size.
    device.SetScreenSize(1080, 1920);
    EXPECT_EQ(device.safeArea(), Rect(0, 40, 720, 1200));
    EXPECT_THROW(device.SetScreenSize(0, 10), std::invalid_argument);
}

} // namespace
} // namespace Engine
