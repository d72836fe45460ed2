#include "board/grid/BoardFixture.test.h"
#include "core/save/FileIO.h"
#include "core/save/SaveManager.h"
#include "core/save/SavePath.h"
#include "core/save/SaveTestSupport.test.h"
#include "core/util/errors/ErrorEvents.h"
#include "platform/json/Serializer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Zoravel::Game::Tests
{
namespace
{

namespace fs = std::filesystem;
using C = ContainerType;

SaveData::TileData T(int level, C container = C::None)
{
    return {level, container};
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class FileSaves
{
public:
    Kestrix::SaveData::Tests::RecordingExceptionHandler handler;
    Kestrix::Util::FileIO files;
    Kestrix::Util::ErrorEvents errors;
};

TEST(BoardPlay, ADayWorldBoardPlayedThroughThePointerSavesWhatTheRulesSay)
{
    Kestrix::SaveData::SavePath::Reset();
    FileSaves fileSaves;
    BoardSetup setup = DayWorld();
    setup.harness.wallClockFollowsFrames = true;
    fs::path folder;
    setup.makeSaveManager = [&](Engine::Runtime& runtime)
    {
        // What an earlier session left: a few animals, an egg, levels up to 2 unlocked.
        Kestrix::SaveData::PlayerData saved;
        saved.MaxUnlockLevel = 2;
        saved.Slots = {{0, T(0)}, {1, T(0)}, {2, T(1, C::Egg)}, {3, T(2)}, {4, T(1)}};
        folder = Kestrix::SaveData::SavePath::Get();
        fs::create_directories(folder);
        std::ofstream(folder / "data.json", std::ios::binary) << Json::Write(saved);
        return std::make_unique<Kestrix::SaveData::SaveManager>(
            fileSaves.handler, fileSaves.files, std::vector<Kestrix::SaveData::IPlayerDataFix*>{},
            fileSaves.errors, std::vector<Kestrix::SaveData::IPlayerSettingsFix*>{}, runtime.scenes(),
            runtime.application());
    };
    BoardWorld w(setup);
    w.harness->SetWallClock(Engine::DateTime(2024, 6, 1, 9, 0, 0, Engine::DateTimeKind::Utc));
    Kestrix::SaveData::IPlayerData& world = w.saves->PlayerData();
    ASSERT_EQ(world.Slots.size(), 5u);
    w.board->LoadFromData(world);
    ASSERT_EQ(w.board->PositionsAvailable(), 6); // the platforms of level 1
    w.harness->Step();

    w.Drag(0, 1); // two level-0 animals merge
    w.Tap(2);     // the egg hatches
    w.Drag(1, 2); // level 1 + level 1
    w.Drag(2, 3); // level 2 + level 2: level 3 is not unlocked yet, so it comes wrapped
    EXPECT_EQ(w.TileAt(3).GetContainerType(), C::NewAnimal);
    w.Tap(3); // unlocks level 3 with a forced write; the animal shows a second later
    EXPECT_EQ(Json::Read<Kestrix::SaveData::PlayerData>(ReadFile(folder / "data.json")).value->MaxUnlockLevel,
              3);
    w.harness->StepSeconds(1.2);
    w.Drag(4, 0); // to an empty slot
    w.Drag(0, 3); // swaps with the other level

    const SavedSlots expected = {{0, T(3)}, {3, T(1)}};
    EXPECT_EQ(world.Slots, expected);
    EXPECT_EQ(world.MaxUnlockLevel, 3);
    EXPECT_EQ(world.MergeCount, 3);
    EXPECT_EQ(world.OpenedBundleCount, 1);
    EXPECT_EQ(w.saves->Settings().MaxUnlockLevel.at(WorldId::World1), 3);
    EXPECT_THAT(w.experience.awards,
                ::testing::ElementsAre(1, 1, 2, 3)); // merges of 0, 1, 2 and the egg of 1

    // The next save the throttle lets through writes the board as it stands.
    w.harness->AdvanceWallClock(Engine::TimeSpan::FromSeconds(16));
    w.board->SaveSlots();
    w.harness->Step();
    const auto onDisk = Json::Read<Kestrix::SaveData::PlayerData>(ReadFile(folder / "data.json"));
    ASSERT_TRUE(onDisk.value) << onDisk.error;
    EXPECT_EQ(onDisk.value->Slots, expected);
    Kestrix::SaveData::SavePath::Reset();
}

} // namespace
} // namespace Zoravel::Game::Tests
