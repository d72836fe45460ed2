#include "core/save/SaveManager.h"

#include "core/save/IFileIO.h"
#include "core/save/LoadWithMigration.h"
#include "core/save/ReplaceTogether.h"
#include "core/save/SavePath.h"
#include "core/util/errors/ErrorEvents.h"
#include "core/util/errors/IExceptionHandler.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneManager.h"
#include "platform/runtime/Enum.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Invariant.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace Kestrix::SaveData
{

namespace
{
namespace fs = std::filesystem;
using Engine::Debug;
using Engine::Format;

const char* const DisabledWarning = "Attempted to save but saving was disabled";

template <class Fix>
void SortByVersion(std::vector<Fix*>& fixes)
{
    std::stable_sort(fixes.begin(), fixes.end(),
                     [](const Fix* a, const Fix* b) { return a->Version() < b->Version(); });
}

bool IsDecimal(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The record save manager's files: a record type's full name, a slot number and ".json".
bool IsRecordFileName(std::string_view name)
{
    static constexpr std::string_view Records[] = {"Kestrix.SaveData.CoreSettings",
                                                   "Kestrix.SaveData.NotificationState",
                                                   "Kestrix.SaveData.AchievementState"};
    constexpr std::string_view Extension = ".json";
    if (!name.ends_with(Extension))
        return false;
    name.remove_suffix(Extension.size());
    for (std::string_view record : Records)
        if (name.starts_with(record) && IsDecimal(name.substr(record.size())))
            return true;
    return false;
}

} // namespace

SaveManager::SaveManager(Util::IExceptionHandler& exceptionHandler, Util::IFileIO& fileIO,
                         std::vector<IPlayerDataFix*> playerDataFixes, Util::ErrorEvents& errorEvents,
                         std::vector<IPlayerSettingsFix*> playerSettingsFixes, Engine::SceneManager& scenes)
    : SaveManager(exceptionHandler, fileIO, std::move(playerDataFixes), errorEvents,
                  std::move(playerSettingsFixes), scenes, std::string())
{
}

SaveManager::SaveManager(Util::IExceptionHandler& exceptionHandler, Util::IFileIO& fileIO,
                         std::vector<IPlayerDataFix*> playerDataFixes, Util::ErrorEvents& errorEvents,
                         std::vector<IPlayerSettingsFix*> playerSettingsFixes, Engine::SceneManager& scenes,
                         std::string olderFolder)
    : fileIO_(fileIO), playerDataFixes_(std::move(playerDataFixes)),
      playerSettingsFixes_(std::move(playerSettingsFixes)), exceptionHandler_(exceptionHandler),
      errorEvents_(errorEvents), scenes_(scenes), olderFolder_(std::move(olderFolder))
{
    SortByVersion(playerDataFixes_);
    SortByVersion(playerSettingsFixes_);
    savePath_ = SavePath::Get();
    Load();
}

std::string SaveManager::GetDataFileName(int worldIndex)
{
    return "data" + (worldIndex == 0 ? std::string() : Engine::Invariant::ToString(worldIndex)) + ".json";
}

bool SaveManager::IsReplaceableFileName(std::string_view fileName)
{
    if (fileName == "settings.json" || IsRecordFileName(fileName))
        return true;
    for (const Zoravel::Game::WorldId world : Engine::EnumValues<Zoravel::Game::WorldId>())
        if (world != Zoravel::Game::WorldId::None && fileName == GetDataFileName(static_cast<int>(world)))
            return true;
    return false;
}

std::string SaveManager::PathOf(std::string_view fileName) const
{
    return (fs::path(savePath_) / fileName).string();
}

std::string SaveManager::GetDataFilePath(int worldIndex) const
{
    return PathOf(GetDataFileName(worldIndex));
}

std::string SaveManager::GetSettingsFilePath() const
{
    return PathOf(settingsFilename_);
}

template <class T>
std::optional<T> SaveManager::LoadData(const std::string& fileName)
{
    if (olderFolder_.empty())
        return fileIO_.LoadOrCreateFromJson<T>(PathOf(fileName));
    return LoadWithMigration<T>(fileIO_, savePath_, olderFolder_, fileName, WhenNoRecord::Create);
}

template <class T>
void SaveManager::SaveData(const T& data, const std::string& fileName)
{
    fileIO_.SaveDataToFile(data, PathOf(fileName));
}

void SaveManager::DeleteData(const std::string& fileName)
{
    if (!olderFolder_.empty())
        fileIO_.Delete((fs::path(olderFolder_) / fileName).string());
    fileIO_.Delete(PathOf(fileName));
}

void SaveManager::Load()
{
    std::optional<::Kestrix::SaveData::PlayerSettings> settings =
        LoadData<::Kestrix::SaveData::PlayerSettings>(settingsFilename_);
    if (!settings)
    {
        Fail("Player settings was null! Cannot continue");
        return;
    }
    settings_ = std::move(*settings);
    ApplyDataFixes(static_cast<IPlayerSettings&>(settings_), playerSettingsFixes_, settingsFilename_);
    LoadPlayerData();
}

void SaveManager::LoadPlayerData()
{
    // So that the first tick of every new manager writes the global record.
    shouldSaveSettings_ = true;
    const std::string fileName = GetDataFileName(static_cast<int>(settings_.CurrentWorld()));
    Debug::Log("Loading player data from " + fileName);
    std::optional<::Kestrix::SaveData::PlayerData> data = LoadData<::Kestrix::SaveData::PlayerData>(fileName);
    if (!data)
    {
        Fail("Player data was null! Cannot continue");
        return;
    }
    playerData_ = std::move(*data);
    ApplyDataFixes(static_cast<IPlayerData&>(playerData_), playerDataFixes_, fileName);
    canSave_ = true;
}

template <class T, class Fix>
void SaveManager::ApplyDataFixes(T& record, const std::vector<Fix*>& fixes, const std::string& fileName)
{
    int version = record.Version;
    for (Fix* fix : fixes)
    {
        if (record.Version >= fix->Version())
            continue;
        fix->Apply(record);
        version = fix->Version();
    }
    if (version <= record.Version)
        return;
    record.Version = version;
    if constexpr (std::is_same_v<T, IPlayerSettings>)
        SaveData(settings_, fileName);
    else
        SaveData(playerData_, fileName);
}

void SaveManager::Fail(const std::string& message)
{
    // The records stay new and unwritten: the error scene follows, and nothing may overwrite the
    // player's files meanwhile.
    canSave_ = false;
    canSaveSettings_ = false;
    shouldSave_ = false;
    shouldSaveSettings_ = false;
    exceptionHandler_.FatalErrorScreen("NullReferenceException", message);
}

void SaveManager::Tick()
{
    if (shouldSave_)
    {
        DoSave();
        saveException_.RaiseTo(errorEvents_);
    }
    if (shouldSaveSettings_)
    {
        DoSaveSettings();
        saveException_.RaiseTo(errorEvents_);
    }
    saveException_.Clear();
}

void SaveManager::DoSave()
{
    const Engine::DateTime now = Engine::DateTime::UtcNow();
    if (shouldSave_ && SaveFailure::IntervalPassed(lastPlayerSaveTime_, now))
    {
        if (canSave_)
        {
            playerData_.LastSaveTime = Engine::DateTime::Now();
            saveException_.Clear();
            try
            {
                SaveData(playerData_, GetDataFileName(static_cast<int>(settings_.CurrentWorld())));
                lastPlayerSaveTime_ = now;
            }
            catch (...)
            {
                saveException_.Record(exceptionHandler_, fileIO_, savePath_);
            }
        }
        else
        {
            Debug::LogWarning(DisabledWarning);
        }
    }
    if (canSave_)
        onPlayerDataChanged_.Invoke(playerData_);
    shouldSave_ = false;
}

void SaveManager::DoSaveSettings()
{
    const Engine::DateTime now = Engine::DateTime::UtcNow();
    if (SaveFailure::IntervalPassed(lastSettingsSaveTime_, now))
    {
        if (canSaveSettings_)
        {
            saveException_.Clear();
            try
            {
                SaveData(settings_, settingsFilename_);
                lastSettingsSaveTime_ = now;
            }
            catch (...)
            {
                saveException_.Record(exceptionHandler_, fileIO_, savePath_);
            }
        }
        else
        {
            Debug::LogWarning(DisabledWarning);
        }
    }
    onPlayerSettingsChanged_.Invoke(settings_);
    shouldSaveSettings_ = false;
}

void SaveManager::ForceSave()
{
    shouldSave_ = true;
    shouldSaveSettings_ = true;
    lastPlayerSaveTime_ = Engine::DateTime::MinValue();
    lastSettingsSaveTime_ = Engine::DateTime::MinValue();
    DoSave();
    DoSaveSettings();
    // Reported to the crash log and the side file only, not to the failed-save event.
    saveException_.Clear();
}

void SaveManager::SwitchWorld(Zoravel::Game::WorldId worldId)
{
    Debug::Log(Format("Switching to world {0}", Engine::EnumToString(worldId)));
    // The old world's record must not be written under the new world's file name.
    canSave_ = false;
    settings_.SetCurrentWorld(worldId);
    ForceSave();
    scenes_.LoadSceneAsync("Scenes/Main");
}

void SaveManager::ReplaceData(const std::map<std::string, std::string>& dataList)
{
    Debug::Log(Format("Replacing data for {0} files", dataList.size()));
    std::vector<std::pair<std::string, std::string>> replacements;
    for (const auto& [fileName, text] : dataList)
    {
        if (!IsReplaceableFileName(fileName))
        {
            Debug::LogError("Refusing to replace a file that is not a save file: " + fileName);
            continue;
        }
        // The texts carry the player's ids, so only their paths and sizes go to the log.
        std::string path = PathOf(fileName);
        Debug::Log(Format("{0} ({1} bytes)", path, text.size()));
        replacements.emplace_back(std::move(path), text);
    }
    // All files change or none does; after a failure the records may still be saved.
    ReplaceTogether(fileIO_, replacements);
    // Records in memory are stale from here on; neither may overwrite the restored files.
    canSave_ = false;
    canSaveSettings_ = false;
}

void SaveManager::Reset()
{
    for (const Zoravel::Game::WorldId world : Engine::EnumValues<Zoravel::Game::WorldId>())
        if (world != Zoravel::Game::WorldId::None)
            DeleteData(GetDataFileName(static_cast<int>(world)));
    DeleteData(settingsFilename_);
}

} // namespace Kestrix::SaveData
