#pragma once

#include "platform/engine/Event.h"
#include "platform/services/savedgames/SavedGame.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Services
{

// The saved games of the Apple platform's game service, as the game uses them: the local player
// is authenticated, saved games are stored by name (the service records the device name),
// listed, loaded and removed, and listeners hear of games modified or in conflict. Every answer
// comes once, on the main thread, later than the call; a failure comes as an error.
class IAppleSavedGames
{
public:
    using Error = std::optional<SavedGameError>;

    virtual ~IAppleSavedGames() = default;

    virtual void AuthenticatePlayer(std::function<void(const Error&)> onDone) = 0;
    virtual bool IsPlayerAuthenticated() const = 0;
    virtual void StoreGame(const std::string& name, std::vector<std::uint8_t> data,
                           std::function<void(const SavedGameMetadata&, const Error&)> onStored) = 0;
    virtual void ListGames(std::function<void(const std::vector<SavedGameMetadata>&, const Error&)> onListed) = 0;
    virtual void LoadGame(const SavedGameMetadata& game,
                          std::function<void(const std::vector<std::uint8_t>&, const Error&)> onLoaded) = 0;
    virtual void RemoveGame(const std::string& name, std::function<void(const Error&)> onRemoved) = 0;

    // Listeners end with their connection.
    [[nodiscard]] virtual Engine::ScopedConnection AddModifiedListener(
        std::function<void(const SavedGameMetadata&)> listener) = 0;
    [[nodiscard]] virtual Engine::ScopedConnection AddConflictListener(
        std::function<void(const std::vector<SavedGameMetadata>&)> listener) = 0;
};

} // namespace Services
