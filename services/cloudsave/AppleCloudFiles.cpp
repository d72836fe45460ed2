/*
 * Keeps saves in the Apple saved-games service, with its callbacks turned into observables and
 * coroutines. GetAllFiles lists the games and loads them one by one into a shared Loads record,
 * then copies the decoded bundles to cachedFiles_. The listing stays in fileIndex_, and both
 * delete methods know only the games found there, so a fetch must come before them. Callbacks that
 * report to a caller of this object, and coroutines after their waits, test a weak copy of alive_,
 * which ends with Dispose or destruction.
 */
#include "services/cloudsave/AppleCloudFiles.h"

#include "platform/async/Yield.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Invariant.h"
#include "services/cloudsave/LoggedId.h"

#include <optional>
#include <stdexcept>
#include <utility>

namespace Kestrix::CloudSave
{

namespace
{
using Engine::Debug;
using Services::IAppleSavedGames;
using Services::SavedGameMetadata;

std::string Described(const Services::SavedGameError& error)
{
    return Engine::Invariant::ToString(error.code) + " and description: " + error.message;
}

// Asks nothing of the back end, so that a delete-all goes on after it.
Async::Observable<bool> DeleteOne(IAppleSavedGames& service, const std::string& name)
{
    Async::ObservableSource<bool> source;
    // A refused delete is sent as false and not as an error, so the co_await in DeleteAllFiles
    // does not throw and the next name gets its turn.
    service.RemoveGame(name,
                       [source](const IAppleSavedGames::Error& error) mutable
                       {
                           if (!error)
                           {
                               Debug::Log("DeleteSavedGame is succeeded!");
                               source.OnNext(true);
                               return;
                           }
                           source.OnNext(false);
                           Debug::Log("DeleteSavedGame is failed! Error with code: " + Described(*error));
                       });
    return source.observable();
}

// What the loads of one fetch share with their answers, which may come after the fetch ends.
struct Loads
{
    // One flag for each listed game, all false at first. A count of zero gives no flags, and the
    // final wait then has nothing to wait for.
    explicit Loads(std::size_t count) : answered(count, false) {}

    // Indexed by position in the listing; a damaged file counts as answered too.
    std::vector<bool> answered;
    // Holds just the games that decoded, so it can be shorter than answered.
    CloudSaveBundles fetched;
    // Stays set once a load has failed, and makes later answers drop their data.
    bool failed = false;
    // The text of the first failure, as later answers return before they could replace it.
    std::string message;
};
} // namespace

AppleCloudFiles::AppleCloudFiles(Services::IAppleSavedGames& service) : service_(service) {}

AppleCloudFiles::~AppleCloudFiles() = default;

// Ends the pending answers while the object itself still exists. A weak copy taken from the empty
// alive_ is expired from the start, so calls made after this get no answer through the guarded
// callbacks either.
void AppleCloudFiles::Dispose()
{
    listeners_.clear();
    alive_.reset();
}

Async::Observable<bool> AppleCloudFiles::InitAsync()
{
    // Both listeners only log and capture nothing, so they need no alive_ test. They are added
    // here and not in AuthenticateAsync, which can therefore be repeated without adding more.
    listeners_.emplace_back(service_.AddModifiedListener(
        [](const SavedGameMetadata& game)
        {
            Debug::Log("DidModifySavedGame! Device name = " + game.deviceName + " | game name = " +
                       LoggedId(game.name) + " | modification Date = " + game.lastModified.ToString());
        }));
    listeners_.emplace_back(service_.AddConflictListener(
        [](const std::vector<SavedGameMetadata>& games)
        {
            for (const SavedGameMetadata& game : games)
                Debug::Log(game.deviceName + " " + LoggedId(game.name));
        }));
    return AuthenticateAsync();
}

Async::Observable<bool> AppleCloudFiles::AuthenticateAsync()
{
    isInited_ = false;
    Async::ObservableSource<bool> source;
    const std::weak_ptr<int> alive = alive_;
    service_.AuthenticatePlayer(
        [this, alive, source](const IAppleSavedGames::Error& error) mutable
        {
            if (alive.expired())
                return;
            if (error)
            {
                // A failed sign-in is a value, not an error; isInited_ is still false from the
                // reset at the start.
                source.OnNext(false);
                Debug::Log("Authenticate is failed! Error with code: " + Described(*error));
                return;
            }
            // Set before OnNext, so a subscriber already sees IsInited() as true. No member is
            // used after OnNext, which is why one alive_ test is enough here.
            isInited_ = true;
            source.OnNext(true);
            Debug::Log("Authenticate is succeeded!");
        });
    return source.observable();
}

bool AppleCloudFiles::IsAuthenticated() const
{
    return service_.IsPlayerAuthenticated();
}

Async::Observable<CloudFileResponse> AppleCloudFiles::SaveFile(const std::string& saveName,
                                                               CloudSaveBundle::Bytes data)
{
    Debug::Log("Saving " + LoggedId(saveName));
    Async::ObservableSource<CloudFileResponse> source;
    const std::weak_ptr<int> alive = alive_;
    // A failure arrives as a response with false, the error's message and its code, so subscribers
    // must look at the response and not wait for an error.
    service_.StoreGame(saveName, std::move(data),
                       [alive, source](const SavedGameMetadata& game, const IAppleSavedGames::Error& error) mutable
                       {
                           if (alive.expired())
                               return;
                           if (error)
                           {
                               source.OnNext({false, error->message, error->code});
                               return;
                           }
                           source.OnNext({true, {}, 0});
                           Debug::Log(LoggedId(game.name) + " " + game.deviceName + " " + game.lastModified.ToString());
                       });
    return source.observable();
}

Async::Observable<bool> AppleCloudFiles::DeleteFile(const std::string& fileId)
{
    // Before the first fetch, or after a delete-all has emptied the index, no name matches and the
    // caller gets the error below. It comes through the observable, not as an exception from the
    // call.
    for (const SavedGameMetadata& game : fileIndex_)
        if (game.name == fileId)
            return DeleteOne(service_, game.name);
    return Async::Observable<bool>::Throw(std::make_exception_ptr(
        std::out_of_range("The saved game " + LoggedId(fileId) + " is not in the last listing")));
}

Async::Task<bool> AppleCloudFiles::DeleteAllFiles(std::string excluded)
{
    // Copied because fileIndex_ can change, or go away with this object, while the deletes are
    // awaited.
    std::vector<std::string> names;
    for (const SavedGameMetadata& game : fileIndex_)
        if (game.name != excluded)
            names.push_back(game.name);
    const std::weak_ptr<int> alive = alive_;
    IAppleSavedGames& service = service_;
    // The result of each delete is not examined: with A, B and C listed and A refused, B and C are
    // still tried and the caches are cleared afterwards.
    for (const std::string& name : names)
        co_await DeleteOne(service, name).First();
    if (alive.expired())
        co_return true;
    cachedFiles_->clear();
    fileIndex_.clear();
    co_return true;
}

// An error here comes out of the co_await in GetAllFiles and ends the fetch, whereas a failed load
// only cuts the result short.
Async::Observable<std::vector<SavedGameMetadata>> AppleCloudFiles::FetchSaveList()
{
    Debug::Log("FetchSaveList");
    Async::ObservableSource<std::vector<SavedGameMetadata>> source;
    const std::weak_ptr<int> alive = alive_;
    service_.ListGames(
        [alive, source](const std::vector<SavedGameMetadata>& games, const IAppleSavedGames::Error& error) mutable
        {
            if (alive.expired())
                return;
            if (error)
                source.OnError(std::make_exception_ptr(
                    std::runtime_error("Error fetching save data: " + error->message)));
            else
                source.OnNext(games);
        });
    return source.observable();
}

Async::Task<std::shared_ptr<CloudSaveBundles>> AppleCloudFiles::GetAllFiles()
{
    // The list object is kept and only emptied, so pointers handed out earlier show the new
    // content once this fetch completes.
    cachedFiles_->clear();
    fileIndex_.clear();
    const std::weak_ptr<int> alive = alive_;
    const std::vector<SavedGameMetadata> index = co_await FetchSaveList().First();
    if (alive.expired())
        throw std::runtime_error("The cloud files went away during a fetch");
    fileIndex_ = index;
    Debug::Log(Engine::Format("Fetched {0} saves from cloud", index.size()));

    const auto loads = std::make_shared<Loads>(index.size());
    for (std::size_t i = 0; i < index.size(); ++i)
    {
        const SavedGameMetadata& game = index[i];
        Debug::Log(LoggedId(game.name));
        // The callback owns a copy of game and a share of loads, because an answer can come after
        // the coroutine and its index are gone.
        service_.LoadGame(game,
                          [loads, i, game](const CloudSaveBundle::Bytes& data, const IAppleSavedGames::Error& error)
                          {
                              // Marked before any early return, so that the wait below ends
                              // whatever the answer brings.
                              loads->answered[i] = true;
                              // Loads started after a failure are not handed on.
                              if (loads->failed)
                                  return;
                              if (error)
                              {
                                  loads->failed = true;
                                  loads->message = error->message;
                                  return;
                              }
                              try
                              {
                                  loads->fetched.push_back(
                                      std::make_shared<CloudSaveBundle>(data, game.deviceName, game.lastModified));
                              }
                              catch (const BundleFormatError& e)
                              {
                                  Debug::LogWarning("Skipping cloud file " + LoggedId(game.name) + ": " + e.what());
                              }
                          });
        // After a failure the remaining loads are still started but no longer awaited. With four
        // games and the second failing, the first is kept, the third and fourth are requested
        // without a wait, and one bundle is returned.
        if (!loads->failed)
        {
            const Async::WaitUntil answered([loads, i] { return loads->answered[i] || loads->failed; });
            co_await answered;
        }
        if (alive.expired())
            throw std::runtime_error("The cloud files went away during a fetch");
    }
    // Every pass of the loop ended with its game answered or with a failure, so the condition
    // already holds here, also for an empty listing.
    const Async::WaitUntil allAnswered(
        [loads]
        {
            if (loads->failed)
                return true;
            for (const bool answered : loads->answered)
                if (!answered)
                    return false;
            return true;
        });
    co_await allAnswered;
    if (alive.expired())
        throw std::runtime_error("The cloud files went away during a fetch");
    // A failed load does not throw: the bundles decoded before it are still cached and returned,
    // and the log line is the only sign of the failure.
    if (loads->failed)
        Debug::Log("Error loading files " + loads->message);
    cachedFiles_->insert(cachedFiles_->end(), loads->fetched.begin(), loads->fetched.end());
    co_return cachedFiles_;
}

} // namespace Kestrix::CloudSave
