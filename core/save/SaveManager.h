#pragma once

#include "core/save/IPlayerFix.h"
#include "core/save/ISaveManager.h"
#include "core/save/PlayerData.h"
#include "core/save/PlayerSettings.h"
#include "core/save/SaveFailure.h"
#include "core/save/WriteSchedule.h"
#include "platform/di/Deps.h"
#include "platform/di/ITickable.h"
#include "platform/engine/Event.h"
#include "platform/runtime/DateTime.h"

#include <map>
#include <string>
#include <vector>

namespace Engine
{
class Application;
class SceneManager;
} // namespace Engine

namespace Kestrix::Util
{
class ErrorEvents;
class IExceptionHandler;
class IFileIO;
} // namespace Kestrix::Util

namespace Kestrix::SaveData
{

template <class T>
struct Migrated;

// Owns the two player records while its scene lives. It loads and fixes both when it is built,
// turns requests into at most one write per record every 15 seconds (a request inside that time
// is written once the time has passed, or when the app pauses or quits), writes at once when
// forced, and raises the change events that views refresh on. A write is the record's text
// handed to the file service, whose writer puts it on the disk off the frame; what became of it
// is seen on a later tick (or when the app quits, which waits for it). A load or a write that
// fails never stops the game: the record stays in memory and is written again later. This
// variant reads the save folder only; AndroidSaveManager also migrates files from the folder
// older builds saved into.
class SaveManager : public ISaveManager, public Di::ITickable
{
public:
    using Interfaces = Di::Implements<ISaveManager, Di::ITickable>;
    using Inject =
        Di::Deps<Util::IExceptionHandler&, Util::IFileIO&, std::vector<IPlayerDataFix*>, Util::ErrorEvents&,
                 std::vector<IPlayerSettingsFix*>, Engine::SceneManager&, Engine::Application&>;

    static constexpr int MaxSaveIntervalSeconds = WriteSchedule::MaxSaveIntervalSeconds;

    SaveManager(Util::IExceptionHandler& exceptionHandler, Util::IFileIO& fileIO,
                std::vector<IPlayerDataFix*> playerDataFixes, Util::ErrorEvents& errorEvents,
                std::vector<IPlayerSettingsFix*> playerSettingsFixes, Engine::SceneManager& scenes,
                Engine::Application& application);
    // Sees the writes under way to their end.
    ~SaveManager() override;

    IPlayerData& PlayerData() override { return playerData_; }
    IPlayerSettings& Settings() override { return settings_; }
    void RequestSave() override { shouldSave_ = true; }
    void RequestSaveSettings() override { shouldSaveSettings_ = true; }
    void SwitchWorld(Zoravel::Game::WorldId worldId) override;
    Engine::Sink<IPlayerData&> OnPlayerDataChanged() override { return onPlayerDataChanged_; }
    Engine::Sink<IPlayerSettings&> OnPlayerSettingsChanged() override { return onPlayerSettingsChanged_; }
    std::string GetDataFilePath(int worldIndex) const override;
    std::string GetSettingsFilePath() const override;
    void ReplaceData(const std::map<std::string, std::string>& dataList) override;
    void ForceSave() override;
    void Reset() override;

    void Tick() override;

    // "data.json" for world 0, else "data" + id + ".json".
    static std::string GetDataFileName(int worldIndex);
    // Whether a cloud bundle may replace the save file of that name: the plain name of a file
    // this system writes.
    static bool IsReplaceableFileName(std::string_view fileName);

protected:
    // The variant that also reads, migrates from and deletes in olderFolder.
    SaveManager(Util::IExceptionHandler& exceptionHandler, Util::IFileIO& fileIO,
                std::vector<IPlayerDataFix*> playerDataFixes, Util::ErrorEvents& errorEvents,
                std::vector<IPlayerSettingsFix*> playerSettingsFixes, Engine::SceneManager& scenes,
                Engine::Application& application, std::string olderFolder);

private:
    template <class T>
    Migrated<T> LoadData(const std::string& fileName);
    // Hands the record's text over; report: a failure is raised as the tick's failed save; paced:
    // the write counts for the interval (the load's own writes do not).
    template <class T>
    void SaveData(const T& data, const std::string& fileName, WriteSchedule& schedule, bool report,
                  bool paced = true);
    void DeleteData(const std::string& fileName);

    void Load();
    void LoadPlayerData();
    // Keeps what the load met for the first tick; canWrite goes false when the record must not
    // be written.
    template <class T>
    void Report(const Migrated<T>& loaded, const std::string& fileName, bool& canWrite);
    // Runs the fixes above the record's level; a fixed, new or brought-over record is written at
    // once, in one write.
    template <class T, class Fix>
    void ApplyDataFixes(T& record, const std::vector<Fix*>& fixes, const std::string& fileName, bool canWrite,
                        WriteSchedule& schedule, bool unwritten);
    // A record that loads as nothing ends the game; nothing more is written.
    void Fail(const std::string& message);
    void DoSave(bool forced);
    void DoSaveSettings(bool forced);
    void WriteWorld(bool report);
    void WriteSettings(bool report);
    // Takes in the writes that have ended and reports the failed ones.
    void CollectWrites();
    void ReportFailure(const WriteSchedule::Failure& failure);
    // Hands over what was asked before the app goes to the background or quits.
    void WritePending();
    // Waits for the writes under way and reports how they ended.
    void FinishWrites();
    std::string PathOf(std::string_view fileName) const;
    std::string WorldFileName() const;

    Engine::Event<IPlayerData&> onPlayerDataChanged_;
    Engine::Event<IPlayerSettings&> onPlayerSettingsChanged_;
    ::Kestrix::SaveData::PlayerData playerData_;
    ::Kestrix::SaveData::PlayerSettings settings_;
    std::string settingsFilename_ = "settings.json";
    Util::IFileIO& fileIO_;
    std::vector<IPlayerDataFix*> playerDataFixes_;
    std::vector<IPlayerSettingsFix*> playerSettingsFixes_;
    bool canSave_ = true;
    // Global writes stop only after a cloud restore, a fatal load or a file that could not be
    // moved aside.
    bool canSaveSettings_ = true;
    Util::IExceptionHandler& exceptionHandler_;
    bool shouldSave_ = false;
    bool shouldSaveSettings_ = false;
    SaveFailure saveException_;
    LoadReports loadReports_;
    Util::ErrorEvents& errorEvents_;
    Engine::SceneManager& scenes_;
    std::string savePath_;
    std::string olderFolder_; // empty: no migration
    WriteSchedule settingsWrites_;
    WriteSchedule worldWrites_;
    Engine::ScopedConnection paused_;
    Engine::ScopedConnection quitting_;
};

} // namespace Kestrix::SaveData
