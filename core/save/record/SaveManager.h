#pragma once

#include "core/save/IFileIO.h"
#include "core/save/LoadWithMigration.h"
#include "core/save/SaveFailure.h"
#include "core/save/SavePath.h"
#include "core/save/record/IDataFix.h"
#include "core/save/record/ISaveData.h"
#include "core/save/record/ISaveManager.h"
#include "core/util/errors/ErrorEvents.h"
#include "core/util/errors/IExceptionHandler.h"
#include "platform/di/Deps.h"
#include "platform/di/ITickable.h"
#include "platform/engine/Debug.h"
#include "platform/json/RecordCodec.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Invariant.h"

#include <algorithm>
#include <concepts>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrix::SaveData::Kestrix
{

// A record this manager can keep: it carries ISaveData<T>, is described for the save form and
// is made with its defaults.
template <class T>
concept SavedRecord =
    std::derived_from<T, ISaveData<T>> && Json::DescribedRecord<T> && std::default_initializable<T>;

// Keeps one record in "<full type name><slot>.json" of the save folder: loads and fixes it when
// built, writes it on request at most every 15 seconds (a request inside that time is dropped),
// or at once when forced. This variant reads the save folder only; AndroidSaveManager also
// migrates the file from the folder older builds saved into.
template <SavedRecord T>
class SaveManager : public ISaveManager<T>, public Di::ITickable
{
public:
    using Interfaces = Di::Implements<ISaveManager<T>, Di::ITickable>;
    using Inject = Di::Deps<::Kestrix::Util::IExceptionHandler&, ::Kestrix::Util::IFileIO&,
                            std::vector<IDataFix<T>*>, ::Kestrix::Util::ErrorEvents&>;

    static constexpr int MaxSaveIntervalSeconds = SaveFailure::MaxSaveIntervalSeconds;

    SaveManager(::Kestrix::Util::IExceptionHandler& exceptionHandler, ::Kestrix::Util::IFileIO& fileIO,
                std::vector<IDataFix<T>*> dataFixes, ::Kestrix::Util::ErrorEvents& errorEvents)
        : SaveManager(exceptionHandler, fileIO, std::move(dataFixes), errorEvents, std::string())
    {
    }

    void RequestSave() override { shouldSave_ = true; }
    Engine::Sink<T&> OnDataChanged() override { return onDataChanged_; }
    T& Data() override { return data_; }

    void ForceSave() override
    {
        shouldSave_ = true;
        lastSaveTime_ = Engine::DateTime::MinValue();
        DoSave();
    }

    void Reset(int slot) override { DeleteData(GetDataFileName(slot)); }

    void Tick() override
    {
        if (shouldSave_)
        {
            DoSave();
            saveException_.RaiseTo(errorEvents_);
        }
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
    SaveManager(::Kestrix::Util::IExceptionHandler& exceptionHandler, ::Kestrix::Util::IFileIO& fileIO,
                std::vector<IDataFix<T>*> dataFixes, ::Kestrix::Util::ErrorEvents& errorEvents,
                std::string olderFolder)
        : exceptionHandler_(exceptionHandler), fileIO_(fileIO), dataFixes_(std::move(dataFixes)),
          errorEvents_(errorEvents), olderFolder_(std::move(olderFolder))
    {
        std::stable_sort(dataFixes_.begin(), dataFixes_.end(),
                         [](const IDataFix<T>* a, const IDataFix<T>* b)
                         { return a->Version() < b->Version(); });
        savePath_ = SavePath::Get();
        Load(0);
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

    std::optional<T> LoadData(const std::string& fileName)
    {
        if (olderFolder_.empty())
            return fileIO_.template LoadOrCreateFromJson<T>(PathOf(fileName));
        return LoadWithMigration<T>(fileIO_, savePath_, olderFolder_, fileName, WhenNoRecord::Create);
    }

    void SaveData(const T& data, const std::string& fileName)
    {
        fileIO_.SaveDataToFile(data, PathOf(fileName));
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
        std::optional<T> loaded = LoadData(fileName);
        if (!loaded)
        {
            // The record stays new and unwritten: the error scene follows.
            canSave_ = false;
            exceptionHandler_.FatalErrorScreen("NullReferenceException",
                                               "Player data was null! Cannot continue");
            return;
        }
        data_ = std::move(*loaded);
        int version = data_.Version;
        for (IDataFix<T>* fix : dataFixes_)
        {
            if (data_.Version >= fix->Version())
                continue;
            fix->Apply(data_);
            version = fix->Version();
        }
        if (version > data_.Version)
        {
            data_.Version = version;
            SaveData(data_, fileName);
        }
        canSave_ = true;
    }

    void DoSave()
    {
        Engine::Debug::Log(Engine::Format("Saving data for {0}", FullName()));
        const Engine::DateTime now = Engine::DateTime::UtcNow();
        if (shouldSave_ && SaveFailure::IntervalPassed(lastSaveTime_, now))
        {
            if (canSave_)
            {
                data_.LastSaveTime = Engine::DateTime::Now();
                saveException_.Clear();
                try
                {
                    SaveData(data_, GetDataFileName(SaveSlot));
                    lastSaveTime_ = now;
                }
                catch (...)
                {
                    saveException_.Record(exceptionHandler_, fileIO_, savePath_);
                }
            }
            else
            {
                Engine::Debug::LogWarning("Attempted to save but saving was disabled");
            }
        }
        if (canSave_ && shouldSave_)
            onDataChanged_.Invoke(data_);
        shouldSave_ = false;
    }

    Engine::Event<T&> onDataChanged_;
    T data_;
    ::Kestrix::Util::IExceptionHandler& exceptionHandler_;
    ::Kestrix::Util::IFileIO& fileIO_;
    std::vector<IDataFix<T>*> dataFixes_;
    ::Kestrix::Util::ErrorEvents& errorEvents_;
    bool canSave_ = true;
    bool shouldSave_ = false;
    SaveFailure saveException_;
    std::string savePath_;
    std::string olderFolder_; // empty: no migration
    Engine::DateTime lastSaveTime_;
};

} // namespace Kestrix::SaveData::Kestrix
