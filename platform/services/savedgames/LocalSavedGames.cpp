/*
 * Keeps a player's saved games as files in a folder and answers two platform interfaces from them.
 * A call settles its refusal at once, from scripted failures, the sign-in state and the name, then
 * queues a callback; RunDue counts frames down and runs the callback, which does the file work and
 * reports. Both interfaces share one sign-in flag and the same helpers for finding, writing,
 * reading and removing files, so they differ mainly in how they report an error. Deleting through
 * the Android interface and raising a conflict skip the queue and act within the call.
 */
#include "platform/services/savedgames/LocalSavedGames.h"

#include "platform/engine/FramePhase.h"
#include "platform/engine/Runtime.h"
#include "platform/runtime/FileTime.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

namespace Services
{

namespace
{
namespace fs = std::filesystem;

const SavedGameError NotSignedInError{LocalSavedGames::NotSignedIn, "AuthenticationError"};
const SavedGameError BadInputError{LocalSavedGames::BadInput, "BadInputError"};
const SavedGameError NotFoundError{LocalSavedGames::NotFound, "NotFound"};
const SavedGameError InternalFailure{LocalSavedGames::InternalError, "InternalError"};

// No error maps to a default status, which stands for success.
SavedGameStatus StatusOf(const std::optional<SavedGameError>& error)
{
    if (!error)
        return {};
    return {error->code, error->message};
}

Engine::DateTime UtcFromTicks(std::int64_t ticks)
{
    // The ticks come from a file and may be any integer, so they are brought into the range a
    // DateTime can hold: -5 becomes 0.
    return Engine::DateTime(std::clamp<std::int64_t>(ticks, 0, Engine::DateTime::MaxTicks),
                            Engine::DateTimeKind::Utc);
}

std::string ReadText(const fs::path& path)
{
    // A file that cannot be opened yields an empty string, which Find then treats as having no
    // metadata.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Through a temporary file, so a game is never half written.
bool WriteFile(const fs::path& path, const char* data, std::size_t size)
{
    // The suffix is added to the whole file name, so "a.savedgame" is written as
    // "a.savedgame.tmp", which Games passes over because of its ending.
    const fs::path temporary = fs::path(path) += ".tmp";
    {
        // The inner block closes the stream before the rename; Windows can refuse to rename a file
        // that is still open.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(data, static_cast<std::streamsize>(size));
        out.flush();
        if (!out)
            return false;
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    if (error)
        fs::remove(temporary, error);
    return !error;
}

} // namespace

LocalSavedGames::LocalSavedGames(Engine::Runtime& runtime, Options options) : options_(std::move(options))
{
    // The callback captures this, so the object must stay at its address. frame_ is the last
    // member declared and so the first destroyed, which ends the callback while the queue still
    // exists.
    frame_ = runtime.AddFrameCallback(Engine::FramePhase::MainThreadQueue, [this] { RunDue(); });
}

LocalSavedGames::~LocalSavedGames() = default;

bool LocalSavedGames::IsPlainName(const std::string& name)
{
    // With 200 bytes of name, the ten of either extension and the four of ".tmp", a file name
    // reaches 214 bytes, below the 255 that file systems commonly allow.
    if (name.empty() || name == "." || name == ".." || name.size() > 200)
        return false;
    // Separators would let a name leave the folder. The cast matters where char is signed: bytes
    // of UTF-8 letters would be negative there and be refused as control characters.
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20; });
}

void LocalSavedGames::Later(std::function<void()> answer)
{
    // At least one frame, so an answer never runs inside the call that asked for it, even with
    // answerFrames at 0.
    pending_.push_back({std::max(options_.answerFrames, 1), std::move(answer)});
}

void LocalSavedGames::RunDue()
{
    // Answers may start further operations; those wait for frames of their own.
    std::vector<std::function<void()>> due;
    // Due answers are gathered first and run after the loop: an answer that starts an operation
    // pushes into pending_, which would invalidate the iterator. With a wait of 2 an entry goes to
    // 1 on the first pass and runs on the second. Answers due together run in the order of their
    // calls.
    for (auto it = pending_.begin(); it != pending_.end();)
    {
        if (--it->framesLeft <= 0)
        {
            due.push_back(std::move(it->answer));
            it = pending_.erase(it);
        }
        else
            ++it;
    }
    for (auto& answer : due)
        answer();
}

void LocalSavedGames::FailNext(SavedGamesOperation operation, SavedGameError failure, int after)
{
    auto& scripted = failures_[operation];
    // Each empty entry lets one call through. With after at 2 the queue gains none, none, failure,
    // so the third call fails. The count starts behind whatever is already queued for this
    // operation.
    for (int i = 0; i < after; ++i)
        scripted.emplace_back(std::nullopt);
    scripted.emplace_back(std::move(failure));
}

// Runs when an operation is called, not when it answers, so a sign-in still waiting for its frames
// does not count yet. Each call uses up one scripted entry, and a scripted failure comes before
// the sign-in check.
std::optional<SavedGameError> LocalSavedGames::Failure(SavedGamesOperation operation, bool needsSignIn)
{
    auto& scripted = failures_[operation];
    if (!scripted.empty())
    {
        std::optional<SavedGameError> failure = std::move(scripted.front());
        scripted.pop_front();
        // An empty entry scripts nothing, but the call must still pass the sign-in check below.
        if (failure)
            return failure;
    }
    if (needsSignIn && !signedIn_)
        return NotSignedInError;
    return std::nullopt;
}

fs::path LocalSavedGames::DataPath(const std::string& name) const
{
    // Joins the name to the folder unchecked, so callers must have passed it through IsPlainName.
    // The extension is appended rather than replaced: "level.1" becomes "level.1.savedgame", and
    // Games can cut it off again.
    return options_.folder / (name + DataExtension);
}

fs::path LocalSavedGames::MetadataPath(const std::string& name) const
{
    return options_.folder / (name + MetadataExtension);
}

std::optional<SavedGameMetadata> LocalSavedGames::Find(const std::string& name) const
{
    const fs::path data = DataPath(name);
    std::error_code error;
    // The data file alone decides whether a game exists; metadata without it is no game.
    if (!fs::is_regular_file(data, error))
        return std::nullopt;
    SavedGameMetadata game{name, {}, {}, {}};
    Engine::DateTime modified = Engine::LastWriteTimeUtc(data).value_or(Engine::DateTime::UtcNow());
    // Parsing with exceptions off turns missing or malformed text into a value that is not an
    // object, so the game keeps its empty texts and the file's time.
    const nlohmann::json meta = nlohmann::json::parse(ReadText(MetadataPath(name)), nullptr, false);
    if (meta.is_object())
    {
        game.description = meta.value("description", "");
        game.deviceName = meta.value("deviceName", "");
        if (const auto ticks = meta.find("modifiedUtcTicks"); ticks != meta.end() && ticks->is_number_integer())
            modified = UtcFromTicks(ticks->get<std::int64_t>());
    }
    // Times are stored in UTC and handed out as local time.
    game.lastModified = modified.ToLocalTime();
    return game;
}

std::vector<SavedGameMetadata> LocalSavedGames::Games() const
{
    std::vector<SavedGameMetadata> games;
    std::error_code error;
    // A folder that does not exist sets the error and ends the loop, giving an empty list.
    for (fs::directory_iterator it(options_.folder, error), end; !error && it != end; it.increment(error))
    {
        const std::string file = it->path().filename().string();
        const std::string extension = DataExtension;
        // A file called just ".savedgame" would leave an empty name, hence the size check.
        if (file.size() <= extension.size() || !file.ends_with(extension))
            continue;
        const std::string name = file.substr(0, file.size() - extension.size());
        if (!IsPlainName(name))
            continue;
        // Find can still come back empty, for instance for a directory with a matching name.
        if (auto game = Find(name))
            games.push_back(std::move(*game));
    }
    // Directory order is unspecified, so sorting makes the list repeatable. The comparison goes by
    // bytes: "B" comes before "a".
    std::sort(games.begin(), games.end(),
              [](const SavedGameMetadata& a, const SavedGameMetadata& b) { return a.name < b.name; });
    return games;
}

SavedGameMetadata LocalSavedGames::Write(const std::string& name, const std::string& description,
                                         const std::vector<std::uint8_t>& data)
{
    std::error_code error;
    // An error here is not looked at, because writing into a missing folder then fails by itself.
    fs::create_directories(options_.folder, error);
    const Engine::DateTime now = Engine::DateTime::UtcNow();
    // The commit and store callbacks catch this exception and answer with InternalError.
    if (!WriteFile(DataPath(name), reinterpret_cast<const char*>(data.data()), data.size()))
        throw std::system_error(std::make_error_code(std::errc::io_error), "Cannot write " + name);
    // A list of pairs that each start with a string becomes a JSON object; ordered_json keeps the
    // keys in this order.
    const nlohmann::ordered_json meta = {
        {"description", description},
        {"deviceName", options_.deviceName},
        {"modifiedUtcTicks", now.Ticks()},
    };
    const std::string text = meta.dump();
    WriteFile(MetadataPath(name), text.data(), text.size());
    // Uses the same instant as the file, so the caller sees the time a later lookup returns.
    return {name, description, options_.deviceName, now.ToLocalTime()};
}

// False means NotFound to the callers; an empty file reads as success with no bytes.
bool LocalSavedGames::ReadData(const std::string& name, std::vector<std::uint8_t>& data) const
{
    std::ifstream in(DataPath(name), std::ios::binary);
    if (!in)
        return false;
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

void LocalSavedGames::Remove(const std::string& name)
{
    std::error_code error;
    // The error_code overloads do not throw, and a file that is already gone counts as no error.
    fs::remove(DataPath(name), error);
    fs::remove(MetadataPath(name), error);
}

void LocalSavedGames::Activate(const GamesClientConfiguration& configuration)
{
    // Kept for configuration() to return; no operation here consults it.
    configuration_ = configuration;
}

void LocalSavedGames::SignIn(std::function<void(bool signedIn)> onDone)
{
    // The outcome is drawn now, but the state changes with the answer. Sign-in is not demanded,
    // since nobody could ever sign in otherwise.
    const bool refused = Failure(SavedGamesOperation::SignIn, false).has_value();
    Later(
        [this, refused, onDone = std::move(onDone)]
        {
            // Set before the callback, so that it can start operations at once. A refusal also
            // signs out a player who was signed in, on both interfaces.
            signedIn_ = !refused;
            onDone(!refused);
        });
}

// Source and conflict rule have no effect here: there is one copy of each game, the one in the
// folder.
void LocalSavedGames::OpenSavedGame(const std::string& name, SavedGameSource, SavedGameConflictRule,
                                    OnOpened onOpened)
{
    std::optional<SavedGameError> failure = Failure(SavedGamesOperation::Open, true);
    if (!failure && !IsPlainName(name))
        failure = BadInputError;
    Later(
        [this, name, failure, onOpened = std::move(onOpened)]
        {
            if (failure)
                return onOpened(StatusOf(failure), SavedGameMetadata{name, {}, {}, {}});
            // Not in the account until its first commit.
            onOpened({}, Find(name).value_or(SavedGameMetadata{name, {}, {}, Engine::DateTime::Now()}));
        });
}

void LocalSavedGames::CommitSavedGame(const SavedGameMetadata& game, const SavedGameUpdate& update,
                                      std::vector<std::uint8_t> data, OnOpened onCommitted)
{
    std::optional<SavedGameError> failure = Failure(SavedGamesOperation::Commit, true);
    if (!failure && !IsPlainName(game.name))
        failure = BadInputError;
    Later(
        [this, game, update, failure, data = std::move(data), onCommitted = std::move(onCommitted)]
        {
            if (failure)
                return onCommitted(StatusOf(failure), game);
            try
            {
                // The update's description wins even when it is empty. Without one the stored
                // description is kept, and for a game not yet stored the one in the caller's
                // metadata.
                const std::string description =
                    update.description ? *update.description : Find(game.name).value_or(game).description;
                onCommitted({}, Write(game.name, description, data));
            }
            catch (const std::system_error&)
            {
                onCommitted(StatusOf(InternalFailure), game);
            }
        });
}

void LocalSavedGames::ListSavedGames(SavedGameSource, OnListed onListed)
{
    const std::optional<SavedGameError> failure = Failure(SavedGamesOperation::List, true);
    Later(
        [this, failure, onListed = std::move(onListed)]
        {
            if (failure)
                return onListed(StatusOf(failure), {});
            onListed({}, Games());
        });
}

void LocalSavedGames::ReadSavedGame(const SavedGameMetadata& game, OnRead onRead)
{
    std::optional<SavedGameError> failure = Failure(SavedGamesOperation::Read, true);
    if (!failure && !IsPlainName(game.name))
        failure = BadInputError;
    // The file is read when the answer runs, so a commit queued earlier on this object is already
    // visible.
    Later(
        [this, name = game.name, failure, onRead = std::move(onRead)]
        {
            std::vector<std::uint8_t> data;
            if (failure)
                return onRead(StatusOf(failure), data);
            if (!ReadData(name, data))
                return onRead(StatusOf(NotFoundError), {});
            onRead({}, data);
        });
}

void LocalSavedGames::DeleteSavedGame(const SavedGameMetadata& game)
{
    // Acts within the call: a read queued before it and still waiting will find no file and answer
    // NotFound.
    if (IsPlainName(game.name))
        Remove(game.name);
}

void LocalSavedGames::AuthenticatePlayer(std::function<void(const Error&)> onDone)
{
    const std::optional<SavedGameError> failure = Failure(SavedGamesOperation::Authenticate, false);
    Later(
        [this, failure, onDone = std::move(onDone)]
        {
            // The same flag SignIn sets, though each of the two has its own queue of scripted
            // failures.
            signedIn_ = !failure;
            onDone(failure);
        });
}

void LocalSavedGames::StoreGame(const std::string& name, std::vector<std::uint8_t> data,
                                std::function<void(const SavedGameMetadata&, const Error&)> onStored)
{
    std::optional<SavedGameError> failure = Failure(SavedGamesOperation::Store, true);
    if (!failure && !IsPlainName(name))
        failure = BadInputError;
    Later(
        [this, name, failure, data = std::move(data), onStored = std::move(onStored)]
        {
            const SavedGameMetadata unsaved{name, {}, {}, {}};
            if (failure)
                return onStored(unsaved, failure);
            SavedGameMetadata stored;
            // Only the lookup and the write are inside the try, so an exception thrown by onStored
            // is not taken for a failed write.
            try
            {
                // This interface passes no description, so one set by an earlier commit is carried
                // over.
                stored = Write(name, Find(name).value_or(unsaved).description, data);
            }
            catch (const std::system_error&)
            {
                return onStored(unsaved, InternalFailure);
            }
            onStored(stored, std::nullopt);
            // The caller hears first, then the listeners. They are the listeners of this object;
            // another one on the same folder is not told.
            modified_.Invoke(stored);
        });
}

void LocalSavedGames::ListGames(std::function<void(const std::vector<SavedGameMetadata>&, const Error&)> onListed)
{
    const std::optional<SavedGameError> failure = Failure(SavedGamesOperation::ListGames, true);
    Later(
        [this, failure, onListed = std::move(onListed)]
        {
            if (failure)
                return onListed({}, failure);
            onListed(Games(), std::nullopt);
        });
}

void LocalSavedGames::LoadGame(const SavedGameMetadata& game,
                               std::function<void(const std::vector<std::uint8_t>&, const Error&)> onLoaded)
{
    std::optional<SavedGameError> failure = Failure(SavedGamesOperation::Load, true);
    if (!failure && !IsPlainName(game.name))
        failure = BadInputError;
    Later(
        [this, name = game.name, failure, onLoaded = std::move(onLoaded)]
        {
            std::vector<std::uint8_t> data;
            if (failure)
                return onLoaded(data, failure);
            if (!ReadData(name, data))
                return onLoaded({}, NotFoundError);
            onLoaded(data, std::nullopt);
        });
}

void LocalSavedGames::RemoveGame(const std::string& name, std::function<void(const Error&)> onRemoved)
{
    std::optional<SavedGameError> failure = Failure(SavedGamesOperation::Remove, true);
    if (!failure && !IsPlainName(name))
        failure = BadInputError;
    Later(
        [this, name, failure, onRemoved = std::move(onRemoved)]
        {
            // Removing a game that does not exist also answers without an error.
            if (!failure)
                Remove(name);
            onRemoved(failure);
        });
}

Engine::ScopedConnection LocalSavedGames::AddModifiedListener(std::function<void(const SavedGameMetadata&)> listener)
{
    // The caller must hold on to the returned connection, as the listener ends with it.
    return modified_.Add(std::move(listener));
}

Engine::ScopedConnection LocalSavedGames::AddConflictListener(
    std::function<void(const std::vector<SavedGameMetadata>&)> listener)
{
    return conflicting_.Add(std::move(listener));
}

void LocalSavedGames::RaiseConflict(const std::vector<SavedGameMetadata>& games)
{
    // Runs the listeners within the call, without waiting for a frame.
    conflicting_.Invoke(games);
}

} // namespace Services
