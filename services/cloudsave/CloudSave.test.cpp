/*
 * Drives the cloud save service through whole upload, fetch and restore rounds and checks what
 * reaches the back end, the save folder, the analytics events and the active scene. The fixture
 * writes real save files first; Start then completes the remote settings fetch and builds the
 * service, and InitService begins the first run, which needs a few harness frames to end. Restores
 * read the back end's cache, so a test fills the cloud list and fetches before it restores. Folder
 * snapshots taken before and after a call show whether local files were touched.
 */
#include "services/cloudsave/CloudSave.h"

#include "core/testing/FakeAnalyticsProvider.h"
#include "core/save/PlayerData.h"
#include "core/save/PlayerSettings.h"
#include "core/save/SaveManager.h"
#include "core/save/SavePath.h"
#include "core/save/SaveTestSupport.test.h"
#include "core/settings/FirebaseServerSettings.h"
#include "core/settings/ServerSettingsFixture.test.h"
#include "core/testing/FakeApplicationLifecycle.h"
#include "core/util/errors/ErrorEvents.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/lifecycle/AsyncProcessor.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "core/views/dialogs/ShowPopupDialogCommand.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/json/Serializer.h"
#include "platform/testing/FakeCrashReporter.h"
#include "platform/testing/FakeRemoteConfig.h"
#include "platform/testing/Harness.h"
#include "platform/timer/TimerManager.h"
#include "services/cloudsave/CloudSaveSignals.h"
#include "services/cloudsave/ICloudFiles.h"
#include "services/cloudsave/MetadataBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kestrix::CloudSave::Tests
{
namespace
{

namespace fs = std::filesystem;
using SaveData::Tests::ReadText;
using SaveData::Tests::WriteText;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Three distinct ids, since a bundle's treatment depends on whose it is: the device's own, another
// device's, or one named by the player id, which a fetch drops when another bundle is listed
// beside it.
const Engine::Guid Own = Engine::Guid::Parse("11111111-1111-4111-8111-111111111111");
const Engine::Guid Other = Engine::Guid::Parse("22222222-2222-4222-8222-222222222222");
const Engine::Guid PlayerId = Engine::Guid::Parse("33333333-3333-4333-8333-333333333333");

// A back end under the test's control: it answers at once, lists what the test puts in the
// cloud, and notes every upload and delete-all (with the local world file as it was then).
class ScriptedCloudFiles final : public ICloudFiles
{
public:
    // Keeps the encoded bytes, so a test can build a bundle from them again and check what was
    // really sent.
    struct Upload
    {
        std::string name;
        CloudSaveBundle::Bytes bytes;
    };

    // False at first, so a start has to go through InitAsync. Setting it by hand stands for a back
    // end that is already running.
    bool inited = false;
    bool authenticated = true;
    bool initAnswer = true;
    // The answer given to each upload: accepted, no message, code 0, until a test puts a refusal
    // here.
    CloudFileResponse response{true, {}, 0};
    // What the cloud holds. The service sees it only after GetAllFiles has copied it to the cache,
    // so changing this list alone does not affect a restore.
    CloudSaveBundles cloud;
    std::vector<Upload> uploads;
    std::vector<std::string> deleteAlls;
    // Runs parallel to deleteAlls: entry 0 is the world file's text at the moment of the first
    // delete-all, which proves the order of writing and deleting.
    std::vector<std::string> worldFileAtDeleteAll;
    fs::path worldFile;
    int fetches = 0;

    bool IsInited() const override { return inited; }
    Async::Observable<bool> InitAsync() override
    {
        inited = initAnswer;
        return Async::Observable<bool>::Return(initAnswer);
    }
    Async::Observable<bool> AuthenticateAsync() override { return Async::Observable<bool>::Return(true); }
    Async::Observable<CloudFileResponse> SaveFile(const std::string& saveName, CloudSaveBundle::Bytes data) override
    {
        uploads.push_back({saveName, std::move(data)});
        return Async::Observable<CloudFileResponse>::Return(response);
    }
    Async::Observable<bool> DeleteFile(const std::string&) override { return Async::Observable<bool>::Return(true); }
    // Only takes notes: neither the cloud list nor the cache shrinks, so tests check the recorded
    // id and not what is left.
    Async::Task<bool> DeleteAllFiles(std::string excluded) override
    {
        deleteAlls.push_back(excluded);
        worldFileAtDeleteAll.push_back(ReadText(worldFile));
        return Async::FromResult(true);
    }
    // Refills the one cache vector and hands out that same object. A bundle the service removes
    // from the result is therefore gone from CachedFiles too, which the fetch test relies on.
    Async::Task<std::shared_ptr<CloudSaveBundles>> GetAllFiles() override
    {
        ++fetches;
        cache->assign(cloud.begin(), cloud.end());
        return Async::FromResult(cache);
    }
    std::shared_ptr<CloudSaveBundles> CachedFiles() const override { return cache; }
    bool IsAuthenticated() const override { return authenticated; }

    std::shared_ptr<CloudSaveBundles> cache = std::make_shared<CloudSaveBundles>();
};

// A complete world record as the serializer writes it. The merge count makes texts differ, so a
// test can tell which world ended up in a file.
std::string WorldText(int mergeCount)
{
    SaveData::PlayerData world;
    world.MergeCount = mergeCount;
    return Json::Write(world);
}

std::string SettingsText()
{
    return Json::Write(SaveData::PlayerSettings());
}

// Takes the blobs as they are, valid or not, so a test can hand the service a bundle it must
// refuse. Fetch tests leave them out, as only the id matters there.
std::shared_ptr<const CloudSaveBundle> Bundle(Engine::Guid id, CloudSaveBundle::Entries blobs = {},
                                              std::string version = "0.1.0")
{
    return std::make_shared<CloudSaveBundle>(
        id, CloudSaveBundle::Entries{{"xpLevel", "4"}, {CloudSaveBundle::VersionKey, std::move(version)}},
        std::move(blobs));
}

// The service of a world scene on a real save manager over the harness's save folder, with the
// remote settings over a scripted service, this device's instance id Own and the player id
// PlayerId. Start lets the remote settings take their values and builds the service.
class CloudSaveTest : public ::testing::Test
{
protected:
    CloudSaveTest()
    {
        // The save path is static state shared by the tests of this process, so it is reset here
        // before use and again in the destructor.
        SaveData::SavePath::Reset();
        // The build indexes are what the restore tests read: 0 after a restart, 2 while the world
        // scene is still active.
        harness.RegisterScene("Scenes/Loading", 0, [](Engine::Scene&) {});
        harness.RegisterScene("Scenes/Main", 2, [](Engine::Scene&) {});
        harness.LoadScene("Scenes/Main");
        folder = SaveData::SavePath::Get();
        // The host sits in the scene that is not destroyed on load, so the processor and the
        // settings outlive the restart a restore causes.
        Engine::GameObject& host = harness.runtime().scenes().dontDestroyOnLoadScene().CreateGameObject("Run");
        processor = &host.AddComponent<Util::AsyncProcessor>();
        settings = &host.AddComponent<Util::FirebaseServerSettings>();
        settings->Construct(analytics, lifecycle, remoteConfig, nullptr);
        // Signals are declared before the subscription below and before the service subscribes in
        // Start.
        signals.Declare<Signals::RestoreCloudSave>();
        signals.Declare<CloudSave::CloudSaveEnabledSignal>();
        signals.Declare<Kestrix::Views::ShowPopupDialogCommand::Signal>().OptionalSubscriber();
        popups_ = signals.Subscribe<Kestrix::Views::ShowPopupDialogCommand::Signal>(
            [this](const Kestrix::Views::ShowPopupDialogCommand::Signal& signal) { popups.push_back(signal); });
        analytics.instanceId = Own;
        manager = std::make_unique<SaveData::SaveManager>(handler, files, std::vector<SaveData::IPlayerDataFix*>{},
                                                          errors, std::vector<SaveData::IPlayerSettingsFix*>{},
                                                          harness.runtime().scenes(),
                                                          harness.runtime().application());
        // These values have to be in before ForceSave, which puts them on disk. The first upload
        // then finds data.json and settings.json, and level 4 comes back as the metadata text "4".
        manager->Settings().PlayerId = PlayerId;
        manager->Settings().CloudSaveEnabled = true;
        manager->PlayerData().ExperienceLevel = 4;
        manager->ForceSave();
        metadata = std::make_unique<MetadataBuilder>(*manager, formatter);
        cloudFiles.worldFile = folder / "data.json";
    }

    ~CloudSaveTest() override
    {
        // The service is missing when a test ends before Start has built it. Otherwise it is
        // disposed while the objects it refers to are still there.
        if (service)
            service->Dispose();
        SaveData::SavePath::Reset();
    }

    void Start(const std::map<std::string, std::string>& remote = {{"CloudSaveEnabled", "true"}})
    {
        // The values go in before the fetch completes, so the settings are ready with them by the
        // time the service is built. A key left out keeps whatever the settings use without a
        // server value.
        for (const auto& [key, value] : remote)
            remoteConfig.SetServerValue(key, value);
        // The settings ask for their remote values only once analytics is ready, so this comes
        // before the wait for a pending fetch.
        analytics.ready = true;
        ASSERT_TRUE(harness.StepUntil([&] { return remoteConfig.pendingFetches() > 0; }, 10));
        remoteConfig.CompleteFetch();
        ASSERT_TRUE(harness.StepUntil([&] { return settings->IsReady(); }, 10));
        service = std::make_unique<CloudSave>(*metadata, signals, cloudFiles, *manager, *settings, analytics,
                                              *processor, timers, files, crash, harness.runtime().scenes());
        service->Initialize();
        // Notes one list of ids per raised event. The ids are copied because the bundles come in a
        // container that a later fetch may refill.
        found_ = service->OnCloudSaveFound().Add(
            [this](const CloudSaveBundles& bundles)
            {
                std::vector<Engine::Guid> ids;
                for (const auto& bundle : bundles)
                    ids.push_back(bundle->Identifier());
                found.push_back(ids);
            });
    }

    // Starts the service as a world scene does and lets its first run end.
    void StartAndRun()
    {
        Start();
        service->InitService();
        // Three frames let the start, the upload and the listing finish; the service is then
        // waiting for its next run.
        harness.Step(3);
    }

    // File name to text for the whole save folder. Comparing two snapshots catches a changed, a
    // missing and an added file alike, including a temporary one left behind.
    std::map<std::string, std::string> Folder() const
    {
        std::map<std::string, std::string> texts;
        for (const auto& entry : fs::directory_iterator(folder))
            texts[entry.path().filename().string()] = ReadText(entry.path());
        return texts;
    }

    // Names in the order the events were sent, so back() is the latest.
    std::vector<std::string> EventNames() const
    {
        std::vector<std::string> names;
        for (const auto& event : analytics.events)
            names.push_back(event.name);
        return names;
    }

    // Members are destroyed in reverse order. The harness comes first because the timers are built
    // on its runtime, and the service comes after the objects it keeps references to.
    Engine::Testing::Harness harness;
    fs::path folder;
    Engine::Testing::FakeRemoteConfig remoteConfig;
    Analytics::FakeAnalyticsProvider analytics;
    Kestrix::Testing::FakeApplicationLifecycle lifecycle;
    Engine::Testing::FakeCrashReporter crash;
    SaveData::Tests::RecordingExceptionHandler handler;
    SaveData::Tests::CountingFileIO files;
    Util::ErrorEvents errors;
    Localization::Tests::FakeTextProvider texts;
    Util::NumberFormatter formatter{texts};
    Di::SignalBus signals;
    Timers::TimerManager timers{harness.runtime()};
    // Not owned: both components belong to the host object created in the constructor.
    Util::AsyncProcessor* processor = nullptr;
    Util::FirebaseServerSettings* settings = nullptr;
    std::unique_ptr<SaveData::SaveManager> manager;
    ScriptedCloudFiles cloudFiles;
    std::unique_ptr<MetadataBuilder> metadata;
    std::vector<Kestrix::Views::ShowPopupDialogCommand::Signal> popups;
    std::vector<std::vector<Engine::Guid>> found;
    std::unique_ptr<CloudSave> service;

private:
    // Declared last and so disconnected first, before the service and the signal bus they listen
    // to are destroyed.
    Engine::ScopedConnection popups_;
    Engine::ScopedConnection found_;
};

TEST_F(CloudSaveTest, ARunUploadsTheSaveFilesThatExistThenListsAndWaitsTheInterval)
{
    // Written straight to the folder, past the save manager: the upload has to take a world from
    // its file, not from the record in memory.
    WriteText(folder / "data3.json", WorldText(9));
    StartAndRun();

    ASSERT_EQ(cloudFiles.uploads.size(), 1u);
    EXPECT_EQ(cloudFiles.uploads[0].name, Own.ToString()) << "each device overwrites its own file";
    // Decoded from the uploaded bytes alone; the blank arguments add nothing, so the id, blobs and
    // metadata checked below must have travelled in the bytes.
    const CloudSaveBundle bundle(cloudFiles.uploads[0].bytes, "", {});
    EXPECT_EQ(bundle.Identifier(), Own);
    // Map order: the worlds by id, then the achievements (not there), then the settings.
    EXPECT_EQ(bundle.JsonBlobs(),
              (CloudSaveBundle::Entries{{"data.json", ReadText(folder / "data.json")},
                                        {"data3.json", ReadText(folder / "data3.json")},
                                        {"settings.json", ReadText(folder / "settings.json")}}));
    // Keys are compared as a list, which pins their order as well as their presence. Values are
    // checked just for two of them.
    std::vector<std::string> keys;
    for (const auto& [key, value] : bundle.Metadata())
        keys.push_back(key);
    EXPECT_THAT(keys, ElementsAre("xpLevel", "animalLevel", "hearts", "world", "version"));
    EXPECT_EQ(*bundle.FindMetadata("xpLevel"), "4");
    EXPECT_EQ(*bundle.FindMetadata("world"), "World1");

    const auto success = std::find_if(analytics.events.begin(), analytics.events.end(),
                                      [](const auto& event) { return event.name == "CloudSaveSuccess"; });
    ASSERT_NE(success, analytics.events.end());
    // The size is that of the encoded bundle, not the sum of the texts. Three blobs are the two
    // worlds and the settings; the absent achievements file does not count.
    EXPECT_EQ(success->parameters,
              (Analytics::AnalyticsParameters{{"sizeInBytes", std::to_string(cloudFiles.uploads[0].bytes.size())},
                                              {"numBlobs", "3"}}));
    // A default DateTime would mean that the accepted upload left no time stamp.
    EXPECT_NE(manager->Settings().LastCloudSave, Engine::DateTime());
    EXPECT_THAT(crash.breadcrumbs, Contains("CloudFiles.IsAuthenticated: True"));
    EXPECT_THAT(crash.breadcrumbs, Contains("CloudSaveSuccess"));
    EXPECT_EQ(cloudFiles.fetches, 1);
    EXPECT_TRUE(service->autoSavePending());
}

TEST_F(CloudSaveTest, WithTheRemoteSwitchOffNothingReachesTheCloud)
{
    // The player's switch is on from the constructor, so the remote switch alone has to stop each
    // call below.
    Start({{"CloudSaveEnabled", "false"}});
    Async::Task<bool> init = service->Init();
    ASSERT_TRUE(init.IsCompleted());
    EXPECT_FALSE(init.Result());
    EXPECT_THAT(harness.Messages(Engine::LogType::Log), Contains("Cloud save not enabled: skipping"));

    // Starts as false, so a true can only have come from the callback, and it must come during
    // Subscribe because no frame is stepped.
    bool answer = false;
    Async::Subscription upload = service->SaveToCloud().Subscribe([&](bool ok) { answer = ok; });
    EXPECT_TRUE(answer) << "answers true without uploading";
    EXPECT_TRUE(service->FetchSaveDataAsync().IsCompleted());
    cloudFiles.cloud = {Bundle(Other, {{"data.json", WorldText(1)}})};
    const auto before = Folder();
    // The cache is empty, and with the switch on a missing bundle throws "not found". No throw
    // here means the switch is checked before the lookup.
    EXPECT_NO_THROW(service->RestoreData(Other));
    service->AutoSaveAsync();
    harness.Step(3);
    EXPECT_THAT(cloudFiles.uploads, IsEmpty());
    EXPECT_EQ(cloudFiles.fetches, 0);
    EXPECT_THAT(cloudFiles.deleteAlls, IsEmpty());
    EXPECT_EQ(Folder(), before);
}

TEST_F(CloudSaveTest, TheEnableHandlerTurnsThePlayersSwitchBackOffWhenTheStartFails)
{
    // The remote switch makes Init answer false, which is the failed start this test needs.
    Start({{"CloudSaveEnabled", "false"}});
    int settingsWrites = 0;
    Engine::ScopedConnection written =
        manager->OnPlayerSettingsChanged().Add([&](SaveData::IPlayerSettings&) { ++settingsWrites; });
    signals.Fire(CloudSave::CloudSaveEnabledSignal{});
    harness.Step();
    EXPECT_FALSE(manager->Settings().CloudSaveEnabled);
    // The handler only asks for a save; the manager raises the settings event in its tick. Without
    // this call the counter would stay 0.
    manager->Tick();
    EXPECT_EQ(settingsWrites, 1) << "a settings save was asked for";

    // A back end already started, or the switch off: nothing happens.
    cloudFiles.inited = true;
    // The first half left the switch off. With it on again and the remote switch still off,
    // another start attempt would turn it off once more, so a switch that stays on shows that none
    // was made.
    manager->Settings().CloudSaveEnabled = true;
    signals.Fire(CloudSave::CloudSaveEnabledSignal{});
    harness.Step();
    EXPECT_TRUE(manager->Settings().CloudSaveEnabled);
}

TEST_F(CloudSaveTest, AFetchHandsOnTheBundlesOfOtherDevicesAndDropsAnObsoleteOne)
{
    // The outer list of raised has one entry per event and the inner one its ids: {{Own}} is one
    // event with one bundle, {} is no event at all.
    struct Case
    {
        const char* what;
        std::vector<Engine::Guid> cloud;
        std::vector<std::vector<Engine::Guid>> raised;
    };
    // A player id bundle is dropped only beside another one: {PlayerId, Other} raises {Other},
    // while {PlayerId} alone is still handed on. The own bundle alone raises the event too.
    const Case cases[] = {
        {"own only", {Own}, {{Own}}},
        {"the player id and another", {PlayerId, Other}, {{Other}}},
        {"the player id alone", {PlayerId}, {{PlayerId}}},
        {"none", {}, {}},
    };
    Start();
    for (const Case& c : cases)
    {
        found.clear();
        cloudFiles.cloud.clear();
        for (const Engine::Guid& id : c.cloud)
            cloudFiles.cloud.push_back(Bundle(id));
        Async::Task<void> fetch = service->FetchSaveDataAsync();
        ASSERT_TRUE(fetch.IsCompleted()) << c.what;
        EXPECT_EQ(found, c.raised) << c.what;
        // The expected size follows from the event: for {PlayerId, Other} the cloud lists two, one
        // is raised, and the cache must hold 1. With no event it must hold 0.
        EXPECT_EQ(cloudFiles.cache->size(), c.raised.empty() ? 0u : c.raised[0].size())
            << c.what << ": the dropped bundle leaves the cache too";
    }
}

TEST_F(CloudSaveTest, RestoringTheOwnIdKeepsTheLocalFilesAndDeletesTheOtherBundles)
{
    StartAndRun();
    cloudFiles.cloud = {Bundle(Own), Bundle(Other, {{"data.json", WorldText(5)}})};
    // Fills the cache that the restore reads. The scripted back end answers at once, so the task
    // is done when the call returns.
    service->FetchSaveDataAsync().Forget();
    const auto before = Folder();
    // Fired as a signal and not called directly, so this also covers the subscription made when
    // the service started.
    signals.Fire(Signals::RestoreCloudSave{Own});
    EXPECT_THAT(cloudFiles.deleteAlls, ElementsAre(Own.ToString()));
    EXPECT_EQ(Folder(), before);
    // A restart would show up only after a frame, so one is stepped before the scene is checked.
    harness.Step();
    EXPECT_EQ(harness.activeScene().buildIndex(), 2) << "no restart";
    EXPECT_THAT(EventNames(), Not(Contains("CloudRestore")));
}

TEST_F(CloudSaveTest, RestoringAnotherIdWritesItsFilesThenDeletesTheBundlesAndRestarts)
{
    const std::string otherWorld = WorldText(3);
    // A world on this device that the restored bundle does not contain.
    WriteText(folder / "data1.json", otherWorld);
    StartAndRun();
    const std::string restoredWorld = WorldText(42);
    const std::string restoredSettings = SettingsText();
    cloudFiles.cloud = {Bundle(Own), Bundle(Other, {{"data.json", restoredWorld}, {"settings.json", restoredSettings}})};
    service->FetchSaveDataAsync().Forget();

    // Writing, deleting and reporting happen inside Fire; the checks up to the next Step need no
    // frame.
    signals.Fire(Signals::RestoreCloudSave{Other});
    EXPECT_EQ(ReadText(folder / "data.json"), restoredWorld);
    EXPECT_EQ(ReadText(folder / "settings.json"), restoredSettings);
    EXPECT_EQ(ReadText(folder / "data1.json"), otherWorld) << "a file the bundle lacks stays";
    ASSERT_THAT(cloudFiles.deleteAlls, ElementsAre(Own.ToString()));
    EXPECT_EQ(cloudFiles.worldFileAtDeleteAll[0], restoredWorld) << "the bundles go only once the files are in";
    EXPECT_EQ(EventNames().back(), "CloudRestore");
    // The scene change takes effect with this frame.
    harness.Step();
    EXPECT_EQ(harness.activeScene().buildIndex(), 0);
    // The stale records never overwrite what was restored.
    manager->ForceSave();
    EXPECT_EQ(ReadText(folder / "data.json"), restoredWorld);
}

TEST_F(CloudSaveTest, ARestoreTheEmptiedCacheCannotServeFailsAndDeletesNothing)
{
    StartAndRun();
    cloudFiles.cloud = {Bundle(Own), Bundle(Other, {{"data.json", WorldText(5)}})};
    service->FetchSaveDataAsync().Forget();
    // A fetch that is refilling the cache.
    cloudFiles.cache->clear();
    const auto before = Folder();
    EXPECT_THAT([&] { service->RestoreData(Other); },
                ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("not found")));
    EXPECT_THAT(cloudFiles.deleteAlls, IsEmpty());
    EXPECT_EQ(Folder(), before);
    // Another exception type than for a missing bundle: invalid_argument is a logic error and no
    // runtime_error, so callers can tell the two apart.
    EXPECT_THROW(service->RestoreData(Engine::Guid()), std::invalid_argument) << "no choice deletes nothing";
}

TEST_F(CloudSaveTest, ABundleWithAFileOrTextThatIsNoSaveRecordIsRefusedWhole)
{
    const std::string world = WorldText(7);
    const std::string settingsText = SettingsText();
    struct Case
    {
        const char* name;
        std::string text;
    };
    // The first group has names that are not in the save map, among them paths leading out of the
    // folder, an empty name and files of other records. The second has accepted names with a wrong
    // text: another record's type, a foreign type at the top or nested inside, no object at all,
    // or no JSON. For the achievements even "{}" is refused, as it names no type.
    const Case hostile[] = {
        {"../settings.json", settingsText},
        {"/tmp/data.json", world},
        {"sub/data.json", world},
        {"..", world},
        {"", world},
        {"Kestrix.SaveData.CoreSettings0.json", "{}"},
        {"Kestrix.SaveData.NotificationState0.json", "{}"},
        {"data0.json", world},
        {"data.json.backup", world},
        {"saveexception", "x"},
        {"data.json", settingsText},
        {"data.json", R"({"$type":"System.IO.FileInfo, mscorlib"})"},
        {"data.json", R"({"$type":"Kestrix.SaveData.PlayerData, Zoravel","Slots":{"$type":"System.Object, mscorlib"}})"},
        {"data.json", "[]"},
        {"data.json", "null"},
        {"settings.json", "not json"},
        {"settings.json", world},
        {"Kestrix.SaveData.AchievementState0.json", "{}"},
        {"Kestrix.SaveData.AchievementState0.json", settingsText},
    };
    StartAndRun();
    const auto before = Folder();
    for (const Case& c : hostile)
    {
        SCOPED_TRACE(std::string(c.name) + " " + c.text.substr(0, 40));
        // A good file first, which must not be written either.
        cloudFiles.cloud = {Bundle(Own), Bundle(Other, {{"data1.json", WorldText(1)}, {c.name, c.text}})};
        service->FetchSaveDataAsync().Forget();
        // The exception passes through Fire to whoever sent the signal. The folder must then equal
        // the snapshot, so data1.json from the same bundle must not appear either.
        EXPECT_THROW(signals.Fire(Signals::RestoreCloudSave{Other}), std::runtime_error);
        EXPECT_EQ(Folder(), before);
        EXPECT_THAT(cloudFiles.deleteAlls, IsEmpty());
    }
    harness.Step();
    EXPECT_EQ(harness.activeScene().buildIndex(), 2);
    EXPECT_THAT(EventNames(), Not(Contains("CloudRestore")));

    // Each record's own text is taken.
    cloudFiles.cloud = {Bundle(Own), Bundle(Other, {{"data4.json", world},
                                                    {"Kestrix.SaveData.AchievementState0.json",
                                                     R"({"$type":"Kestrix.SaveData.AchievementState, Zoravel"})"},
                                                    {"settings.json", settingsText}})};
    // The service is still usable after the refusals: this restore goes through and creates
    // data4.json, which was not in the folder.
    service->FetchSaveDataAsync().Forget();
    signals.Fire(Signals::RestoreCloudSave{Other});
    EXPECT_EQ(ReadText(folder / "data4.json"), world);
}

TEST_F(CloudSaveTest, AFailingStagedWriteChangesNoFileKeepsTheBundlesAndSavingOn)
{
    StartAndRun();
    cloudFiles.cloud = {Bundle(Own),
                        Bundle(Other, {{"data.json", WorldText(5)}, {"settings.json", SettingsText()}})};
    service->FetchSaveDataAsync().Forget();
    const auto before = Folder();
    // New texts are staged in ".tmp" files before they replace anything. data.json comes first and
    // its staging works, then settings.json fails, so this checks that a half-staged restore is
    // undone, with no ".tmp" file left in the folder.
    files.failing = {"settings.json.tmp"};
    EXPECT_THROW(signals.Fire(Signals::RestoreCloudSave{Other}), std::runtime_error);
    EXPECT_EQ(Folder(), before);
    EXPECT_THAT(cloudFiles.deleteAlls, IsEmpty());
    // Both bundles stay cached, so the player can choose again without another fetch.
    EXPECT_EQ(cloudFiles.cache->size(), 2u);
    // The save manager writes through the same file object, so the failure is lifted before its
    // save is tested.
    files.failing.clear();
    // A changed record makes the save visible. After a restore that succeeded, the same ForceSave
    // would leave the file as it is.
    manager->PlayerData().MergeCount = 99;
    manager->ForceSave();
    EXPECT_EQ(ReadText(folder / "data.json"), Json::Write(static_cast<SaveData::PlayerData&>(manager->PlayerData())))
        << "saving goes on";
}

TEST_F(CloudSaveTest, AnEmptySaveFileFailsTheUploadAndStopsTheLoop)
{
    // The world and settings files beside it are good, yet one empty file has to stop the whole
    // upload, or a broken save would overwrite the copy in the cloud.
    WriteText(folder / "data2.json", "");
    StartAndRun();
    EXPECT_THAT(cloudFiles.uploads, IsEmpty());
    EXPECT_EQ(cloudFiles.fetches, 0);
    // The exception leaves the run before the listing and the wait, so no timer is set for another
    // run.
    EXPECT_FALSE(service->autoSavePending());
    // Nobody awaits the run, so its exception ends up in the harness's list; it is rethrown below
    // to read the message.
    ASSERT_EQ(harness.unhandledExceptions().size(), 1u);
    try
    {
        std::rethrow_exception(harness.unhandledExceptions()[0]);
    }
    catch (const std::exception& e)
    {
        EXPECT_EQ(std::string(e.what()),
                  "Error with cloud save: json file was zero-length: " + (folder / "data2.json").string());
    }
}

TEST_F(CloudSaveTest, TheNextRunComesTheRemoteIntervalOfGameTimeAfterTheFetch)
{
    Start({{"CloudSaveEnabled", "true"}, {"CloudSaveIntervalSecs", "300"}});
    service->InitService();
    harness.Step(3);
    ASSERT_EQ(cloudFiles.uploads.size(), 1u);
    // The wait starts after the fetch of the first run: at 299 seconds it is still short of 300,
    // and 1.5 more make 300.5, which starts the second run.
    harness.StepSeconds(299.0);
    EXPECT_EQ(cloudFiles.uploads.size(), 1u);
    harness.StepSeconds(1.5);
    EXPECT_EQ(cloudFiles.uploads.size(), 2u);
    EXPECT_EQ(cloudFiles.fetches, 2);
}

TEST_F(CloudSaveTest, AnIntervalOfNothingWaitsTheBuiltInPauseInstead)
{
    Start({{"CloudSaveEnabled", "true"}, {"CloudSaveIntervalSecs", "0"}});
    service->InitService();
    harness.Step(3);
    // With the built-in 60 seconds, 30 are too few and 30 + 31 = 61 are enough. An interval of 0
    // taken as it is would have uploaded again long before.
    harness.StepSeconds(30.0);
    EXPECT_EQ(cloudFiles.uploads.size(), 1u);
    EXPECT_EQ(harness.Messages(Engine::LogType::Warning).size(), 1u);
    harness.StepSeconds(31.0);
    EXPECT_EQ(cloudFiles.uploads.size(), 2u);
}

TEST_F(CloudSaveTest, ARefusedUploadIsReportedAndCode27AlsoShowsTheCloudAccountPopup)
{
    Start();
    service->InitService();
    for (const std::int32_t code : {5, 27})
    {
        popups.clear();
        analytics.events.clear();
        cloudFiles.response = {false, "Not enough space", code};
        // Starts a run at once, so the test need not wait out the interval between the two codes.
        service->AutoSaveAsync();
        harness.Step(3);
        const auto failure = std::find_if(analytics.events.begin(), analytics.events.end(),
                                          [](const auto& event) { return event.name == "CloudSaveFailure"; });
        ASSERT_NE(failure, analytics.events.end()) << code;
        // Stops the test here if parameters are missing, since the next lines index the third and
        // fourth. The value of LastSave is left unchecked; only its name is compared.
        ASSERT_EQ(failure->parameters.size(), 4u);
        EXPECT_EQ(failure->parameters[2].first, "LastSave");
        EXPECT_EQ(failure->parameters[3], (std::pair<std::string, std::string>{"Message", "Not enough space"}));
        // Code 5 gives an event and no popup, code 27 gives both.
        EXPECT_EQ(popups.size(), code == 27 ? 1u : 0u) << code;
        if (code == 27)
        {
            EXPECT_EQ(popups[0].MessageToken, "CLOUD_SAVE_ICLOUD_ERROR");
            EXPECT_EQ(popups[0].Options, Kestrix::Views::PopupOptions::ShowCloseButton);
        }
        EXPECT_TRUE(service->autoSavePending()) << "a refused upload does not end the loop";
    }
    EXPECT_THAT(crash.breadcrumbs, Contains("CloudSaveFailure"));
}

} // namespace
} // namespace Kestrix::CloudSave::Tests
