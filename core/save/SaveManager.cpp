#include "core/save/SaveManager.h"

#include "core/save/IFileIO.h"
#include "core/save/LoadWithMigration.h"
#include "core/save/RecordRanges.h"
#include "core/save/ReplaceTogether.h"
#include "core/save/SavePath.h"
#include "core/util/errors/ErrorEvents.h"
#include "core/util/errors/IExceptionHandler.h"
#include "platform/engine/Application.h"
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
                         std::vector<IPlayerSettingsFix*> playerSettingsFixes, Engine::SceneManager& scenes,
                         Engine::Application& application)
    : SaveManager(exceptionHandler, fileIO, std::move(playerDataFixes), errorEvents,
                  std::move(playerSettingsFixes), scenes, application, std::string())
{
}

SaveManager::SaveManager(Util::IExceptionHandler& exceptionHandler, Util::IFileIO& fileIO,
                         std::vector<IPlayerDataFix*> playerDataFixes, Util::ErrorEvents& errorEvents,
                         std::vector<IPlayerSettingsFix*> playerSettingsFixes, Engine::SceneManager& scenes,
                         Engine::Application& application, std::string olderFolder)
    : fileIO_(fileIO), playerDataFixes_(std::move(playerDataFixes)),
      playerSettingsFixes_(std::move(playerSettingsFixes)), exceptionHandler_(exceptionHandler),
      errorEvents_(errorEvents), scenes_(scenes), olderFolder_(std::move(olderFolder))
{
    SortByVersion(playerDataFixes_);
    SortByVersion(playerSettingsFixes_);
    savePath_ = SavePath::Get();
    // A restore killed part-way is ended before anything reads the files it was replacing.
    FinishInterruptedReplace(fileIO_, PathOf(ReplaceJournalName));
    Load();
    paused_ = application.pauseChanged().Add(
        [this](bool paused)
        {
            if (paused)
                WritePending();
        });
    // Nothing the player earned may be left in the writer when the process ends.
    quitting_ = application.quitting().Add(
        [this]
        {
            WritePending();
            FinishWrites();
        });
}

SaveManager::~SaveManager()
{
    try
    {
        FinishWrites();
    }
    catch (...)
    {
        // At the end of the run the crash log may be gone before this manager; the writes are
        // on the disk or have failed either way.
    }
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
Migrated<T> SaveManager::LoadData(const std::string& fileName)
{
    if (!olderFolder_.empty())
        return LoadWithMigration<T>(fileIO_, savePath_, olderFolder_, fileName, WhenNoRecord::Create);
    // The plain load: a name that holds nothing readable answers nothing.
    Migrated<T> loaded;
    const std::string path = PathOf(fileName);
    if (fileIO_.Occupied(path) || fileIO_.Occupied(path + ".backup"))
    {
        loaded.record = fileIO_.LoadFromJson<T>(path);
        return loaded;
    }
    Util::Detail::LogCreatingDataFile(Util::IFileIO::FullTypeName<T>());
    loaded.record.emplace();
    loaded.unwritten = true;
    return loaded;
}

template <class T>
void SaveManager::SaveData(const T& data, const std::string& fileName, WriteSchedule& schedule, bool report,
                           bool paced)
{
    schedule.Started(fileIO_.QueueSaveDataToFile(data, PathOf(fileName)), Engine::DateTime::UtcNow(), report,
                     paced);
}

void SaveManager::DeleteData(const std::string& fileName)
{
    if (!olderFolder_.empty())
        fileIO_.Delete((fs::path(olderFolder_) / fileName).string());
    fileIO_.Delete(PathOf(fileName));
}

std::string SaveManager::WorldFileName() const
{
    return GetDataFileName(static_cast<int>(settings_.CurrentWorld()));
}

template <class T>
void SaveManager::Report(const Migrated<T>& loaded, const std::string& fileName, bool& canWrite)
{
    for (const std::string& moved : loaded.setAside)
        loadReports_.SetAside(fileName, fs::path(moved).filename().string());
    if (!loaded.writable)
    {
        // Writing would bury a file that could not be moved aside: this record stays unwritten.
        Debug::LogError(Format("{0} cannot be written: an unreadable copy is in the way", fileName));
        canWrite = false;
    }
}

void SaveManager::Load()
{
    Migrated<::Kestrix::SaveData::PlayerSettings> settings =
        LoadData<::Kestrix::SaveData::PlayerSettings>(settingsFilename_);
    Report(settings, settingsFilename_, canSaveSettings_);
    if (!settings.record)
    {
        Fail("Player settings was null! Cannot continue");
        return;
    }
    settings_ = std::move(*settings.record);
    KeepInRange(settings_);
    ApplyDataFixes(static_cast<IPlayerSettings&>(settings_), playerSettingsFixes_, settingsFilename_,
                   canSaveSettings_, settingsWrites_, settings.unwritten);
    LoadPlayerData();
}

void SaveManager::LoadPlayerData()
{
    // So that the first tick of every new manager writes the global record.
    shouldSaveSettings_ = true;
    const std::string fileName = WorldFileName();
    Debug::Log("Loading player data from " + fileName);
    bool canWrite = true;
    Migrated<::Kestrix::SaveData::PlayerData> data = LoadData<::Kestrix::SaveData::PlayerData>(fileName);
    Report(data, fileName, canWrite);
    if (!data.record)
    {
        Fail("Player data was null! Cannot continue");
        return;
    }
    playerData_ = std::move(*data.record);
    KeepInRange(playerData_);
    ApplyDataFixes(static_cast<IPlayerData&>(playerData_), playerDataFixes_, fileName, canWrite, worldWrites_,
                   data.unwritten);
    canSave_ = canWrite;
    if (!canSave_)
        worldWrites_.Forget();
}

template <class T, class Fix>
void SaveManager::ApplyDataFixes(T& record, const std::vector<Fix*>& fixes, const std::string& fileName,
                                 bool canWrite, WriteSchedule& schedule, bool unwritten)
{
    int version = record.Version;
    for (Fix* fix : fixes)
    {
        if (record.Version >= fix->Version())
            continue;
        fix->Apply(record);
        version = fix->Version();
    }
    const bool fixed = version > record.Version;
    if (fixed)
        record.Version = version;
    // A record made new or brought over goes to the disk with its fixes, in one write (its
    // unfixed text would be written over at once anyway), outside the interval.
    if (!(fixed || unwritten) || !canWrite)
        return;
    if constexpr (std::is_same_v<T, IPlayerSettings>)
        SaveData(settings_, fileName, schedule, true, false);
    else
        SaveData(playerData_, fileName, schedule, true, false);
}

void SaveManager::Fail(const std::string& message)
{
    // The records stay new and unwritten: the error scene follows, and nothing may overwrite the
    // player's files meanwhile.
    canSave_ = false;
    canSaveSettings_ = false;
    shouldSave_ = false;
    shouldSaveSettings_ = false;
    worldWrites_.Forget();
    settingsWrites_.Forget();
    exceptionHandler_.FatalErrorScreen("NullReferenceException", message);
}

void SaveManager::Tick()
{
    loadReports_.Flush(exceptionHandler_);
    CollectWrites();
    saveException_.RaiseTo(errorEvents_);
    const Engine::DateTime now = Engine::DateTime::UtcNow();
    if (shouldSave_)
        DoSave(false);
    else if (canSave_ && worldWrites_.Due(now))
        WriteWorld(true);
    // A file service without a writer has made the writes already: they report on this tick.
    CollectWrites();
    saveException_.RaiseTo(errorEvents_);
    if (shouldSaveSettings_)
        DoSaveSettings(false);
    else if (canSaveSettings_ && settingsWrites_.Due(now))
        WriteSettings(true);
    CollectWrites();
    saveException_.RaiseTo(errorEvents_);
    saveException_.Clear();
}

void SaveManager::CollectWrites()
{
    const auto failed = [this](const WriteSchedule::Failure& failure) { ReportFailure(failure); };
    worldWrites_.Collect(failed);
    settingsWrites_.Collect(failed);
}

void SaveManager::ReportFailure(const WriteSchedule::Failure& failure)
{
    saveException_.Record(exceptionHandler_, fileIO_, savePath_, failure.error, failure.report);
    if (failure.firstOfRun)
        SaveFailure::LogToEngine(failure.fileName, failure.error);
}

void SaveManager::WriteWorld(bool report)
{
    playerData_.LastSaveTime = Engine::DateTime::Now();
    SaveData(playerData_, WorldFileName(), worldWrites_, report);
}

void SaveManager::WriteSettings(bool report)
{
    SaveData(settings_, settingsFilename_, settingsWrites_, report);
}

void SaveManager::DoSave(bool forced)
{
    const Engine::DateTime now = Engine::DateTime::UtcNow();
    if (shouldSave_ && worldWrites_.Admit(now))
    {
        if (canSave_)
            WriteWorld(!forced);
        else
            Debug::LogWarning(DisabledWarning);
    }
    if (canSave_)
        onPlayerDataChanged_.Invoke(playerData_);
    else
        worldWrites_.Forget();
    shouldSave_ = false;
}

void SaveManager::DoSaveSettings(bool forced)
{
    const Engine::DateTime now = Engine::DateTime::UtcNow();
    if (settingsWrites_.Admit(now))
    {
        if (canSaveSettings_)
            WriteSettings(!forced);
        else
            Debug::LogWarning(DisabledWarning);
    }
    if (!canSaveSettings_)
        settingsWrites_.Forget();
    onPlayerSettingsChanged_.Invoke(settings_);
    shouldSaveSettings_ = false;
}

void SaveManager::WritePending()
{
    if (canSave_ && (shouldSave_ || worldWrites_.Pending()))
        WriteWorld(true);
    if (canSaveSettings_ && (shouldSaveSettings_ || settingsWrites_.Pending()))
        WriteSettings(true);
}

void SaveManager::FinishWrites()
{
    if (!worldWrites_.Writing() && !settingsWrites_.Writing())
        return;
    fileIO_.Flush();
    CollectWrites();
    // The side file of a failure, handed over just now.
    fileIO_.Flush();
}

void SaveManager::ForceSave()
{
    shouldSave_ = true;
    shouldSaveSettings_ = true;
    worldWrites_.Reset();
    settingsWrites_.Reset();
    DoSave(true);
    DoSaveSettings(true);
    // Reported to the crash log and the side file only, not to the failed-save event.
    CollectWrites();
}

void SaveManager::SwitchWorld(Zoravel::Game::WorldId worldId)
{
    Debug::Log(Format("Switching to world {0}", Engine::EnumToString(worldId)));
    // The old world's record must not be written under the new world's file name.
    canSave_ = false;
    worldWrites_.Forget();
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
        // The texts hold the player's ids: only their names and sizes go in the log.
        Debug::Log(Format("{0} {1} bytes", fileName, text.size()));
        replacements.emplace_back(PathOf(fileName), text);
    }
    // The restored texts land after every write handed over before, never under one; each step
    // of the replace also waits for the writes of its file that other file services handed over.
    FinishWrites();
    // All files change or none does; after a failure the records are saved as before.
    ReplaceTogether(fileIO_, PathOf(ReplaceJournalName), replacements);
    // Records in memory are stale from here on; neither may overwrite the restored files.
    canSave_ = false;
    canSaveSettings_ = false;
    worldWrites_.Forget();
    settingsWrites_.Forget();
}

void SaveManager::Reset()
{
    for (const Zoravel::Game::WorldId world : Engine::EnumValues<Zoravel::Game::WorldId>())
        if (world != Zoravel::Game::WorldId::None)
            DeleteData(GetDataFileName(static_cast<int>(world)));
    DeleteData(settingsFilename_);
}

} // namespace Kestrix::SaveData
