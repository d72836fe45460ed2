/*
 * Runs the local saved-games service against a folder under the harness's data root and steps
 * frames by hand to let answers arrive. The fixture fixes the wall clock and builds services that
 * share one account folder, so two objects can play two devices. The tests follow a game through
 * both interfaces, check refusals and their order, plant files directly, and watch listeners.
 * Answers are captured by reference into locals, so each check comes after the steps that deliver
 * them.
 */
#include "platform/services/savedgames/LocalSavedGames.h"

#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace Services
{
namespace
{

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class LocalSavedGamesTest : public ::testing::Test
{
protected:
    LocalSavedGamesTest()
    {
        // Games are stamped from this clock, which lets a test expect an exact hour.
        harness.SetWallClock(Engine::DateTime(2024, 5, 1, 10, 0, 0, Engine::DateTimeKind::Utc));
    }

    LocalSavedGames Make(const std::string& device, int frames = 2)
    {
        // Returned as a temporary so that it is built in the caller's variable: the class cannot
        // be copied, and its frame callback holds its address. Each call uses the same folder,
        // whatever the device.
        return LocalSavedGames(harness.runtime(), {harness.dataRoot() / "account", device, frames});
    }

    void SignIn(LocalSavedGames& games)
    {
        games.SignIn([](bool) {});
        // Two steps match the default wait; a service made with more frames would need more.
        harness.Step(2);
    }

    // As a fixture member it outlives the services in the test bodies, which refer to its runtime.
    Engine::Testing::Harness harness;
};

TEST_F(LocalSavedGamesTest, TwoDevicesShareTheAccountAndEachStampsItsName)
{
    LocalSavedGames phone = Make("Phone");
    LocalSavedGames tablet = Make("Tablet");
    SignIn(phone);
    SignIn(tablet);

    std::optional<SavedGameMetadata> opened;
    phone.OpenSavedGame("a", SavedGameSource::CacheOrNetwork, SavedGameConflictRule::LastKnownGood,
                        [&](const SavedGameStatus& status, const SavedGameMetadata& game)
                        {
                            EXPECT_TRUE(status.IsSuccess());
                            opened = game;
                        });
    // One step takes the count from 2 to 1, and the next one to 0, when the answer runs.
    harness.Step(1);
    EXPECT_FALSE(opened) << "answers a few frames later";
    harness.Step(1);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(phone.Games().empty()) << "an opened game is made by its first commit";

    std::optional<SavedGameMetadata> committed;
    // The commit and the tablet's store below wait side by side, so the same two steps answer
    // both.
    phone.CommitSavedGame(*opened, {.description = "Phone"}, Bytes{1, 2, 3},
                          [&](const SavedGameStatus&, const SavedGameMetadata& game) { committed = game; });
    std::vector<SavedGameMetadata> stored;
    tablet.StoreGame("b", Bytes{9}, [&](const SavedGameMetadata& game, const IAppleSavedGames::Error& error)
                     {
                         EXPECT_FALSE(error);
                         stored.push_back(game);
                     });
    harness.Step(2);
    ASSERT_TRUE(committed);
    EXPECT_EQ(committed->description, "Phone");
    EXPECT_EQ(committed->deviceName, "Phone");
    // The answer carries local time; converting it back gives the fixture's hour in any time zone.
    EXPECT_EQ(committed->lastModified.ToUniversalTime().Hour(), 10);

    std::vector<SavedGameMetadata> listed;
    // The tablet stored through one interface and lists through the other, which works because
    // files and sign-in are shared.
    tablet.ListSavedGames(SavedGameSource::CacheOrNetwork,
                          [&](const SavedGameStatus&, const std::vector<SavedGameMetadata>& games) { listed = games; });
    harness.Step(2);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].name, "a");
    EXPECT_EQ(listed[0].deviceName, "Phone");
    EXPECT_EQ(listed[1].name, "b");
    EXPECT_EQ(listed[1].deviceName, "Tablet");
    // The store found no earlier game "b" to take a description from.
    EXPECT_EQ(listed[1].description, "") << "the Apple face sets no description";

    Bytes read;
    tablet.ReadSavedGame(listed[0], [&](const SavedGameStatus&, const Bytes& data) { read = data; });
    harness.Step(2);
    EXPECT_EQ(read, (Bytes{1, 2, 3}));

    // Needs no step, but removing "b" does. The phone can remove what the tablet stored, since
    // ownership is not checked.
    tablet.DeleteSavedGame(listed[0]);
    bool removed = false;
    phone.RemoveGame("b", [&](const IAppleSavedGames::Error& error) { removed = !error; });
    harness.Step(2);
    EXPECT_TRUE(removed);
    EXPECT_TRUE(phone.Games().empty());
}

TEST_F(LocalSavedGamesTest, RefusesUntilSignedInAndAnswersScriptedFailuresInOrder)
{
    LocalSavedGames games = Make("Phone");
    std::vector<SavedGameStatus> statuses;
    // Refused for good at this call: the sign-ins below succeed before it answers, yet the status
    // stays NotSignedIn.
    games.ListSavedGames(SavedGameSource::CacheOrNetwork,
                         [&](const SavedGameStatus& status, const std::vector<SavedGameMetadata>&)
                         { statuses.push_back(status); });
    // One scripted failure serves one call, so the first sign-in is refused and the second
    // succeeds, leaving the player signed in for the stores below.
    games.FailNext(SavedGamesOperation::SignIn, {7, "Refused"});
    std::vector<bool> signIns;
    games.SignIn([&](bool ok) { signIns.push_back(ok); });
    games.SignIn([&](bool ok) { signIns.push_back(ok); });
    harness.Step(2);
    EXPECT_THAT(signIns, ::testing::ElementsAre(false, true));
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_EQ(statuses[0].code, LocalSavedGames::NotSignedIn);

    games.FailNext(SavedGamesOperation::Store, {27, "Not enough cloud space"});
    std::vector<IAppleSavedGames::Error> errors;
    auto note = [&](const SavedGameMetadata&, const IAppleSavedGames::Error& error) { errors.push_back(error); };
    // Three calls, three outcomes: the first takes the scripted error 27, the second stores the
    // game, and the third passes the sign-in check but fails on its name.
    games.StoreGame("x", Bytes{1}, note);
    games.StoreGame("x", Bytes{1}, note);
    games.StoreGame("../x", Bytes{1}, note);
    harness.Step(2);
    ASSERT_EQ(errors.size(), 3u);
    ASSERT_TRUE(errors[0]);
    EXPECT_EQ(errors[0]->code, 27);
    EXPECT_EQ(errors[0]->message, "Not enough cloud space");
    EXPECT_FALSE(errors[1]);
    ASSERT_TRUE(errors[2]);
    EXPECT_EQ(errors[2]->code, LocalSavedGames::BadInput);
    // Where "../x" would have landed had the name been joined to the folder.
    EXPECT_FALSE(fs::exists(games.folder().parent_path() / "x.savedgame"));
}

TEST_F(LocalSavedGamesTest, AGameWithoutItsMetadataReadsWithTheFilesOwnTime)
{
    LocalSavedGames games = Make("Phone");
    SignIn(games);
    // Nothing has been written through the service yet, so the folder has to be made before files
    // are planted in it.
    fs::create_directories(games.folder());
    // The unnamed stream closes at the end of the statement, so the bytes are in the file before
    // it is listed.
    std::ofstream(games.folder() / "planted.savedgame", std::ios::binary) << "bytes";
    std::ofstream(games.folder() / "notes.txt") << "not a game";
    const std::vector<SavedGameMetadata> listed = games.Games();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, "planted");
    EXPECT_EQ(listed[0].deviceName, "");
    // The time comes from the file system, not from a stamp the service wrote, so just a loose
    // bound is checked.
    EXPECT_GT(listed[0].lastModified.Year(), 2000);
}

TEST_F(LocalSavedGamesTest, ListenersHearStoredGamesUntilDisconnected)
{
    LocalSavedGames games = Make("Phone");
    SignIn(games);
    std::vector<std::string> heard;
    // The connection is kept in a variable because dropping it would end the listener at once.
    Engine::ScopedConnection modified =
        games.AddModifiedListener([&](const SavedGameMetadata& game) { heard.push_back(game.name); });
    Engine::ScopedConnection conflict = games.AddConflictListener(
        [&](const std::vector<SavedGameMetadata>& clash) { heard.push_back("conflict " + clash.at(0).name); });
    EXPECT_EQ(games.listenerCount(), 2u);
    games.StoreGame("g", Bytes{1}, [](const SavedGameMetadata&, const IAppleSavedGames::Error&) {});
    harness.Step(2);
    // No step follows, as conflict listeners are called directly.
    games.RaiseConflict({SavedGameMetadata{"g", {}, {}, {}}});
    // Disconnecting takes each listener out of its event, which the count of both events together
    // shows.
    modified.Disconnect();
    conflict.Disconnect();
    EXPECT_EQ(games.listenerCount(), 0u);
    EXPECT_THAT(heard, ::testing::ElementsAre("g", "conflict g"));
}

} // namespace
} // namespace Services
