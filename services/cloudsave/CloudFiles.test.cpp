/*
 * Drives the Android, Apple and Editor cloud files frame by frame and checks what they answer,
 * cache, log and leave in storage. The Android and Apple ones run on a local saved-games service
 * whose account is a folder; uploads by other devices come from short-lived services on the same
 * folder, so they turn up in the next listing. Answers arrive after stepped frames, which lets a
 * test look at the state between a call and its answer. FailNext arms a failure, with an optional
 * count of calls to let through first.
 */
#include "services/cloudsave/AndroidCloudFiles.h"
#include "services/cloudsave/AppleCloudFiles.h"
#include "services/cloudsave/EditorCloudFiles.h"

#include "platform/engine/Device.h"
#include "platform/engine/Runtime.h"
#include "platform/services/savedgames/LocalSavedGames.h"
#include "platform/testing/FakeCrashReporter.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Kestrix::CloudSave::Tests
{
namespace
{

namespace fs = std::filesystem;
using Services::SavedGamesOperation;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const Engine::Guid A = Engine::Guid::Parse("aaaaaaaa-aaaa-4aaa-8aaa-aaaaaaaaaaaa");
const Engine::Guid B = Engine::Guid::Parse("bbbbbbbb-bbbb-4bbb-8bbb-bbbbbbbbbbbb");
const Engine::Guid C = Engine::Guid::Parse("cccccccc-cccc-4ccc-8ccc-cccccccccccc");

// One metadata entry and one blob make the bundle. The world text comes back as
// JsonBlobs()[0].second, which lets the Editor test tell an "old" upload from a "new" one.
CloudSaveBundle::Bytes BytesOf(Engine::Guid id, const std::string& world = "{}")
{
    return CloudSaveBundle(id, {{"xpLevel", "2"}}, {{"data.json", world}}).GetBytes();
}

// Passes everything to the local service and notes each call and each answer, in order.
class JournalClient final : public Services::IAndroidSavedGames
{
public:
    explicit JournalClient(Services::LocalSavedGames& service) : service_(service) {}

    // Entries such as "open a" and "opened a" mark a call and its answer by the first letter of
    // the save. Commits, lists, deletions and sign-ins pass unnoted, so a fetch leaves just its
    // opens and reads here.
    std::vector<std::string> journal;

    void Activate(const Services::GamesClientConfiguration& configuration) override { service_.Activate(configuration); }
    bool IsSignedIn() const override { return service_.IsSignedIn(); }
    void SignIn(std::function<void(bool)> onDone) override { service_.SignIn(std::move(onDone)); }
    void OpenSavedGame(const std::string& name, Services::SavedGameSource source, Services::SavedGameConflictRule rule,
                       OnOpened onOpened) override
    {
        journal.push_back("open " + name.substr(0, 1));
        service_.OpenSavedGame(name, source, rule,
                               [this, onOpened](const Services::SavedGameStatus& status,
                                                const Services::SavedGameMetadata& game)
                               {
                                   journal.push_back("opened " + game.name.substr(0, 1));
                                   onOpened(status, game);
                               });
    }
    void CommitSavedGame(const Services::SavedGameMetadata& game, const Services::SavedGameUpdate& update,
                         std::vector<std::uint8_t> data, OnOpened onCommitted) override
    {
        service_.CommitSavedGame(game, update, std::move(data), std::move(onCommitted));
    }
    void ListSavedGames(Services::SavedGameSource source, OnListed onListed) override
    {
        service_.ListSavedGames(source, std::move(onListed));
    }
    void ReadSavedGame(const Services::SavedGameMetadata& game, OnRead onRead) override
    {
        journal.push_back("read " + game.name.substr(0, 1));
        // The answer to a read carries no metadata, so the name is copied into the callback at the
        // call.
        service_.ReadSavedGame(game,
                               [this, name = game.name, onRead](const Services::SavedGameStatus& status,
                                                                const std::vector<std::uint8_t>& data)
                               {
                                   journal.push_back("got " + name.substr(0, 1));
                                   onRead(status, data);
                               });
    }
    void DeleteSavedGame(const Services::SavedGameMetadata& game) override { service_.DeleteSavedGame(game); }

private:
    Services::LocalSavedGames& service_;
};

// Gives nothing for a task that is still running or has failed, so value_or(false) in a test makes
// both count as not succeeded.
template <class T>
std::optional<T> AnswerOf(const Async::Task<T>& task)
{
    if (!task.IsCompleted() || task.IsFaulted())
        return std::nullopt;
    return task.Result();
}

// Rethrows the stored exception to get at its text. An empty string means the task has not failed,
// which includes one that is still running.
template <class T>
std::string ErrorOf(const Async::Task<T>& task)
{
    if (!task.IsFaulted())
        return {};
    try
    {
        std::rethrow_exception(task.Exception());
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
}

// The local saved-games service, an account of three games being easy to set up.
class CloudFilesTest : public ::testing::Test
{
protected:
    CloudFilesTest() { harness.runtime().device().SetDeviceName("Phone"); }

    // Each device's uploads through its own service object, as two phones would.
    void Upload(Engine::Guid id, const std::string& device)
    {
        // A separate service on the fixture's account folder, so what it commits shows up in the
        // fixture's own listings under the given device name.
        Services::LocalSavedGames other(harness.runtime(), {account, device, 1});
        other.SignIn([](bool) {});
        harness.Step();
        // The commit starts inside the answer to the open, whose metadata it needs. The callback
        // refers to the local service, so the steps below have to bring both answers before that
        // service goes out of scope.
        other.OpenSavedGame(id.ToString(), Services::SavedGameSource::CacheOrNetwork,
                            Services::SavedGameConflictRule::LastKnownGood,
                            [&other, id, device](const Services::SavedGameStatus&, const Services::SavedGameMetadata& game)
                            { other.CommitSavedGame(game, {.description = device}, BytesOf(id), [](const auto&, const auto&) {}); });
        harness.Step(2);
    }

    void SignIn()
    {
        service.SignIn([](bool) {});
        harness.Step(2);
    }

    // Steps until the task is done, at most 60 frames unless the caller gives more, as the Editor
    // test does for its longer delays. The check is an EXPECT because ASSERT_TRUE cannot be used
    // in a function that returns a value.
    template <class T>
    T Await(const Async::Task<T>& task, int frames = 60)
    {
        EXPECT_TRUE(harness.StepUntil([&] { return task.IsCompleted(); }, frames));
        return task.Result();
    }

    // The order of these members matters: the account path comes from the harness, and the service
    // is built from both.
    Engine::Testing::Harness harness;
    fs::path account = harness.dataRoot() / "account";
    Services::LocalSavedGames service{harness.runtime(), {account, "Phone", 2}};
    Engine::Testing::FakeCrashReporter crash;
};

// The back end counts as inited only from a good answer. CloudSave's upload loop waits on that
// flag, so it has to drop as soon as a new sign-in starts and stay down after a refusal.
TEST_F(CloudFilesTest, AndroidSignInLeavesTheBackEndUninitedUntilItsAnswer)
{
    AndroidCloudFiles files(service, harness.runtime().device(), crash);
    std::vector<bool> answers;
    Async::Subscription first = files.InitAsync().Subscribe([&](bool ok) { answers.push_back(ok); });
    EXPECT_FALSE(files.IsInited());
    EXPECT_TRUE(service.configuration().savedGames);
    harness.Step(2);
    EXPECT_TRUE(files.IsInited());
    EXPECT_TRUE(files.IsAuthenticated());

    service.FailNext(SavedGamesOperation::SignIn, {1, "Refused"});
    Async::Subscription second = files.AuthenticateAsync().Subscribe([&](bool ok) { answers.push_back(ok); });
    EXPECT_FALSE(files.IsInited()) << "from the start of every sign-in";
    harness.Step(2);
    EXPECT_FALSE(files.IsInited());
    EXPECT_THAT(answers, ElementsAre(true, false));
    EXPECT_THAT(crash.breadcrumbs, ElementsAre("Android cloud auth : True", "Android cloud auth : False"));
}

TEST_F(CloudFilesTest, AndroidUploadsUnderTheNameWithTheDevicesNameAsItsDescription)
{
    AndroidCloudFiles files(service, harness.runtime().device(), crash);
    SignIn();
    std::optional<CloudFileResponse> answer;
    Async::Subscription upload =
        files.SaveFile(A.ToString(), BytesOf(A)).Subscribe([&](const CloudFileResponse& r) { answer = r; });
    // An upload is an open followed by a commit; four frames see both answered, and two are enough
    // further down for a refused open.
    harness.Step(4);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->IsSuccess);
    ASSERT_EQ(service.Games().size(), 1u);
    EXPECT_EQ(service.Games()[0].description, "Phone");

    // The bytes hold no device name; "Phone" comes back through the saved game's description.
    const auto bundles = Await(files.GetAllFiles());
    ASSERT_EQ(bundles->size(), 1u);
    EXPECT_EQ((*bundles)[0]->DeviceDescription(), "Phone");

    // A refused commit is an answer; a refused open is an error.
    service.FailNext(SavedGamesOperation::Commit, {12, "NotEnoughSpace"});
    upload = files.SaveFile(A.ToString(), BytesOf(A)).Subscribe([&](const CloudFileResponse& r) { answer = r; });
    harness.Step(4);
    EXPECT_FALSE(answer->IsSuccess);
    EXPECT_EQ(answer->ErrorCode, 12);
    EXPECT_EQ(answer->Message, "NotEnoughSpace");
    service.FailNext(SavedGamesOperation::Open, {9, "Timeout"});
    Async::Task<CloudFileResponse> failed = files.SaveFile(A.ToString(), BytesOf(A)).First();
    harness.Step(2);
    EXPECT_EQ(ErrorOf(failed), "Error Opening File: Timeout");
}

TEST_F(CloudFilesTest, AndroidReadsTheFilesOneAfterAnotherIntoTheSameCachedList)
{
    JournalClient client(service);
    AndroidCloudFiles files(client, harness.runtime().device(), crash);
    SignIn();
    const auto empty = Await(files.GetAllFiles());
    EXPECT_TRUE(empty->empty());
    EXPECT_THAT(harness.Messages(Engine::LogType::Log), Contains("Fetched 0 saves from cloud"));

    Upload(A, "Tablet");
    Upload(B, "Laptop");
    client.journal.clear();
    const auto first = Await(files.GetAllFiles());
    // The second save is not opened until the first one's data has come, so the two reads do not
    // overlap.
    EXPECT_THAT(client.journal, ElementsAre("open a", "opened a", "read a", "got a", "open b", "opened b", "read b",
                                            "got b"));
    ASSERT_EQ(first->size(), 2u);
    EXPECT_EQ((*first)[0]->Identifier(), A);
    EXPECT_EQ((*first)[0]->DeviceDescription(), "Tablet");
    EXPECT_EQ((*first)[1]->Identifier(), B);
    // Compares the pointers: the caller holds the very list the back end caches.
    EXPECT_EQ(first, files.CachedFiles());

    // No frame is stepped between this call and the check, so the clearing happens in the call
    // itself. Whoever keeps a fetched list has to be done with it before the next fetch.
    Async::Task<std::shared_ptr<CloudSaveBundles>> second = files.GetAllFiles();
    EXPECT_TRUE(first->empty()) << "a second fetch empties the list handed out before";
    EXPECT_EQ(Await(second)->size(), 2u);
}

// Unlike the Apple back end, which answers with what it has, the Android one turns a failed read
// or listing into an error of the task and leaves the cached list empty.
TEST_F(CloudFilesTest, AndroidFailedReadsEndTheFetchWithNothingHandedOn)
{
    AndroidCloudFiles files(service, harness.runtime().device(), crash);
    SignIn();
    Upload(A, "Tablet");
    Upload(B, "Laptop");
    service.FailNext(SavedGamesOperation::Read, {4, "NetworkError"});
    Async::Task<std::shared_ptr<CloudSaveBundles>> fetch = files.GetAllFiles();
    EXPECT_TRUE(harness.StepUntil([&] { return fetch.IsCompleted(); }, 60));
    EXPECT_EQ(ErrorOf(fetch), "Error reading save data: NetworkError");
    EXPECT_TRUE(files.CachedFiles()->empty());

    service.FailNext(SavedGamesOperation::List, {5, "Offline"});
    fetch = files.GetAllFiles();
    EXPECT_TRUE(harness.StepUntil([&] { return fetch.IsCompleted(); }, 60));
    EXPECT_EQ(ErrorOf(fetch), "Error fetching save data: Offline");

    // A damaged file is passed over; the other devices' saves still come.
    std::ofstream(account / "dddddddd-dddd-4ddd-8ddd-dddddddddddd.savedgame", std::ios::binary) << "garbage";
    // Three files lie in the folder and two bundles come back. The call also shows that a fetch
    // works again after two failed ones.
    EXPECT_EQ(Await(files.GetAllFiles())->size(), 2u);
}

TEST_F(CloudFilesTest, AndroidDeleteAllKeepsTheExcludedFileAndStopsAtAFailure)
{
    AndroidCloudFiles files(service, harness.runtime().device(), crash);
    SignIn();
    for (const Engine::Guid& id : {A, B, C})
        Upload(id, "Tablet");
    Await(files.GetAllFiles());
    EXPECT_TRUE(Await(files.DeleteAllFiles(B.ToString())));
    ASSERT_EQ(service.Games().size(), 1u);
    EXPECT_EQ(service.Games()[0].name, B.ToString());
    EXPECT_TRUE(files.CachedFiles()->empty());
    EXPECT_TRUE(files.fileIndex().empty());

    Upload(A, "Tablet");
    Upload(C, "Tablet");
    Await(files.GetAllFiles());
    // The second deletion, of C, fails: the first happened, C stays, and so do the caches.
    service.FailNext(SavedGamesOperation::Open, {6, "Conflict"}, 1);
    // The trailing 1 above lets one open through: A's deletion passes, B is excluded and costs no
    // open, and the next open, for C, fails.
    Async::Task<bool> failing = files.DeleteAllFiles(B.ToString());
    EXPECT_TRUE(harness.StepUntil([&] { return failing.IsCompleted(); }, 60));
    EXPECT_EQ(ErrorOf(failing), "Error deleting file: Conflict");
    std::vector<std::string> left;
    for (const auto& game : service.Games())
        left.push_back(game.name);
    EXPECT_THAT(left, ElementsAre(B.ToString(), C.ToString()));
    // Still three although A is gone from the cloud: after a failed delete-all the cache keeps
    // what the last fetch put there.
    EXPECT_EQ(files.CachedFiles()->size(), 3u);
}

TEST_F(CloudFilesTest, AndroidAnswersNothingToABackEndThatIsGoneYetItsDeleteAllRunsOn)
{
    SignIn();
    Upload(A, "Tablet");
    Upload(C, "Tablet");
    auto files = std::make_unique<AndroidCloudFiles>(service, harness.runtime().device(), crash);
    Await(files->GetAllFiles());
    Async::Task<CloudFileResponse> upload = files->SaveFile(B.ToString(), BytesOf(B)).First();
    Async::Task<bool> deletions = files->DeleteAllFiles(B.ToString());
    // Both tasks are pending here. The upload loses its answer and fails, while the deletions go
    // on to the end without the object that started them.
    files.reset();
    harness.Step(20);
    EXPECT_TRUE(upload.IsFaulted()) << "the answer had nobody to go to";
    EXPECT_TRUE(AnswerOf(deletions).value_or(false));
    EXPECT_THAT(service.Games(), IsEmpty()) << "both deletions ran; the upload was dropped with its back end";
}

TEST_F(CloudFilesTest, AppleLoadsUntilTheFirstFailureAndAnswersWhatCameBefore)
{
    AppleCloudFiles files(service);
    Async::Subscription signIn = files.InitAsync().Subscribe([](bool) {});
    harness.Step(2);
    ASSERT_TRUE(files.IsInited());
    for (const Engine::Guid& id : {A, B, C})
        Upload(id, "Tablet");
    service.FailNext(SavedGamesOperation::Load, {3, "The request timed out."}, 1);
    // The fetch completes without an error in spite of the failed load of B; the log line is what
    // tells of it.
    const auto bundles = Await(files.GetAllFiles());
    ASSERT_EQ(bundles->size(), 1u);
    EXPECT_EQ((*bundles)[0]->Identifier(), A);
    EXPECT_EQ((*bundles)[0]->DeviceDescription(), "Tablet") << "the device name the service recorded";
    EXPECT_THAT(harness.Messages(Engine::LogType::Log), Contains("Error loading files The request timed out."));
    EXPECT_THAT(harness.Messages(Engine::LogType::Log), Contains("cccccccc-...")) << "the third load was started";
    // Gives the third load's late answer time to arrive; the list already handed out must not
    // grow.
    harness.Step(4);
    EXPECT_EQ(bundles->size(), 1u) << "and is not handed on";
}

TEST_F(CloudFilesTest, AppleDeletesOnlyNamesItListedAndGoesOnPastARefusal)
{
    AppleCloudFiles files(service);
    Async::Subscription signIn = files.InitAsync().Subscribe([](bool) {});
    harness.Step(2);
    for (const Engine::Guid& id : {A, B, C})
        Upload(id, "Tablet");
    EXPECT_TRUE(files.DeleteFile(A.ToString()).First().IsFaulted()) << "not in a listing yet";
    Await(files.GetAllFiles());
    // Meets the first deletion, A's. The answer below is still true, so true means that the run is
    // over and not that every file went.
    service.FailNext(SavedGamesOperation::Remove, {8, "Not allowed"});
    EXPECT_TRUE(Await(files.DeleteAllFiles(C.ToString())));
    EXPECT_THAT(harness.Messages(Engine::LogType::Log),
                Contains("DeleteSavedGame is failed! Error with code: 8 and description: Not allowed"));
    std::vector<std::string> left;
    for (const auto& game : service.Games())
        left.push_back(game.name);
    EXPECT_THAT(left, ElementsAre(A.ToString(), C.ToString())) << "A refused, B deleted, C excluded";
    // Emptied although A and C are still in the cloud, so an empty cache does not mean an empty
    // account.
    EXPECT_TRUE(files.CachedFiles()->empty());
}

TEST_F(CloudFilesTest, AppleListenersAddedByEveryStartGoWithTheDispose)
{
    AppleCloudFiles files(service);
    for (int i = 0; i < 3; ++i)
    {
        // The subscription ends with the loop body, yet the listeners stay: three starts with two
        // listeners make the six counted below.
        Async::Subscription signIn = files.InitAsync().Subscribe([](bool) {});
        harness.Step(2);
    }
    EXPECT_EQ(service.listenerCount(), 6u);
    files.Dispose();
    EXPECT_EQ(service.listenerCount(), 0u);
}

TEST_F(CloudFilesTest, TheDevelopmentFolderPlaysTheCloudWithFixedDelays)
{
    EditorCloudFiles files(harness.dataRoot() / "files" / "CloudSave");
    // Before the first upload there is no folder.
    EXPECT_TRUE(Await(files.GetAllFiles(), 120)->empty());
    EXPECT_TRUE(Await(files.DeleteAllFiles(A.ToString()), 120));

    Async::Task<bool> init = files.InitAsync().First();
    // 0.9 s is too early and 0.9 + 0.2 = 1.1 s is late enough, so the delay lies between the two.
    harness.StepSeconds(0.9);
    EXPECT_FALSE(init.IsCompleted());
    harness.StepSeconds(0.2);
    EXPECT_TRUE(AnswerOf(init).value_or(false));
    EXPECT_TRUE(files.IsInited());

    // Three uploads start together. The third is answered within 1.1 s, so the delays run side by
    // side and not one after another; of the two under A, the later one's text wins.
    Async::Task<CloudFileResponse> first = files.SaveFile(A.ToString(), BytesOf(A, "old")).First();
    Async::Task<CloudFileResponse> second = files.SaveFile(A.ToString(), BytesOf(A, "new")).First();
    Async::Task<CloudFileResponse> third = files.SaveFile(B.ToString(), BytesOf(B)).First();
    harness.StepSeconds(1.1);
    EXPECT_TRUE(AnswerOf(third).value_or(CloudFileResponse{}).IsSuccess);
    const auto bundles = Await(files.GetAllFiles(), 120);
    ASSERT_EQ(bundles->size(), 2u) << "saving twice under one name leaves one file";
    EXPECT_EQ((*bundles)[0]->JsonBlobs()[0].second, "new");
    EXPECT_EQ((*bundles)[0]->DeviceDescription(), "Editor");
    EXPECT_EQ((*bundles)[1]->DeviceDescription(), "Editor");

    EXPECT_TRUE(Await(files.DeleteAllFiles(B.ToString()), 120));
    EXPECT_EQ(files.CachedFiles()->size(), 2u) << "delete-all leaves the cache as it is";
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(files.folder()))
        left.push_back(entry.path().filename().string());
    EXPECT_THAT(left, ElementsAre(B.ToString()));
}

} // namespace
} // namespace Kestrix::CloudSave::Tests
