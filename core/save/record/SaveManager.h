#pragma once

#include "core/save/IFileIO.h"
#include "core/save/LoadWithMigration.h"
#include "core/save/ReplaceTogether.h"
#include "core/save/SaveFailure.h"
#include "core/save/SavePath.h"
#include "core/save/WriteSchedule.h"
#include "core/save/record/IDataFix.h"
#include "core/save/record/ISaveData.h"
#include "core/save/record/ISaveManager.h"
#include "core/util/errors/ErrorEvents.h"
#include "core/util/errors/IExceptionHandler.h"
#include "platform/di/Deps.h"
#include "platform/di/ITickable.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/json/RecordCodec.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Invariant.h"

#include <algorithm>
#include <concepts>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrix::SaveData::Record
{

// A record this manager can keep: it carries ISaveData<T>, is described for the save form and
// is made with its defaults.
template <class T>
concept SavedRecord =
    std::derived_from<T, ISaveData<T>> && Json::DescribedRecord<T> && std::default_initializable<T>;

// Keeps one record in "<full type name><slot>.json" of the save folder: loads and fixes it when
// built, writes it on request at most every 15 seconds (a request inside that time is written
// once the time has passed, or when the app pauses or quits), or at once when forced. A write is
// the record's text handed to the file service, whose writer puts it on the disk off the frame;
// what became of it is seen on a later tick (or when the app quits, which waits for it). A load
// or write that fails never stops the game: the record stays in memory and is written later.
// This variant reads the save folder only; AndroidSaveManager also migrates the file from the
// folder older builds saved into.
template <SavedRecord T>
class SaveManager : public ISaveManager<T>, public Di::ITickable
{
public:
    using Interfaces = Di::Implements<ISaveManager<T>, Di::ITickable>;
    using Inject = Di::Deps<Util::IExceptionHandler&, Util::IFileIO&, std::vector<IDataFix<T>*>,
                            Util::ErrorEvents&, Engine::Application&>;

    static constexpr int MaxSaveIntervalSeconds = WriteSchedule::MaxSaveIntervalSeconds;

    SaveManager(Util::IExceptionHandler& exceptionHandler, Util::IFileIO& fileIO,
                std::vector<IDataFix<T>*> dataFixes, Util::ErrorEvents& errorEvents,
                Engine::Application& application)
        : SaveManager(exceptionHandler, fileIO, std::move(dataFixes), errorEvents, application, std::string())
    {
    }

    // Sees the writes under way to their end.
    ~SaveManager() override
    {
        try
        {
            FinishWrites();
        }
        catch (...)
        {
            // At the end of the run the crash log may be gone before this manager; the writes
            // are on the disk or have failed either way.
        }
    }

    void RequestSave() override { shouldSave_ = true; }
    Engine::Sink<T&> OnDataChanged() override { return onDataChanged_; }
    T& Data() override { return data_; }

    void ForceSave() override
    {
        shouldSave_ = true;
        writes_.Reset();
        DoSave(true);
        // Reported to the crash log and the side file only, not to the failed-save event.
        CollectWrites();
    }

    void Reset(int slot) override { DeleteData(GetDataFileName(slot)); }

    void Tick() override
    {
        loadReports_.Flush(exceptionHandler_);
        CollectWrites();
        saveException_.RaiseTo(errorEvents_);
        if (shouldSave_)
            DoSave(false);
        else if (canSave_ && writes_.Due(Engine::DateTime::UtcNow()))
            Write(true);
        // A file service without a writer has made the write already: it reports on this tick.
        CollectWrites();
        saveException_.RaiseTo(errorEvents_);
        saveException_.Clear();
    }

    // The record type's full name, the slot and ".json": "Kestrix.SaveData.CoreSettings0.json".
    static std::string GetDataFileName(int slot)
    {
        return std::string(FullName()) + Engine::Invariant::ToString(slot) + ".json";
    }
    std::string GetDataFilePath(int slot) const { return PathOf(GetDataFileName(slot)); }

    int SaveSlot = 0;

protected:
    // The variant that also reads, migrates from and deletes in olderFolder.
    SaveManager(Util::IExceptionHandler& exceptionHandler, Util::IFileIO& fileIO,
                std::vector<IDataFix<T>*> dataFixes, Util::ErrorEvents& errorEvents,
                Engine::Application& application, std::string olderFolder)
        : exceptionHandler_(exceptionHandler), fileIO_(fileIO), dataFixes_(std::move(dataFixes)),
          errorEvents_(errorEvents), olderFolder_(std::move(olderFolder))
    {
        std::stable_sort(dataFixes_.begin(), dataFixes_.end(),
                         [](const IDataFix<T>* a, const IDataFix<T>* b)
                         { return a->Version() < b->Version(); });
        savePath_ = SavePath::Get();
        // A restore killed part-way is ended before anything reads the files it was replacing.
        FinishInterruptedReplace(fileIO_, PathOf(std::string(ReplaceJournalName)));
        Load(0);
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

private:
    static std::string_view FullName() { return Json::RecordOf<T>.fullName; }
    static std::string_view ShortName()
    {
        const std::string_view name = FullName();
        const std::size_t dot = name.find_last_of('.');
        return dot == std::string_view::npos ? name : name.substr(dot + 1);
    }

    std::string PathOf(const std::string& fileName) const
    {
        return (std::filesystem::path(savePath_) / fileName).string();
    }

    Migrated<T> LoadData(const std::string& fileName)
    {
        if (!olderFolder_.empty())
            return LoadWithMigration<T>(fileIO_, savePath_, olderFolder_, fileName, WhenNoRecord::Create);
        // The plain load: a name that holds nothing readable answers nothing.
        Migrated<T> loaded;
        const std::string path = PathOf(fileName);
        if (fileIO_.Occupied(path) || fileIO_.Occupied(path + ".backup"))
        {
            loaded.record = fileIO_.template LoadFromJson<T>(path);
            return loaded;
        }
        Util::Detail::LogCreatingDataFile(FullName());
        loaded.record.emplace();
        loaded.unwritten = true;
        return loaded;
    }

    // Hands the record's text over; report: a failure is raised as the tick's failed save; paced:
    // the write counts for the interval (the load's own does not).
    void SaveData(const T& data, const std::string& fileName, bool report, bool paced = true)
    {
        writes_.Started(fileIO_.QueueSaveDataToFile(data, PathOf(fileName)), Engine::DateTime::UtcNow(), report,
                        paced);
    }

    void DeleteData(const std::string& fileName)
    {
        if (!olderFolder_.empty())
            fileIO_.Delete((std::filesystem::path(olderFolder_) / fileName).string());
        fileIO_.Delete(PathOf(fileName));
    }

    void Load(int slot)
    {
        const std::string fileName = GetDataFileName(slot);
        Engine::Debug::Log("Loading " + std::string(ShortName()) + " data from " + fileName);
        Migrated<T> loaded = LoadData(fileName);
        for (const std::string& moved : loaded.setAside)
            loadReports_.SetAside(fileName, std::filesystem::path(moved).filename().string());
        if (!loaded.record)
        {
            // The record stays new and unwritten: the error scene follows.
            canSave_ = false;
            exceptionHandler_.FatalErrorScreen("NullReferenceException",
                                               "Player data was null! Cannot continue");
            return;
        }
        data_ = std::move(*loaded.record);
        if (!loaded.writable)
        {
            // Writing would bury a file that could not be moved aside: this record stays unwritten.
            Engine::Debug::LogError(
                Engine::Format("{0} cannot be written: an unreadable copy is in the way", fileName));
            canSave_ = false;
            return;
        }
        int version = data_.Version;
        for (IDataFix<T>* fix : dataFixes_)
        {
            if (data_.Version >= fix->Version())
                continue;
            fix->Apply(data_);
            version = fix->Version();
        }
        const bool fixed = version > data_.Version;
        if (fixed)
            data_.Version = version;
        // A record made new or brought over goes to the disk with its fixes, in one write, outside
        // the interval.
        if (fixed || loaded.unwritten)
            SaveData(data_, fileName, true, false);
        canSave_ = true;
    }

    // Takes in the writes that have ended and reports the failed ones.
    void CollectWrites()
    {
        writes_.Collect(
            [this](const WriteSchedule::Failure& failure)
            {
                saveException_.Record(exceptionHandler_, fileIO_, savePath_, failure.error, failure.report);
                if (failure.firstOfRun)
                    SaveFailure::LogToEngine(failure.fileName, failure.error);
            });
    }

    void Write(bool report)
    {
        data_.LastSaveTime = Engine::DateTime::Now();
        SaveData(data_, GetDataFileName(SaveSlot), report);
    }

    void DoSave(bool forced)
    {
        Engine::Debug::Log(Engine::Format("Saving data for {0}", FullName()));
        const Engine::DateTime now = Engine::DateTime::UtcNow();
        if (shouldSave_ && writes_.Admit(now))
        {
            if (canSave_)
                Write(!forced);
            else
                Engine::Debug::LogWarning("Attempted to save but saving was disabled");
        }
        if (canSave_ && shouldSave_)
            onDataChanged_.Invoke(data_);
        if (!canSave_)
            writes_.Forget();
        shouldSave_ = false;
    }

    // Hands over what was asked before the app goes to the background or quits.
    void WritePending()
    {
        if (canSave_ && (shouldSave_ || writes_.Pending()))
            Write(true);
    }

    // Waits for the writes under way and reports how they ended.
    void FinishWrites()
    {
        if (!writes_.Writing())
            return;
        fileIO_.Flush();
        CollectWrites();
        // The side file of a failure, handed over just now.
        fileIO_.Flush();
    }

    Engine::Event<T&> onDataChanged_;
    T data_;
    Util::IExceptionHandler& exceptionHandler_;
    Util::IFileIO& fileIO_;
    std::vector<IDataFix<T>*> dataFixes_;
    Util::ErrorEvents& errorEvents_;
    bool canSave_ = true;
    bool shouldSave_ = false;
    SaveFailure saveException_;
    LoadReports loadReports_;
    std::string savePath_;
    std::string olderFolder_; // empty: no migration
    WriteSchedule writes_;
    Engine::ScopedConnection paused_;
    Engine::ScopedConnection quitting_;
};

} // namespace Kestrix::SaveData::Record
