#pragma once

#include "core/save/ISaveManager.h"
#include "core/save/PlayerData.h"
#include "core/save/PlayerSettings.h"

#include <string>
#include <vector>

namespace Kestrix::SaveData
{

// A player save manager for tests: fresh records in memory, no files. It counts requests and
// forced saves, records world switches, and raises the change events when told (as a tick that
// handled a request would).
class FakeSaveManager final : public ISaveManager
{
public:
    ::Kestrix::SaveData::PlayerData playerData;
    ::Kestrix::SaveData::PlayerSettings settings;
    int saveRequests = 0;
    int settingsSaveRequests = 0;
    int forcedSaves = 0;
    std::vector<Zoravel::Game::WorldId> switches;

    IPlayerData& PlayerData() override { return playerData; }
    IPlayerSettings& Settings() override { return settings; }
    void RequestSave() override { ++saveRequests; }
    void RequestSaveSettings() override { ++settingsSaveRequests; }
    void SwitchWorld(Zoravel::Game::WorldId worldId) override
    {
        settings.SetCurrentWorld(worldId);
        switches.push_back(worldId);
    }
    Engine::Sink<IPlayerData&> OnPlayerDataChanged() override { return dataChanged_; }
    Engine::Sink<IPlayerSettings&> OnPlayerSettingsChanged() override { return settingsChanged_; }
    std::string GetDataFilePath(int worldIndex) const override { return "data" + std::to_string(worldIndex); }
    std::string GetSettingsFilePath() const override { return "settings.json"; }
    void ReplaceData(const std::map<std::string, std::string>&) override {}
    void ForceSave() override { ++forcedSaves; }
    void Reset() override {}

    void RaiseSettingsChanged() { settingsChanged_.Invoke(settings); }
    void RaiseDataChanged() { dataChanged_.Invoke(playerData); }

private:
    Engine::Event<IPlayerData&> dataChanged_;
    Engine::Event<IPlayerSettings&> settingsChanged_;
};

} // namespace Kestrix::SaveData
