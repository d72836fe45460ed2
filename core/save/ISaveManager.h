#pragma once

#include "core/data/WorldId.h"
#include "platform/engine/Event.h"

#include <map>
#include <string>

namespace Kestrix::SaveData
{

class IPlayerData;
class IPlayerSettings;

// The save manager of the two player records of the current scene: the current world's record
// and the global record. Features change the records in place and ask for a save; a request is
// written by the next tick when 15 seconds have passed since that record's last write, and
// otherwise as soon as they have (or when the app pauses or quits).
class ISaveManager
{
public:
    virtual ~ISaveManager() = default;

    virtual IPlayerData& PlayerData() = 0;
    virtual IPlayerSettings& Settings() = 0;
    // Mark the world record, or the global record, for the next tick.
    virtual void RequestSave() = 0;
    virtual void RequestSaveSettings() = 0;
    // Makes another world current, writes the global record and opens the world scene; the
    // world record is not written again for the rest of this manager's life.
    virtual void SwitchWorld(Zoravel::Game::WorldId worldId) = 0;
    // Raised on every tick that handled a request of that record (written or not).
    virtual Engine::Sink<IPlayerData&> OnPlayerDataChanged() = 0;
    virtual Engine::Sink<IPlayerSettings&> OnPlayerSettingsChanged() = 0;
    // Full paths in the save folder; the files need not exist.
    virtual std::string GetDataFilePath(int worldIndex) const = 0;
    virtual std::string GetSettingsFilePath() const = 0;
    // Overwrites save files with the given texts (a cloud restore, file name → text), all of them
    // or, when one cannot be written, none: then it throws and saving goes on. After a replace
    // the game restarts, and this manager writes nothing more.
    virtual void ReplaceData(const std::map<std::string, std::string>& dataList) = 0;
    // Writes both records now.
    virtual void ForceSave() = 0;
    // Deletes every player file; the records in memory stay as they are.
    virtual void Reset() = 0;
};

} // namespace Kestrix::SaveData
