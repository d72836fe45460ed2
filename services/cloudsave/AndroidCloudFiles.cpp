/*
 * Stores saves through the platform's saved-games client and gets them back, turning its callbacks
 * into observables and coroutines. A save, read or delete first opens the game by name, because
 * the follow-up call takes the metadata that the open hands back. GetAllFiles lists the games,
 * reads them in turn and fills fileIndex_ and cachedFiles_; DeleteAllFiles works from that index,
 * so a fetch has to come first. After a wait, code that uses members first tests a weak copy of
 * alive_.
 */
#include "services/cloudsave/AndroidCloudFiles.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Device.h"
#include "platform/runtime/Format.h"
#include "platform/services/crash/ICrashReporter.h"
#include "services/cloudsave/LoggedId.h"

#include <stdexcept>
#include <utility>

namespace Kestrix::CloudSave
{

namespace
{
using Engine::Debug;
using Engine::Format;
using Services::SavedGameMetadata;
using Services::SavedGameStatus;

// The text carries a {0} that takes the status name. The exception is wrapped, not thrown, because
// it is delivered through OnError from inside a callback.
std::exception_ptr Failure(const char* text, const SavedGameStatus& status)
{
    return std::make_exception_ptr(std::runtime_error(Format(text, status.name)));
}

// Asks nothing of the back end, so that a delete-all goes on after it.
Async::Observable<bool> DeleteOne(Services::IAndroidSavedGames& client, const std::string& fileId)
{
    Async::ObservableSource<bool> source;
    // This open settles conflicts by the longest playtime, while saving and reading use the last
    // known good version.
    client.OpenSavedGame(fileId, Services::SavedGameSource::CacheOrNetwork,
                         Services::SavedGameConflictRule::LongestPlaytime,
                         [&client, source, fileId](const SavedGameStatus& status, const SavedGameMetadata& game) mutable
                         {
                             if (!status.IsSuccess())
                             {
                                 // An error, unlike a false value, comes out of the co_await in
                                 // DeleteAllFiles: the names after this one are not tried and the
                                 // caches stay as they were.
                                 source.OnError(Failure("Error deleting file: {0}", status));
                                 return;
                             }
                             // The call gives no status here, so the true sent below means that
                             // the open succeeded and the delete was requested.
                             client.DeleteSavedGame(game);
                             Debug::Log("Successfully deleted " + LoggedId(fileId));
                             source.OnNext(true);
                         });
    return source.observable();
}
} // namespace

AndroidCloudFiles::AndroidCloudFiles(Services::IAndroidSavedGames& client, Engine::Device& device,
                                     Services::ICrashReporter& crashReporter)
    : client_(client), device_(device), crashReporter_(crashReporter)
{
}

// alive_ is declared last and therefore destroyed first; from then on the weak copies in pending
// callbacks read as expired.
AndroidCloudFiles::~AndroidCloudFiles() = default;

Async::Observable<bool> AndroidCloudFiles::InitAsync()
{
    return AuthenticateAsync();
}

Async::Observable<bool> AndroidCloudFiles::AuthenticateAsync()
{
    // A repeated sign-in also starts from false, so IsInited() does not report the previous result
    // while the new answer is pending.
    isInited_ = false;
    Debug::Log("AndroidCloudFiles.AuthenticateAsync");
    client_.Activate({.savedGames = true, .debugLog = true});
    // Until this assignment IsAuthenticated() answers false without asking the client.
    platform_ = &client_;
    Debug::Log(Format("User authenticated: {0}", platform_->IsSignedIn()));
    Debug::Log("AndroidCloudFiles.Social.localUser.Authenticate");
    Async::ObservableSource<bool> source;
    const std::weak_ptr<int> alive = alive_;
    platform_->SignIn(
        [this, alive, source](bool signedIn) mutable
        {
            if (alive.expired())
                return;
            crashReporter_.Log(Format("Android cloud auth : {0}", signedIn));
            Debug::Log(Format("Android cloud auth: {0}", signedIn));
            source.OnNext(signedIn);
            // Tested a second time because a subscriber may destroy this object during OnNext. The
            // flag is set after the subscribers have run, so one that reads IsInited() in its
            // handler does not see the new value yet.
            if (!alive.expired())
                isInited_ = signedIn;
        });
    return source.observable();
}

bool AndroidCloudFiles::IsAuthenticated() const
{
    return platform_ != nullptr && platform_->IsSignedIn();
}

Async::Observable<CloudFileResponse> AndroidCloudFiles::SaveFile(const std::string& saveName,
                                                                 CloudSaveBundle::Bytes data)
{
    Async::ObservableSource<CloudFileResponse> source;
    const std::weak_ptr<int> alive = alive_;
    Services::IAndroidSavedGames& client = client_;
    // How the device's name reaches the other devices' pickers.
    const std::string deviceName = device_.deviceName();
    // The two steps fail differently, and callers must handle both: a failed open arrives as an
    // error, a failed commit as an ordinary response holding false, the status name and its code.
    client.OpenSavedGame(
        saveName, Services::SavedGameSource::CacheOrNetwork, Services::SavedGameConflictRule::LastKnownGood,
        [alive, source, &client, deviceName, data = std::move(data)](const SavedGameStatus& opened,
                                                                     const SavedGameMetadata& game) mutable
        {
            // If the back end went away during the open, the commit is not started and nothing is
            // written.
            if (alive.expired())
                return;
            if (!opened.IsSuccess())
            {
                source.OnError(Failure("Error Opening File: {0}", opened));
                return;
            }
            client.CommitSavedGame(
                game, {.description = deviceName}, std::move(data),
                [alive, source](const SavedGameStatus& committed, const SavedGameMetadata& saved) mutable
                {
                    if (alive.expired())
                        return;
                    if (!committed.IsSuccess())
                    {
                        source.OnNext({false, committed.name, committed.code});
                        return;
                    }
                    Debug::Log("Successfully saved " + LoggedId(saved.name) + " to cloud");
                    source.OnNext({true, {}, 0});
                });
        });
    return source.observable();
}

Async::Observable<bool> AndroidCloudFiles::DeleteFile(const std::string& fileId)
{
    return DeleteOne(client_, fileId);
}

Async::Task<bool> AndroidCloudFiles::DeleteAllFiles(std::string excluded)
{
    // The names are copied before the first wait, since a fetch running in between clears
    // fileIndex_. With A, B and C listed and B excluded, A is deleted and then C; with an empty
    // index nothing is deleted.
    std::vector<std::string> names;
    for (const SavedGameMetadata& game : fileIndex_)
        if (game.name != excluded)
            names.push_back(game.name);
    const std::weak_ptr<int> alive = alive_;
    // The loop uses only locals of the coroutine, which is what lets it run to its end after this
    // object is destroyed.
    Services::IAndroidSavedGames& client = client_;
    for (const std::string& name : names)
        co_await DeleteOne(client, name).First();
    // The caches belong to a back end that may be gone by now.
    if (alive.expired())
        co_return true;
    Debug::Log("Clearing local file cache");
    // The excluded save leaves the caches too, although it is still in the cloud; the next
    // GetAllFiles brings it back.
    cachedFiles_->clear();
    fileIndex_.clear();
    co_return true;
}

// Only hands the listing on; GetAllFiles stores it after checking that this object still exists.
Async::Observable<std::vector<SavedGameMetadata>> AndroidCloudFiles::FetchFileIndex()
{
    Debug::Log("AndroidCloudFiles.FetchSaveList");
    Async::ObservableSource<std::vector<SavedGameMetadata>> source;
    const std::weak_ptr<int> alive = alive_;
    client_.ListSavedGames(Services::SavedGameSource::CacheOrNetwork,
                           [alive, source](const SavedGameStatus& status,
                                           const std::vector<SavedGameMetadata>& games) mutable
                           {
                               if (alive.expired())
                                   return;
                               if (!status.IsSuccess())
                                   source.OnError(Failure("Error fetching save data: {0}", status));
                               else
                                   source.OnNext(games);
                           });
    return source.observable();
}

// Opens and then reads, with either failure ending as an error. The callbacks do not capture the
// game parameter, so it need not outlive the call.
Async::Observable<CloudSaveBundle::Bytes> AndroidCloudFiles::ReadFile(const SavedGameMetadata& game)
{
    Async::ObservableSource<CloudSaveBundle::Bytes> source;
    const std::weak_ptr<int> alive = alive_;
    Services::IAndroidSavedGames& client = client_;
    client.OpenSavedGame(
        game.name, Services::SavedGameSource::CacheOrNetwork, Services::SavedGameConflictRule::LastKnownGood,
        [alive, source, &client](const SavedGameStatus& opened, const SavedGameMetadata& openedGame) mutable
        {
            if (alive.expired())
                return;
            if (!opened.IsSuccess())
            {
                source.OnError(Failure("Error reading save data: {0}", opened));
                return;
            }
            client.ReadSavedGame(openedGame,
                                 [alive, source](const SavedGameStatus& read, const CloudSaveBundle::Bytes& bytes) mutable
                                 {
                                     if (alive.expired())
                                         return;
                                     if (!read.IsSuccess())
                                         source.OnError(Failure("Error reading save data: {0}", read));
                                     else
                                         source.OnNext(bytes);
                                 });
        });
    return source.observable();
}

Async::Task<std::shared_ptr<CloudSaveBundles>> AndroidCloudFiles::GetAllFiles()
{
    Debug::Log("AndroidCloudFiles.GetAllFiles");
    // Emptied in place, so holders of an earlier result see the list empty now and filled again at
    // the end. A fetch that fails leaves it empty.
    cachedFiles_->clear();
    fileIndex_.clear();
    const std::weak_ptr<int> alive = alive_;
    // A local copy, because the loop below keeps references into it across waits while fileIndex_
    // may be changed by another call.
    const std::vector<SavedGameMetadata> index = co_await FetchFileIndex().First();
    if (alive.expired())
        throw std::runtime_error("The cloud files went away during a fetch");
    fileIndex_ = index;
    Debug::Log(Format("Fetched {0} saves from cloud", index.size()));
    // Collected apart from cachedFiles_, so that a read failing halfway does not leave a partial
    // list there.
    CloudSaveBundles fetched;
    for (const SavedGameMetadata& game : index)
    {
        Debug::Log("Opening file " + LoggedId(game.name));
        const CloudSaveBundle::Bytes bytes = co_await ReadFile(game).First();
        if (alive.expired())
            throw std::runtime_error("The cloud files went away during a fetch");
        // Covers only the decoding: a failed read has already left through the co_await above.
        // With three saves listed and the second damaged, two bundles are returned while
        // fileIndex_ keeps three entries, so positions in the two lists need not match.
        try
        {
            fetched.push_back(std::make_shared<CloudSaveBundle>(bytes, game.description, game.lastModified));
        }
        catch (const BundleFormatError& e)
        {
            // One damaged file must not keep every other device's save from the player.
            Debug::LogWarning("Skipping cloud file " + LoggedId(game.name) + ": " + e.what());
        }
    }
    cachedFiles_->insert(cachedFiles_->end(), fetched.begin(), fetched.end());
    co_return cachedFiles_;
}

} // namespace Kestrix::CloudSave
