/*
 * Uploads this device's save files as one bundle at intervals, fetches the bundles in the cloud,
 * offers them to listeners and puts a chosen one in place of the local files. Init lists the
 * files, subscribes to restore requests and signs in; a good sign-in starts a loop of upload,
 * fetch and timer. Two switches govern it, the server's and the player's setting. The coroutines
 * hold a weak reference to alive_, which Dispose resets, and look at it after a wait before
 * touching the object again.
 */
#include "services/cloudsave/CloudSave.h"

#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/WorldId.h"
#include "core/save/IFileIO.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/save/SavePath.h"
#include "core/settings/IServerSettings.h"
#include "core/util/lifecycle/IAsyncProcessor.h"
#include "core/views/dialogs/ShowPopupDialogCommand.h"
#include "platform/async/Routine.h"
#include "platform/async/Yield.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneManager.h"
#include "platform/runtime/Enum.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Invariant.h"
#include "platform/services/crash/ICrashReporter.h"
#include "platform/timer/TimerManager.h"
#include "services/cloudsave/CloudSaveSignals.h"
#include "services/cloudsave/ICloudFiles.h"
#include "services/cloudsave/LoggedId.h"
#include "services/cloudsave/MetadataBuilder.h"
#include "services/cloudsave/RestoreCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace Kestrix::CloudSave
{

namespace
{
namespace fs = std::filesystem;
using Engine::Debug;
using Engine::Format;

constexpr const char* AchievementFileName = "Kestrix.SaveData.AchievementState0.json";
// The saved-games service's code for a cloud account that cannot take the save.
constexpr std::int32_t CloudAccountErrorCode = 27;

// The start routine of InitService: the start goes on by itself; the routine ends a fixed step
// later, touching nothing.
Async::Routine StartRoutine(CloudSave* service)
{
    service->Init().Forget();
    co_await Async::WaitForFixedUpdate();
}
} // namespace

CloudSave::CloudSave(MetadataBuilder& metadataBuilder, Di::SignalBus& signalBus, ICloudFiles& cloudFiles,
                     SaveData::ISaveManager& saveManager, Util::IServerSettings& serverSettings,
                     Analytics::IAnalyticsProvider& analytics, Util::IAsyncProcessor& asyncProcessor,
                     Timers::TimerManager& timers, Util::IFileIO& fileIO, Services::ICrashReporter& crashReporter,
                     Engine::SceneManager& scenes)
    : metadataBuilder_(metadataBuilder), signalBus_(signalBus), cloudFiles_(cloudFiles), saveManager_(saveManager),
      serverSettings_(serverSettings), analytics_(analytics), asyncProcessor_(asyncProcessor), timers_(timers),
      fileIO_(fileIO), crashReporter_(crashReporter), scenes_(scenes)
{
}

CloudSave::~CloudSave() = default;

// The server's switch, read anew at each call, so a change takes effect at the next upload, fetch
// or restore. The player's own setting is separate and is checked where the automatic saving
// starts or goes on.
bool CloudSave::CloudSaveOn() const
{
    return serverSettings_.CloudSaveEnabled();
}

// Subscribes to the enabling signal alone; restore requests are heard only after Init has passed
// the server's switch, because the file list they need is built there.
void CloudSave::Initialize()
{
    enabledSubscription_ =
        signalBus_.Subscribe<CloudSaveEnabledSignal>([this] { OnCloudSaveEnabled().Forget(); });
}

// Stops the next run and the signals, then resets alive_: a coroutine that is still waiting finds
// its weak reference expired and returns without touching this object.
void CloudSave::Dispose()
{
    autoSaveTimer_.Cancel();
    restoreSubscription_.Disconnect();
    enabledSubscription_.Disconnect();
    alive_.reset();
}

void CloudSave::InitService()
{
    if (!saveManager_.Settings().CloudSaveEnabled)
        return;
    asyncProcessor_.StartCoroutine(StartRoutine(this));
}

Async::Task<bool> CloudSave::Init()
{
    if (!CloudSaveOn())
    {
        Debug::Log("Cloud save not enabled: skipping");
        co_return false;
    }
    // Init can run again through OnCloudSaveEnabled, and without this the list would hold the
    // files twice.
    saveNameToLocationMap_.clear();
    Debug::Log("CloudSave.Init");
    std::vector<Zoravel::Game::WorldId> worlds;
    for (const Zoravel::Game::WorldId world : Engine::EnumValues<Zoravel::Game::WorldId>())
        if (world != Zoravel::Game::WorldId::None && world != Zoravel::Game::WorldId::ComingSoon)
            worlds.push_back(world);
    // Sorting by enum value fixes the order of the blobs in a bundle: worlds first, then
    // achievements, then settings.
    std::sort(worlds.begin(), worlds.end());
    for (const Zoravel::Game::WorldId world : worlds)
        saveNameToLocationMap_.emplace_back(Engine::EnumToString(world),
                                            saveManager_.GetDataFilePath(static_cast<int>(world)));
    saveNameToLocationMap_.emplace_back("Achievements",
                                        (fs::path(SaveData::SavePath::Get()) / AchievementFileName).string());
    saveNameToLocationMap_.emplace_back("Settings", saveManager_.GetSettingsFilePath());

    restoreSubscription_ = signalBus_.Subscribe<Signals::RestoreCloudSave>(
        [this](const Signals::RestoreCloudSave& signal) { RestoreData(signal.SaveId); });
    co_return co_await InitAndDoFirstSave();
}

// The answer is that of the sign-in; the first upload runs on its own, and its failure does not
// show here. False also comes back when the object went away during the wait.
Async::Task<bool> CloudSave::InitAndDoFirstSave()
{
    const std::weak_ptr<int> alive = alive_;
    const bool started = co_await cloudFiles_.InitAsync().First();
    if (alive.expired())
        co_return false;
    if (started)
        AutoSaveAsync();
    co_return started;
}

// If the start fails, be it by a refused sign-in or by the server's switch, the setting is put
// back to off and saved, so that it does not claim a service that is not running.
Async::Task<void> CloudSave::OnCloudSaveEnabled()
{
    if (!saveManager_.Settings().CloudSaveEnabled || cloudFiles_.IsInited())
        co_return;
    const std::weak_ptr<int> alive = alive_;
    const bool started = co_await Init();
    if (alive.expired() || started)
        co_return;
    saveManager_.Settings().CloudSaveEnabled = false;
    saveManager_.RequestSaveSettings();
}

void CloudSave::AutoSaveAsync()
{
    RunAutoSave().Forget();
}

// One turn of the loop: wait for the sign-in, upload, fetch, then set the timer for the next turn.
// As the timer is set last, a turn does not overlap the one it leads to, and the pause counts from
// the end of the fetch. With either switch off the turn ends without a timer, and the loop stays
// stopped until a new start.
Async::Task<void> CloudSave::RunAutoSave()
{
    const std::weak_ptr<int> alive = alive_;
    if (!CloudSaveOn() || !saveManager_.Settings().CloudSaveEnabled)
        co_return;
    try
    {
        const bool authenticated = cloudFiles_.IsAuthenticated();
        const std::string state = Format("CloudFiles.IsAuthenticated: {0}", authenticated);
        crashReporter_.Log(state);
        Debug::Log(state);
        if (!authenticated)
            cloudFiles_.AuthenticateAsync();
        // However long the sign-in takes. (Awaited objects are named: GCC mishandles lambda
        // temporaries in a co_await inside a try block.)
        const ICloudFiles* files = &cloudFiles_;
        // The weak reference is tested first, so that files is not read once the back end may be
        // gone.
        const Async::WaitUntil signedIn([alive, files] { return alive.expired() || files->IsInited(); });
        co_await signedIn;
        if (alive.expired())
            co_return;

        Debug::Log("Auto-saving to cloud ...");
        const Async::Task<bool> upload = SaveToCloud().First();
        // A refused upload comes back as false and is ignored here, so the fetch and the next turn
        // still follow; an exception, such as that for a zero-length file, ends the loop.
        co_await upload;
        if (alive.expired())
            co_return;
        const Async::Task<void> fetch = FetchSaveDataAsync();
        co_await fetch;
        if (alive.expired())
            co_return;
        autoSaveTimer_ = timers_.Register(static_cast<float>(IntervalSeconds()), [this] { AutoSaveAsync(); });
    }
    catch (...)
    {
        // A back end that went with the scene ends the run quietly; any other failure stops the
        // loop and is reported as the run's.
        if (alive.expired())
            co_return;
        throw;
    }
}

// For example, 300 is used as it is, while 0 or -5 gives DefaultIntervalSeconds, with the warning
// logged on the first such call and not again.
std::int32_t CloudSave::IntervalSeconds()
{
    const std::int32_t interval = serverSettings_.CloudSaveIntervalSecs();
    if (interval >= 1)
        return interval;
    // A pause of nothing would upload every frame.
    if (!warnedInterval_)
        Debug::LogWarning(Format("CloudSaveIntervalSecs {0} is no pause; using {1}", interval,
                                 DefaultIntervalSeconds));
    warnedInterval_ = true;
    return DefaultIntervalSeconds;
}

// Puts the listed files that exist into one bundle and uploads it under the instance id, so
// repeated uploads go to the same name. Switched off counts as success. A file that cannot be read
// gives a failed observable, and nothing is sent.
Async::Observable<bool> CloudSave::SaveToCloud()
{
    if (!CloudSaveOn())
        return Async::Observable<bool>::Return(true);
    Debug::Log("Saving to cloud...");
    CloudSaveBundle::Entries blobs;
    for (const auto& [name, path] : saveNameToLocationMap_)
    {
        if (!fileIO_.Exists(path))
            continue;
        std::string text;
        try
        {
            text = fileIO_.ReadAllText(path);
        }
        catch (...)
        {
            return Async::Observable<bool>::Throw(std::current_exception());
        }
        // An empty file is not skipped like a missing one: uploading without it would replace the
        // copy in the cloud with a bundle that has lost that data.
        if (text.empty())
            return Async::Observable<bool>::Throw(std::make_exception_ptr(
                std::runtime_error("Error with cloud save: json file was zero-length: " + path)));
        blobs.emplace_back(fs::path(path).filename().string(), std::move(text));
    }
    const std::size_t blobCount = blobs.size();
    const Engine::Guid id = analytics_.InstanceId();
    CloudSaveBundle::Bytes bytes = CloudSaveBundle(id, metadataBuilder_.GetMetadata(), std::move(blobs)).GetBytes();
    Analytics::AnalyticsParameters parameters = {
        {"sizeInBytes", Engine::Invariant::ToString(static_cast<std::uint64_t>(bytes.size()))},
        {"numBlobs", Engine::Invariant::ToString(static_cast<std::uint64_t>(blobCount))},
    };
    const std::weak_ptr<int> alive = alive_;
    // The service hears the answer before whoever asked for the upload.
    return cloudFiles_.SaveFile(id.ToString(), std::move(bytes))
        .Select(
            [this, alive, parameters = std::move(parameters)](const CloudFileResponse& response)
            {
                // The answer may come after this object is gone; the success flag is still passed
                // on then, but the handling is skipped.
                if (!alive.expired())
                    HandleSaveResponse(response, parameters);
                return response.IsSuccess;
            });
}

// LastCloudSave moves only on success, so a failure event reports when the last good upload was.
void CloudSave::HandleSaveResponse(const CloudFileResponse& response,
                                   const Analytics::AnalyticsParameters& parameters)
{
    SaveData::IPlayerSettings& settings = saveManager_.Settings();
    if (response.IsSuccess)
    {
        crashReporter_.Log("CloudSaveSuccess");
        analytics_.LogEvent("CloudSaveSuccess", parameters);
        settings.LastCloudSave = Engine::DateTime::Now();
        return;
    }
    if (response.ErrorCode == CloudAccountErrorCode)
        signalBus_.Fire(Views::ShowPopupDialogCommand::Signal{"CLOUD_SAVE_ICLOUD_ERROR",
                                                              Views::PopupOptions::ShowCloseButton});
    crashReporter_.Log("CloudSaveFailure");
    Analytics::AnalyticsParameters failure = parameters;
    failure.emplace_back("LastSave", settings.LastCloudSave.ToString());
    failure.emplace_back("Message", response.Message);
    analytics_.LogEvent("CloudSaveFailure", failure);
}

void CloudSave::Authenticate()
{
    if (!CloudSaveOn())
        return;
    // A lambda's captures live in the lambda object, a temporary that is gone after this
    // statement. Parameters are copied into the coroutine's frame, so the state is passed that
    // way.
    [](CloudSave* service, Async::Observable<bool> answer, std::weak_ptr<int> alive) -> Async::Task<void>
    {
        const bool signedIn = co_await answer.First();
        if (!alive.expired())
            service->analytics_.LogEvent(signedIn ? "CloudAuthSuccess" : "CloudAuthFailure", {});
    }(this, cloudFiles_.AuthenticateAsync(), alive_).Forget();
}

void CloudSave::DeleteAllSaves(Engine::Guid excluded)
{
    cloudFiles_.DeleteAllFiles(excluded.ToString()).Forget();
}

Async::Task<void> CloudSave::FetchSaveDataAsync()
{
    if (!CloudSaveOn())
        co_return;
    const std::weak_ptr<int> alive = alive_;
    const std::shared_ptr<CloudSaveBundles> bundles = co_await cloudFiles_.GetAllFiles();
    if (alive.expired())
        co_return;
    const Engine::Guid playerId = saveManager_.Settings().PlayerId;
    // An index, so that nothing is erased during the walk. With bundles X, own, Y it becomes 1 and
    // X, Y are left; with own alone nothing is removed.
    std::optional<std::size_t> obsolete;
    for (std::size_t i = 0; i < bundles->size(); ++i)
    {
        const CloudSaveBundle& bundle = *(*bundles)[i];
        Debug::Log(Format("Got data for {0} {1}", LoggedId(bundle.Identifier()), bundle.DeviceDescription()));
        if (bundle.Identifier() == playerId)
            obsolete = i;
    }
    // A bundle under the player record's own id is an older copy of this device's save, unless
    // it is the only one.
    if (obsolete && bundles->size() != 1)
    {
        Debug::Log(Format("Ignoring obsolete save with id {0}", LoggedId(playerId)));
        // The Android back end hands out its cached list itself, so a bundle erased here is also
        // gone from CachedFiles, where RestoreData looks.
        bundles->erase(bundles->begin() + static_cast<std::ptrdiff_t>(*obsolete));
    }
    if (bundles->empty())
        co_return;
    Debug::Log("OnCloudSaveFound.Invoke");
    onCloudSaveFound_.Invoke(*bundles);
}

// An empty id throws, this device's own id keeps the local data and clears the other bundles from
// the cloud, and another id replaces the local files with that bundle. The order for the last is
// check, replace, delete, load the scene, so that a failure up to the replacement leaves the cloud
// bundles there for another try.
void CloudSave::RestoreData(Engine::Guid saveId)
{
    if (!CloudSaveOn())
        return;
    // Without a choice, the keep rule would delete every device's bundle.
    if (saveId.IsEmpty())
        throw std::invalid_argument("No save bundle was chosen");
    const Engine::Guid own = analytics_.InstanceId();
    if (saveId == own)
    {
        DeleteAllSaves(own);
        Debug::Log("Keeping the current save data and deleting the cloud save");
        return;
    }
    Debug::Log("Restoring data from cloud");
    std::shared_ptr<const CloudSaveBundle> bundle;
    // Looks in the cached list; nothing is downloaded here, so a restore needs a fetch before it.
    for (const auto& cached : *cloudFiles_.CachedFiles())
        if (cached->Identifier() == saveId)
        {
            bundle = cached;
            break;
        }
    if (!bundle)
        throw std::runtime_error(Format("Save bundle with id {0} not found", LoggedId(saveId)));
    // A downloaded bundle names files and holds texts that come from outside the game.
    if (const std::optional<std::string> refusal = RestoreRefusal(*bundle, saveNameToLocationMap_))
    {
        Debug::LogError("Refusing the cloud save bundle: " + *refusal);
        throw std::runtime_error("The cloud save bundle cannot be restored: " + *refusal);
    }
    Debug::Log(Format("Replacing data for {0} saved games", LoggedId(saveId)));
    const std::map<std::string, std::string> files(bundle->JsonBlobs().begin(), bundle->JsonBlobs().end());
    try
    {
        saveManager_.ReplaceData(files);
    }
    catch (const std::exception& e)
    {
        Debug::LogError(std::string("Restoring the cloud save failed, nothing was changed: ") + e.what());
        throw;
    }
    // Only now that every file is in place do the other bundles go, the restored one among them.
    DeleteAllSaves(own);
    analytics_.LogEvent("CloudRestore", {});
    // Comes last, because a change of scene can take this service with it; the deletion started
    // above runs on by itself.
    scenes_.LoadScene(0);
}

} // namespace Kestrix::CloudSave
