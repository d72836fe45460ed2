#pragma once

#include "platform/engine/Event.h"
#include "platform/services/savedgames/IAndroidSavedGames.h"
#include "platform/services/savedgames/IAppleSavedGames.h"

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class Runtime;
}

namespace Services
{

// The saved-games service of a local run, with the faces of both platforms. The player's account
// is a folder: each saved game is "<name>.savedgame" (its bytes) beside "<name>.meta.json" (its
// description, device name and modification time, stamped from the wall clock); a game without
// its metadata file reads with empty texts and the file's own time. Two data folders given the
// same account folder are two devices of one player. Every operation answers on the main thread
// a few frames after the call and does its work then; names that are not plain file names are
// refused. Tests script failures per operation, and an operation of either face fails when
// nobody has signed in.
class LocalSavedGames final : public IAndroidSavedGames, public IAppleSavedGames
{
public:
    struct Options
    {
        std::filesystem::path folder;
        // Stamped on every game this run writes.
        std::string deviceName;
        int answerFrames = 2;
    };

    // The codes of the answers the service gives of its own accord.
    static constexpr int BadInput = 1;
    static constexpr int NotFound = 2;
    static constexpr int InternalError = 3;
    static constexpr int NotSignedIn = 4;

    static constexpr const char* DataExtension = ".savedgame";
    static constexpr const char* MetadataExtension = ".meta.json";

    LocalSavedGames(Engine::Runtime& runtime, Options options);
    ~LocalSavedGames() override;
    LocalSavedGames(const LocalSavedGames&) = delete;
    LocalSavedGames& operator=(const LocalSavedGames&) = delete;

    // Android face.
    void Activate(const GamesClientConfiguration& configuration) override;
    bool IsSignedIn() const override { return signedIn_; }
    void SignIn(std::function<void(bool signedIn)> onDone) override;
    void OpenSavedGame(const std::string& name, SavedGameSource source, SavedGameConflictRule rule,
                       OnOpened onOpened) override;
    void CommitSavedGame(const SavedGameMetadata& game, const SavedGameUpdate& update,
                         std::vector<std::uint8_t> data, OnOpened onCommitted) override;
    void ListSavedGames(SavedGameSource source, OnListed onListed) override;
    void ReadSavedGame(const SavedGameMetadata& game, OnRead onRead) override;
    void DeleteSavedGame(const SavedGameMetadata& game) override;

    // Apple face.
    void AuthenticatePlayer(std::function<void(const Error&)> onDone) override;
    bool IsPlayerAuthenticated() const override { return signedIn_; }
    void StoreGame(const std::string& name, std::vector<std::uint8_t> data,
                   std::function<void(const SavedGameMetadata&, const Error&)> onStored) override;
    void ListGames(std::function<void(const std::vector<SavedGameMetadata>&, const Error&)> onListed) override;
    void LoadGame(const SavedGameMetadata& game,
                  std::function<void(const std::vector<std::uint8_t>&, const Error&)> onLoaded) override;
    void RemoveGame(const std::string& name, std::function<void(const Error&)> onRemoved) override;
    [[nodiscard]] Engine::ScopedConnection AddModifiedListener(
        std::function<void(const SavedGameMetadata&)> listener) override;
    [[nodiscard]] Engine::ScopedConnection AddConflictListener(
        std::function<void(const std::vector<SavedGameMetadata>&)> listener) override;

    // Scripting: a call of the operation fails with this code and text (the status name of the
    // Android face, the error message of the Apple one): the next one, or the one after `after`
    // more that go through. Several queue up in order.
    void FailNext(SavedGamesOperation operation, SavedGameError failure, int after = 0);
    // Tells the conflict listeners of these games, as the service does when two devices clash.
    void RaiseConflict(const std::vector<SavedGameMetadata>& games);

    const std::filesystem::path& folder() const { return options_.folder; }
    const GamesClientConfiguration& configuration() const { return configuration_; }
    std::size_t pendingAnswers() const { return pending_.size(); }
    std::size_t listenerCount() const { return modified_.Count() + conflicting_.Count(); }
    // Saved games in the account, by name.
    std::vector<SavedGameMetadata> Games() const;

    // Whether a name can be a saved game's: a plain file name.
    static bool IsPlainName(const std::string& name);

private:
    struct Pending
    {
        int framesLeft;
        std::function<void()> answer;
    };

    void Later(std::function<void()> answer);
    void RunDue();
    // The scripted failure of this call, or a refusal of the service's own; nothing: go on.
    std::optional<SavedGameError> Failure(SavedGamesOperation operation, bool needsSignIn);
    std::filesystem::path DataPath(const std::string& name) const;
    std::filesystem::path MetadataPath(const std::string& name) const;
    std::optional<SavedGameMetadata> Find(const std::string& name) const;
    SavedGameMetadata Write(const std::string& name, const std::string& description,
                            const std::vector<std::uint8_t>& data);
    bool ReadData(const std::string& name, std::vector<std::uint8_t>& data) const;
    void Remove(const std::string& name);

    Options options_;
    GamesClientConfiguration configuration_;
    bool signedIn_ = false;
    std::deque<Pending> pending_;
    // Per operation, what its next calls do: nothing scripted, or a failure.
    std::map<SavedGamesOperation, std::deque<std::optional<SavedGameError>>> failures_;
    Engine::Event<const SavedGameMetadata&> modified_;
    Engine::Event<const std::vector<SavedGameMetadata>&> conflicting_;
    Engine::ScopedConnection frame_;
};

} // namespace Services
