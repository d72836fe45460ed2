/*
 * Checks the folder search on temporary directory trees, and the executable lookup on the running
 * test program itself.
 */
#include "app/AssetsFolder.h"

#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Zoravel::App
{
namespace
{

TEST(AssetsFolder, BesideTheExecutableElseInTheInstalledDataFolder)
{
    const Engine::Testing::TempFolder root;
    const std::filesystem::path program = root.path() / "bin" / "tarnwick";
    std::filesystem::create_directories(program.parent_path());
    // The program file is never created: the search uses only its parent path.
    EXPECT_EQ(FindAssetsFolder(program), std::nullopt);

    // Normalised because the search returns its result that way, and path equality compares the
    // text, not the folder reached.
    const std::filesystem::path installed = (program.parent_path() / KX_INSTALLED_ASSETS).lexically_normal();
    std::filesystem::create_directories(installed / "Resources");
    EXPECT_EQ(FindAssetsFolder(program), installed);

    std::filesystem::create_directories(program.parent_path() / "assets" / "Resources");
    EXPECT_EQ(FindAssetsFolder(program), program.parent_path() / "assets") << "the one beside it first";
}

TEST(AssetsFolder, AFolderWithoutTheResourcesIsNoAssetsFolder)
{
    const Engine::Testing::TempFolder root;
    std::filesystem::create_directories(root.path() / "assets" / "StreamingAssets");
    EXPECT_EQ(FindAssetsFolder(root.path() / "tarnwick"), std::nullopt);
}

TEST(AssetsFolder, TheRunningProgramIsFound)
{
    const std::filesystem::path self = ExecutablePath(nullptr);
    EXPECT_TRUE(self.is_absolute());
    // Tied to the test binary's file name, so renaming that target means changing this too.
    EXPECT_EQ(self.filename(), "app_tests");
}

} // namespace
} // namespace Zoravel::App
