/*
 * Runs the game headless as two devices in turn, with separate data folders and one shared account
 * folder, and checks both what the picker shows and what ends up on disk. The fixture owns a
 * single GameHost, which Run replaces, so scenes, saves and views obtained earlier belong to the
 * previous run. Time advances just when the test steps frames, through StepUntil, Tap or a direct
 * Step. A run must reach the world before its saves, own id or picker are asked for.
 */
#include "app/GameHost.h"

#include "core/analytics/IAnalyticsProvider.h"
#include "core/cloudsave/CloudSaveBundle.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/save/PlayerData.h"
#include "platform/di/Container.h"
#include "platform/di/ProjectContext.h"
#include "platform/di/SceneContext.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/json/Serializer.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/cloudsave/CloudSave.h"
#include "services/cloudsave/views/SaveItemView.h"
#include "services/cloudsave/views/SavePickerView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zoravel::App
{
namespace
{

namespace fs = std::filesystem;
using Kestrix::CloudSave::CloudSaveBundle;
using Kestrix::CloudSave::Views::SaveItemView;
using Kestrix::CloudSave::Views::SavePickerView;

// Binary mode keeps the bytes as they are on disk, so two files can be compared exactly. A file
// that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A snapshot of one folder level, keyed by bare file name. Subfolders are skipped, and a missing
// folder throws.
std::map<std::string, std::string> Files(const fs::path& folder)
{
    std::map<std::string, std::string> texts;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            texts[entry.path().filename().string()] = ReadText(entry.path());
    return texts;
}

// Two devices of one player: two data folders, each a headless run of the whole game, sharing one
// saved-games account, with cloud save switched on remotely and its runs five seconds apart.
class CloudSavePlayTest : public ::testing::Test
{
protected:
    CloudSavePlayTest()
    {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a run is given its path.
        std::ofstream(remote.path() / "remote.json") << R"({"CloudSaveEnabled": true, "CloudSaveIntervalSecs": 5})";
    }

    // Starts the game as one of the devices. Data folder and device name tell the devices apart,
    // while the remote values and the account are the same for both.
    void Run(const fs::path& data, const std::string& deviceName)
    {
        // The old game is destroyed before the new one is built, so two never work on the account
        // at once.
        game.reset();
        LaunchOptions options;
        options.dataDir = data;
        options.agreePrivacy = true;
        options.remoteConfigFile = remote.path() / "remote.json";
        options.savedGamesDir = account;
        game = std::make_unique<GameHost>(options, KX_ASSETS_DIR);
        game->runtime().device().SetDeviceName(deviceName);
    }

    // Tests the condition before each frame and once more after the last, so one that already
    // holds costs no frame. The default 1200 frames are 20 simulated seconds, enough for several
    // of the five-second cloud runs. With a condition that is always false it is a plain wait: 30
    // frames are half a second.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 1200)
    {
        for (int frame = 0; frame < maxFrames; ++frame)
        {
            if (condition())
                return true;
            game->runtime().Step(1.0 / 60.0);
        }
        return condition();
    }

    // Null while the active scene has no SceneContext or that context has no container, as can
    // happen between scenes. Saves dereferences the result unchecked, so wait for InWorld first.
    Di::Container* Scene() const
    {
        auto* context = game->runtime().scenes().activeScene().FindComponent<Di::SceneContext>(true);
        return context != nullptr ? context->container() : nullptr;
    }
    bool InWorld() const { return game->runtime().scenes().activeScene().name() == "Main" && Scene() != nullptr; }
    Kestrix::SaveData::ISaveManager& Saves() const { return Scene()->Resolve<Kestrix::SaveData::ISaveManager>(); }
    // Resolved from the project's container, not the scene's. The id names this device's bundle
    // file in the account.
    std::string OwnId() const
    {
        return game->projectContext().container()->Resolve<Kestrix::Analytics::IAnalyticsProvider>().InstanceId().ToString();
    }
    fs::path BundleFile(const std::string& id) const { return account / (id + ".savedgame"); }

    // The player is past the first-run tutorial and switches cloud save on in the settings screen.
    void SwitchCloudSaveOn()
    {
        // Both records are changed and force-saved before the signal fires, so its listeners find
        // the setting on, and level or coins set by the test beforehand go into the same save.
        Saves().PlayerData().TutorialProgress = 6;
        Saves().Settings().CloudSaveEnabled = true;
        Saves().ForceSave();
        Scene()->signals()->Fire(Kestrix::CloudSave::CloudSave::CloudSaveEnabledSignal{});
    }

    // A picker that is active but has no rows yet counts as not open, so a caller can use its
    // items at once.
    SavePickerView* OpenPicker() const
    {
        auto& picker = Scene()->Resolve<SavePickerView>();
        return picker.gameObject().activeInHierarchy() && !picker.items().empty() ? &picker : nullptr;
    }

    // A finger on the object's middle, through the pointer layer.
    void Tap(const Engine::GameObject& object)
    {
        // A failed assertion here leaves just this helper; the test body carries on after the
        // call.
        const auto point = game->events().ScreenPointOf(object);
        ASSERT_TRUE(point) << object.name() << " is not on the screen";
        game->events().PointerDown(0, *point);
        // Press and release each get a frame of their own. Checks right after a tap therefore see
        // the state two frames later.
        game->runtime().Step(1.0 / 60.0);
        game->events().PointerUp(0, *point);
        game->runtime().Step(1.0 / 60.0);
    }

    // Matches the label as shown, so the running device is found as "This device" and not under
    // the name given to Run.
    SaveItemView* RowOf(SavePickerView& picker, const std::string& device) const
    {
        for (const auto& row : picker.items())
            if (row && row->deviceLabel->text() == device)
                return &*row;
        return nullptr;
    }

    // The order of these members matters: account is built from remote's path, and game, being
    // last, is destroyed before the folders it works in.
    Engine::Testing::TempFolder remote;
    fs::path account = remote.path() / "account";
    Engine::Testing::TempFolder phone;
    Engine::Testing::TempFolder tablet;
    std::unique_ptr<GameHost> game;
};

TEST_F(CloudSavePlayTest, ASecondDeviceContinuesFromTheFirstDevicesSaveAndRefusesAHostileOne)
{
    // The phone plays a while and backs its save up.
    Run(phone.path(), "Phone A");
    ASSERT_TRUE(StepUntil([&] { return InWorld(); }));
    Saves().PlayerData().ExperienceLevel = 7;
    Saves().PlayerData().CoinBalance = 1234.0f;
    SwitchCloudSaveOn();
    const std::string phoneId = OwnId();
    ASSERT_TRUE(StepUntil([&] { return fs::exists(BundleFile(phoneId)); }));
    std::ifstream uploaded(BundleFile(phoneId), std::ios::binary);
    const CloudSaveBundle phoneBundle(
        CloudSaveBundle::Bytes(std::istreambuf_iterator<char>(uploaded), std::istreambuf_iterator<char>()), "", {});
    ASSERT_EQ(*phoneBundle.FindMetadata("xpLevel"), "7");
    // Kept by file name, to be compared with the tablet's files after the restore.
    std::map<std::string, std::string> phoneFiles(phoneBundle.JsonBlobs().begin(), phoneBundle.JsonBlobs().end());
    ASSERT_EQ(phoneFiles.count("data.json"), 1u);
    ASSERT_EQ(phoneFiles.count("settings.json"), 1u);

    // The tablet, past the tutorial, finds the phone's save and the player chooses it.
    Run(tablet.path(), "Tablet B");
    ASSERT_TRUE(StepUntil([&] { return InWorld(); }));
    SwitchCloudSaveOn();
    const std::string tabletId = OwnId();
    ASSERT_TRUE(StepUntil([&] { return OpenPicker() != nullptr; }));
    // The player looks at it first.
    StepUntil([] { return false; }, 30);
    SavePickerView& picker = *OpenPicker();
    // One row for the phone's bundle and one for the tablet itself.
    ASSERT_EQ(picker.items().size(), 2u);
    // Its texts come from the text tables.
    EXPECT_EQ(picker.gameObject().transform().Find("Panel")->Find("Title")->gameObject().GetComponent<Engine::UI::Text>()->text(),
              "Choose a saved game");
    EXPECT_EQ(picker.continueButton->GetComponentInChildren<Engine::UI::Text>()->text(), "Continue");
    SaveItemView* phoneRow = RowOf(picker, "Phone A");
    ASSERT_NE(phoneRow, nullptr);
    ASSERT_NE(RowOf(picker, "This device"), nullptr);
    EXPECT_EQ(phoneRow->xpLevelLabel->text(), "Level 7");
    EXPECT_FALSE(picker.continueButton->interactable());
    Tap(phoneRow->gameObject());
    ASSERT_TRUE(picker.continueButton->interactable());
    const fs::path tabletSaves = tablet.path() / "files";
    // The files are compared straight after this tap, so the restore has to be written within its
    // two frames.
    Tap(picker.continueButton->gameObject());

    // Every file of the phone's bundle is in place before its bundle leaves the account.
    EXPECT_EQ(ReadText(tabletSaves / "data.json"), phoneFiles["data.json"]);
    EXPECT_EQ(ReadText(tabletSaves / "settings.json"), phoneFiles["settings.json"]);
    EXPECT_TRUE(fs::exists(BundleFile(phoneId)));
    ASSERT_TRUE(StepUntil([&] { return !fs::exists(BundleFile(phoneId)); }, 120));
    EXPECT_TRUE(fs::exists(BundleFile(tabletId)));

    // The tablet restarts from the loading scene on the phone's world.
    ASSERT_TRUE(StepUntil([&] { return game->runtime().scenes().activeScene().buildIndex() == 0; }, 5));
    ASSERT_TRUE(StepUntil([&] { return InWorld(); }));
    EXPECT_EQ(Saves().PlayerData().ExperienceLevel, 7);
    EXPECT_FLOAT_EQ(Saves().PlayerData().CoinBalance, 1234.0f);

    // A bundle planted in the account is listed, and restoring it changes nothing.
    Kestrix::SaveData::PlayerData world;
    // Level 99 differs from the restored 7, so any trace of this record would show.
    world.ExperienceLevel = 99;
    const Engine::Guid hostileId = Engine::Guid::NewGuid();
    // The data.json is well formed and only the second name climbs out of the save folder, so an
    // unchanged level shows that the bundle is refused as a whole. From tablet/files,
    // "../escape.json" would land in tablet/escape.json, which is looked for below.
    const CloudSaveBundle hostile(hostileId, {{"xpLevel", "99"}, {"version", "0.1.0"}},
                                  {{"data.json", Json::Write(world)}, {"../escape.json", "planted"}});
    const CloudSaveBundle::Bytes bytes = hostile.GetBytes();
    std::ofstream(BundleFile(hostileId.ToString()), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(StepUntil([&] { return OpenPicker() != nullptr; }, 1200));
    StepUntil([] { return false; }, 30);
    SavePickerView& again = *OpenPicker();
    SaveItemView* planted = nullptr;
    // The metadata above names no device, so the row is found by its identifier.
    for (const auto& row : again.items())
        if (row && row->data().Identifier() == hostileId)
            planted = &*row;
    ASSERT_NE(planted, nullptr);
    const auto before = Files(tabletSaves);
    ASSERT_EQ(before.count("escape.json"), 0u);
    Tap(planted->gameObject());
    Tap(again.continueButton->gameObject());
    EXPECT_FALSE(again.gameObject().activeInHierarchy()) << "the picker logs the refusal and closes";
    game->runtime().Step(1.0 / 60.0);
    EXPECT_TRUE(InWorld()) << "no restart";
    // Throttled saves of the running world may come, but nothing of the planted bundle.
    const auto read = Json::Read<Kestrix::SaveData::PlayerData>(ReadText(tabletSaves / "data.json"));
    ASSERT_TRUE(read.value);
    EXPECT_EQ(read.value->ExperienceLevel, 7);
    // Only the number of files is compared, since the running game may have rewritten their
    // contents.
    EXPECT_EQ(Files(tabletSaves).size(), before.size());
    EXPECT_FALSE(fs::exists(tablet.path() / "escape.json"));
    // The refused bundle stays in the account, unlike the phone's, which was removed after its
    // restore.
    EXPECT_TRUE(fs::exists(BundleFile(hostileId.ToString())));
    EXPECT_TRUE(fs::exists(BundleFile(tabletId)));
    EXPECT_EQ(Saves().PlayerData().ExperienceLevel, 7);
}

} // namespace
} // namespace Zoravel::App
