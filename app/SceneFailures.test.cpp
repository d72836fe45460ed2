#include "app/GameHost.h"

#include "core/save/session/IPlayerSessionData.h"
#include "platform/di/Container.h"
#include "platform/di/ProjectContext.h"
#include "platform/engine/Application.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/runtime/Guid.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Zoravel::App
{
namespace
{

namespace fs = std::filesystem;

// Whole headless runs on a fresh data folder (and, where a test breaks a shipped file, a copy of
// the assets), stepped frame by frame, that meet a scene which cannot go on.
class SceneFailureTest : public ::testing::Test
{
protected:
    void Start(const fs::path& assets = KX_ASSETS_DIR)
    {
        LaunchOptions options;
        options.dataDir = data.path();
        options.agreePrivacy = true;
        options.remoteConfigFile = remoteConfig;
        game = std::make_unique<GameHost>(options, assets);
    }

    // The names of the scenes that became active, in order, over the frames.
    std::vector<std::string> Run(int frames)
    {
        Engine::Runtime& runtime = game->runtime();
        std::vector<std::string> scenes;
        for (int frame = 0; frame < frames && !runtime.application().isQuitRequested(); ++frame)
        {
            runtime.Step(1.0 / 60.0);
            const std::string& name = runtime.scenes().activeScene().name();
            if (scenes.empty() || scenes.back() != name)
                scenes.push_back(name);
        }
        return scenes;
    }

    void WriteRemoteConfig(const std::string& json)
    {
        remoteConfig = data.path() / "remote.json";
        std::ofstream(remoteConfig) << json;
    }

    Engine::Testing::TempFolder data;
    Engine::Testing::TempFolder assets;
    fs::path remoteConfig;
    std::unique_ptr<GameHost> game;
};

TEST_F(SceneFailureTest, AWorldListWithoutTheCurrentWorldSendsThePlayerBackWithoutResumingIntoTheOldScene)
{
    // The world scene's loader starts the return to the world chooser on the run-wide routine host;
    // the load destroys the loader with its scene, so the rest of the routine must never run.
    WriteRemoteConfig(R"({"AvailableWorlds":"World2"})");
    Start();
    const std::vector<std::string> scenes = Run(900);
    ASSERT_GE(scenes.size(), 3u);
    EXPECT_EQ(scenes[1], "WorldChooser");
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "Main"), scenes.end());
    EXPECT_EQ(std::find(scenes.begin(), scenes.end(), "Error"), scenes.end());
    EXPECT_EQ(game->runtime().application().exitCode(), 0);
}

TEST_F(SceneFailureTest, AWorldSceneWhoseServiceThrowsWhileBuiltEndsInTheErrorScene)
{
    // The day world's board comes from its bundle: unreadable, the board's factory throws while
    // the world scene's container is built.
    fs::copy(KX_ASSETS_DIR, assets.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ofstream(assets.path() / "StreamingAssets/AssetBundles/daytarnwick-main/World1Grid.json",
                  std::ios::trunc)
        << "{ not a board";
    Start(assets.path());
    const std::vector<std::string> scenes = Run(900);
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back(), "Error");
    EXPECT_EQ(game->runtime().application().exitCode(), 0);
    EXPECT_FALSE(game->runtime().application().isQuitRequested());
    // The failure reached the crash log, and the error screen has its incident.
    std::ifstream crashLog(data.path() / "services" / "crash.log");
    const std::string crashes((std::istreambuf_iterator<char>(crashLog)), std::istreambuf_iterator<char>());
    EXPECT_NE(crashes.find("FatalErrorScreen"), std::string::npos) << crashes;
    auto& session = game->projectContext().container()->Resolve<SessionData::IPlayerSessionData>();
    EXPECT_NE(session.LastIncidentId(), Engine::Guid());
}

} // namespace
} // namespace Zoravel::App
