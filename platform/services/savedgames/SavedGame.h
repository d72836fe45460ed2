#pragma once

#include "platform/runtime/DateTime.h"

#include <string>

namespace Services
{

// One saved game as a saved-games service keeps it: its name, a free-text description, the
// name of the device that wrote it last and when (local time).
struct SavedGameMetadata
{
    std::string name;
    std::string description;
    std::string deviceName;
    Engine::DateTime lastModified;
};

// The answer of an operation of the Android face: success, or the service's status code and
// status name.
struct SavedGameStatus
{
    int code = 0;
    std::string name = "Success";

    bool IsSuccess() const { return code == 0; }
};

// A failure of the Apple face: the service's error code and its message.
struct SavedGameError
{
    int code = 0;
    std::string message;
};

// The operations of both faces, for scripting failures of the local service.
enum class SavedGamesOperation
{
    SignIn,
    Open,
    Commit,
    List,
    Read,
    Authenticate,
    Store,
    ListGames,
    Load,
    Remove,
};

} // namespace Services
