#pragma once

#include "core/save/ISaveManager.h"
#include "core/save/PlayerData.h"
#include "core/save/PlayerSettings.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Kestrix::Testing
{

// What a save manager was asked, in the order it was asked.
enum class SaveCall
{
    RequestSave,
    RequestSaveSettings,
    ForceSave,
};

// The player save manager for tests: fresh records in memory, no files. It records requests and
// forced writes in order (with the world record as it was at each forced write), records world
// switches, and raises the change events only when told, as a tick that handled a request would.
class RecordingSaveManager final : public SaveData::ISaveManager
{
public:
    SaveData::PlayerData playerData;
    SaveData::PlayerSettings settings;
    std::vector<SaveCall> calls;
    std::vector<SaveData::PlayerData> forcedPlayerData;
    std::vector<Zoravel::Game::WorldId> switches;
    int saveRequests = 0;
    int settingsSaveRequests = 0;
    int forcedSaves = 0;

    SaveData::IPlayerData& PlayerData() override { return playerData; }
    SaveData::IPlayerSettings& Settings() override { return settings; }
    void RequestSave() override
    {
        ++saveRequests;
        calls.push_back(SaveCall::RequestSave);
    }
    void RequestSaveSettings() override
    {
        ++settingsSaveRequests;
        calls.push_back(SaveCall::RequestSaveSettings);
    }
    void SwitchWorld(Zoravel::Game::WorldId worldId) override
    {
        settings.SetCurrentWorld(worldId);
        switches.push_back(worldId);
    }
    Engine::Sink<SaveData::IPlayerData&> OnPlayerDataChanged() override { return dataChanged_; }
    Engine::Sink<SaveData::IPlayerSettings&> OnPlayerSettingsChanged() override { return settingsChanged_; }
    std::string GetDataFilePath(int worldIndex) const override { return "data" + std::to_string(worldIndex); }
    std::string GetSettingsFilePath() const override { return "settings.json"; }
    void ReplaceData(const std::map<std::string, std::string>&) override {}
    void ForceSave() override
    {
        ++forcedSaves;
        calls.push_back(SaveCall::ForceSave);
        forcedPlayerData.push_back(playerData);
    }
    void Reset() override {}

    int Count(SaveCall call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    void RaiseSettingsChanged() { settingsChanged_.Invoke(settings); }
    void RaiseDataChanged() { dataChanged_.Invoke(playerData); }

private:
    Engine::Event<SaveData::IPlayerData&> dataChanged_;
    Engine::Event<SaveData::IPlayerSettings&> settingsChanged_;
};

} // namespace Kestrix::Testing
