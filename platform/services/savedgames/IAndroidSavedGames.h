#pragma once

#include "platform/services/savedgames/SavedGame.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Services
{

// Where the client may read a saved game from.
enum class SavedGameSource
{
    CacheOrNetwork,
    NetworkOnly,
};

// Which version the client keeps when two devices changed a saved game.
enum class SavedGameConflictRule
{
    LastKnownGood,
    LongestPlaytime,
    MostRecentlySaved,
};

struct GamesClientConfiguration
{
    bool savedGames = false;
    bool debugLog = false;
};

struct SavedGameUpdate
{
    std::optional<std::string> description;
};

// The saved-games client of the Android platform's games service, as the game uses it: it is
// configured and activated, signs the player in, opens a saved game by name (made on its first
// commit), commits bytes with a metadata update, lists, reads and deletes. Every answer comes
// once, on the main thread, later than the call.
class IAndroidSavedGames
{
public:
    using OnOpened = std::function<void(const SavedGameStatus&, const SavedGameMetadata&)>;
    using OnListed = std::function<void(const SavedGameStatus&, const std::vector<SavedGameMetadata>&)>;
    using OnRead = std::function<void(const SavedGameStatus&, const std::vector<std::uint8_t>&)>;

    virtual ~IAndroidSavedGames() = default;

    virtual void Activate(const GamesClientConfiguration& configuration) = 0;
    virtual bool IsSignedIn() const = 0;
    virtual void SignIn(std::function<void(bool signedIn)> onDone) = 0;
    virtual void OpenSavedGame(const std::string& name, SavedGameSource source, SavedGameConflictRule rule,
                               OnOpened onOpened) = 0;
    virtual void CommitSavedGame(const SavedGameMetadata& game, const SavedGameUpdate& update,
                                 std::vector<std::uint8_t> data, OnOpened onCommitted) = 0;
    virtual void ListSavedGames(SavedGameSource source, OnListed onListed) = 0;
    virtual void ReadSavedGame(const SavedGameMetadata& game, OnRead onRead) = 0;
    // Deletes at once; an opened game that was never committed is no error.
    virtual void DeleteSavedGame(const SavedGameMetadata& game) = 0;
};

} // namespace Services
