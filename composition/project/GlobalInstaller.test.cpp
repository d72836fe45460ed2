/*
 * Checks both sides of one precondition: without the preloaded game data GlobalInstaller throws,
 * and after a preload the same installer succeeds. One harness, platform installer and global
 * installer serve both attempts, each with a fresh container, because the failed one is left
 * partly filled.
 */
#include "composition/project/GlobalInstaller.h"

#include "board/worlds/AssetBundleLoader.h"
#include "composition/project/LocalPlatformInstaller.h"
#include "core/data/GameData.h"
#include "core/save/SavePath.h"
#include "platform/di/Container.h"
#include "platform/engine/Runtime.h"
#include "platform/testing/Harness.h"
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Zoravel::Installer
{
namespace
{

// The project container cannot be built before the loading scene preloaded the game data.
TEST(GlobalInstaller, NeedsTheGameDataThatTheLoadingScenePreloads)
{
    // The loader and the save path are process-wide, so anything an earlier test left there could
    // make the first attempt succeed.
    Game::AssetBundleLoader::ResetInstance();
    Kestrix::SaveData::SavePath::Reset();
    {
        Engine::Testing::Harness harness{{.assetsRoot = KX_ASSETS_DIR}};
        Data::RegisterGameDataLoader(harness.runtime().loaders());
        Engine::EventSystem events{harness.runtime()};
        LocalPlatformInstaller platform(harness.runtime(), events, {});
        GlobalInstaller global(harness.runtime());

        Di::Container early;
        early.AttachScene(harness.runtime(), nullptr);
        platform.InstallBindings(early);
        try
        {
            global.InstallBindings(early);
            FAIL() << "a container without the game data";
        }
        catch (const std::runtime_error& e)
        {
            // The text matters as well as the type: InstallBindings also throws a runtime_error
            // when the asset is known but unreadable.
            EXPECT_EQ(std::string(e.what()), "No asset found with key Assets/Data/Game/GameData.asset. Use "
                                             "PreloadAssetAsync to preload it.");
        }

        Game::AssetBundleLoader& loader = Game::AssetBundleLoader::Instance();
        loader.LoadBundle("main");
        loader.PreloadAssetAsync<Data::GameData>("Assets/Data/Game/GameData.asset", "main");
        // Preloading is asynchronous; this step lets it finish before the installer asks for the
        // asset.
        harness.Step();
        Di::Container project;
        project.AttachScene(harness.runtime(), nullptr);
        platform.InstallBindings(project);
        global.InstallBindings(project);
        EXPECT_EQ(&project.Resolve<Data::GameData>(),
                  loader.GetAsset<Data::GameData>("Assets/Data/Game/GameData.asset").get())
            << "the very asset the loader holds";
    }
    // Reset only after the inner block has destroyed the containers, which refer to the loader's
    // assets.
    Game::AssetBundleLoader::ResetInstance();
    Kestrix::SaveData::SavePath::Reset();
}

} // namespace
} // namespace Zoravel::Installer
