/*
 * Tests the test helpers themselves: remote settings that serve defaults and then each activated
 * set, a save manager that keeps call order and snapshots, and a random source that scales
 * scripted draws into the requested ranges.
 */
#include "core/testing/RecordingSaveManager.h"
#include "core/testing/TestRemoteSettings.h"
#include "platform/engine/Scene.h"
#include "platform/testing/Harness.h"
#include "platform/testing/ScriptedRandomSource.h"

#include <gtest/gtest.h>

namespace Kestrix::Testing
{
namespace
{

TEST(TestRemoteSettings, ReadsDefaultsThenEachActivatedValue)
{
    Engine::Testing::Harness harness;
    harness.RegisterScene("Run", 0, [](Engine::Scene&) {});
    harness.LoadScene("Run");
    // The constructor puts its object into the active scene, so a scene has to be loaded first.
    TestRemoteSettings remote(harness);
    EXPECT_EQ(remote.settings().GiftStrategy(), "Default");

    remote.SetAndActivate({{"GiftStrategy", "Earlier"}});
    EXPECT_EQ(remote.settings().GiftStrategy(), "Earlier");
    // Analytics are ready by now, so this call gets its fetch from a pause and resume, the other
    // path through SetAndActivate.
    remote.SetAndActivate({{"GiftStrategy", "1"}, {"GiftUnlockChance", "1"}});
    EXPECT_EQ(remote.settings().GiftStrategy(), "1");
    EXPECT_EQ(remote.settings().GiftUnlockChance(), 1.0f);
}

TEST(RecordingSaveManager, RecordsCallsInOrderWithTheRecordAtEachForcedWrite)
{
    RecordingSaveManager saves;
    saves.RequestSaveSettings();
    // Set before ForceSave because the record is copied at that moment; a later change would not
    // reach the snapshot.
    saves.playerData.MaxUnlockLevel = 3;
    saves.ForceSave();
    saves.RequestSave();
    EXPECT_EQ(saves.calls, (std::vector<SaveCall>{SaveCall::RequestSaveSettings, SaveCall::ForceSave,
                                                  SaveCall::RequestSave}));
    ASSERT_EQ(saves.forcedPlayerData.size(), 1u);
    EXPECT_EQ(saves.forcedPlayerData[0].MaxUnlockLevel, 3);
}

TEST(ScriptedRandomSource, MapsEachDrawOntoTheEngineRanges)
{
    Engine::Testing::ScriptedRandomSource random({1.0, 0.0, 0.5, 1.0, 0.25});
    EXPECT_EQ(random.Range(0.0f, 1.0f), 1.0f); // floats include the maximum
    EXPECT_EQ(random.Range(2.0f, 4.0f), 2.0f);
    EXPECT_EQ(random.Range(4.0f, 2.0f), 3.0f); // reversed bounds are swapped
    // The draw 1.0 would scale to 4, which is out of range, so it gives 3; below, 0.25 of 4 gives
    // 1.
    EXPECT_EQ(random.Range(0, 4), 3);          // ints exclude it
    EXPECT_EQ(random.Range(0, 4), 1);
    EXPECT_EQ(random.drawn(), 5u);
}

} // namespace
} // namespace Kestrix::Testing
