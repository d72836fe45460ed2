#pragma once

#include "core/analytics/IAnalyticsProvider.h"
#include "core/cloudsave/ICloudSave.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"
#include "platform/timer/Timer.h"
#include "services/cloudsave/CloudFileResponse.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Di
{
class SignalBus;
}

namespace Engine
{
class SceneManager;
}

namespace Services
{
class ICrashReporter;
}

namespace Timers
{
class TimerManager;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class IAsyncProcessor;
class IFileIO;
class IServerSettings;
} // namespace Kestrix::Util

namespace Kestrix::CloudSave
{

class ICloudFiles;
class MetadataBuilder;

// Keeps a copy of the player's save files in the platform's saved-games service and brings a
// copy from another device back. Each device owns one bundle named by its analytics instance id;
// while both the remote switch and the player's switch are on, a run uploads this device's bundle
// and lists all of them, then waits the remote interval of game time for the next run. A listing
// with other devices' bundles goes to OnCloudSaveFound, where the save picker lets the player
// choose; a restore replaces the local save files, all or none, and restarts the game. One lives
// in each scene and ends with it: no answer reaches it after its dispose.
class CloudSave final : public ICloudSave, public Di::IInitializable, public Di::IDisposable
{
public:
    // The settings screen closed with the player's switch on.
    struct CloudSaveEnabledSignal
    {
    };

    // The built-in pause between two runs, for a remote one that is none.
    static constexpr std::int32_t DefaultIntervalSeconds = 60;

    using Interfaces = Di::Implements<ICloudSave, Di::IInitializable, Di::IDisposable>;
    using Inject = Di::Deps<MetadataBuilder&, Di::SignalBus&, ICloudFiles&, SaveData::ISaveManager&,
                            Util::IServerSettings&, Analytics::IAnalyticsProvider&, Util::IAsyncProcessor&,
                            Timers::TimerManager&, Util::IFileIO&, Services::ICrashReporter&,
                            Engine::SceneManager&>;

    CloudSave(MetadataBuilder& metadataBuilder, Di::SignalBus& signalBus, ICloudFiles& cloudFiles,
              SaveData::ISaveManager& saveManager, Util::IServerSettings& serverSettings,
              Analytics::IAnalyticsProvider& analytics, Util::IAsyncProcessor& asyncProcessor,
              Timers::TimerManager& timers, Util::IFileIO& fileIO, Services::ICrashReporter& crashReporter,
              Engine::SceneManager& scenes);
    ~CloudSave() override;

    Async::Task<void> FetchSaveDataAsync() override;
    Async::Observable<bool> SaveToCloud() override;
    void Authenticate() override;
    void DeleteAllSaves(Engine::Guid excluded) override;
    Engine::Sink<const CloudSaveBundles&> OnCloudSaveFound() override { return onCloudSaveFound_; }
    void RestoreData(Engine::Guid saveId) override;
    void AutoSaveAsync() override;
    void InitService() override;

    // Subscribes the enable handler.
    void Initialize() override;
    // Cancels the pending run and ends both subscriptions.
    void Dispose() override;

    // Rebuilds the save map, subscribes the restore and starts the back end; answers whether it
    // started.
    Async::Task<bool> Init();

    // Save name → full path: every world, then "Achievements", then "Settings".
    const std::vector<std::pair<std::string, std::string>>& saveNameToLocationMap() const
    {
        return saveNameToLocationMap_;
    }
    bool autoSavePending() const { return static_cast<bool>(autoSaveTimer_) && !autoSaveTimer_.isDone(); }

private:
    Async::Task<bool> InitAndDoFirstSave();
    Async::Task<void> OnCloudSaveEnabled();
    Async::Task<void> RunAutoSave();
    void HandleSaveResponse(const CloudFileResponse& response, const Analytics::AnalyticsParameters& parameters);
    bool CloudSaveOn() const;
    std::int32_t IntervalSeconds();

    MetadataBuilder& metadataBuilder_;
    Di::SignalBus& signalBus_;
    ICloudFiles& cloudFiles_;
    SaveData::ISaveManager& saveManager_;
    Util::IServerSettings& serverSettings_;
    Analytics::IAnalyticsProvider& analytics_;
    Util::IAsyncProcessor& asyncProcessor_;
    Timers::TimerManager& timers_;
    Util::IFileIO& fileIO_;
    Services::ICrashReporter& crashReporter_;
    Engine::SceneManager& scenes_;

    std::vector<std::pair<std::string, std::string>> saveNameToLocationMap_;
    Engine::Event<const CloudSaveBundles&> onCloudSaveFound_;
    Timers::Timer autoSaveTimer_;
    Engine::ScopedConnection restoreSubscription_;
    Engine::ScopedConnection enabledSubscription_;
    bool warnedInterval_ = false;
    // Lets runs and answers that outlive the service end instead of touching it.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace Kestrix::CloudSave
