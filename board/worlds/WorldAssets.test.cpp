/*
 * Checks which bundles a world asks for and what stays held after loads and unloads, using a real
 * bundle loader over the assets directory. The loader's held count and IsHeld show what
 * WorldAssets has requested and released.
 */
#include "board/worlds/WorldAssets.h"

#include "board/worlds/AssetBundleLoader.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/Device.h"
#include "platform/engine/Runtime.h"
#include "platform/runtime/Enum.h"
#include "platform/testing/Harness.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Zoravel::Game
{
namespace
{

class WorldAssetsTest : public ::testing::Test
{
protected:
    // Each of these three members is built from the one before it, so their order must stay.
    Engine::Testing::Harness harness{{.assetsRoot = KX_ASSETS_DIR}};
    AssetBundleLoader loader{harness.runtime()};
    WorldAssets assets{loader};
};

TEST_F(WorldAssetsTest, EachWorldLoadsItsTwoShippedBundlesInTheScreensQuality)
{
    // The heights 1024 and 1025 sit on both sides of the quality step: the first expects "sd", the
    // second "hd".
    const struct
    {
        WorldId world;
        int screenHeight;
        const char* main;
        const char* textures;
    } cases[] = {
        {WorldId::World1, 1024, "daytarnwick-main", "daytarnwick-textures.sd"},
        {WorldId::World2, 1920, "night-main", "night-textures.hd"},
        {WorldId::World3, 800, "sea-main", "sea-textures.sd"},
        {WorldId::World4, 1025, "dino-main", "dino-textures.hd"},
        {WorldId::World5HousePets, 1920, "house-pets-main", "house-pets-textures.hd"},
        {WorldId::EventStPats, 1920, "event-main", "event-textures.hd"},
        {WorldId::EventHoliday2021, 1000, "event-main", "event-textures.sd"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Engine::EnumToString(c.world));
        // Set before the load, because the texture suffix is chosen while loading.
        harness.runtime().device().SetScreenSize(1080, c.screenHeight);
        assets.Load(c.world);
        ASSERT_NE(assets.Main(), nullptr);
        ASSERT_NE(assets.Textures(), nullptr);
        EXPECT_EQ(assets.Main()->name(), c.main);
        EXPECT_EQ(assets.Textures()->name(), c.textures);
        assets.Unload();
    }
}

TEST_F(WorldAssetsTest, WorldsWithoutABoardHaveNoBundles)
{
    // The name lookup throws before anything is requested, so the held count stays at zero.
    for (WorldId world : {WorldId::Christmas, WorldId::EventValentine, WorldId::ComingSoon, WorldId::None})
        EXPECT_THROW(assets.Load(world), std::out_of_range) << Engine::EnumToString(world);
    EXPECT_EQ(loader.heldBundleCount(), 0u);
}

TEST_F(WorldAssetsTest, UnloadLetsGoOfBothBundlesOnce)
{
    assets.Load(WorldId::World2);
    loader.LoadBundle("main"); // a bundle of someone else stays
    // Two bundles of World2 plus "main" make three; the unload takes two away and leaves one.
    EXPECT_EQ(loader.heldBundleCount(), 3u);
    assets.Unload();
    EXPECT_EQ(assets.Main(), nullptr);
    EXPECT_EQ(assets.Textures(), nullptr);
    EXPECT_EQ(loader.heldBundleCount(), 1u);

    // A bundle of the same name loaded again by someone else is not touched by a second unload.
    auto reloaded = loader.LoadBundle("night-main");
    // The handles are already empty here, so Dispose passes no name to the loader.
    assets.Dispose();
    EXPECT_TRUE(loader.IsHeld("night-main"));
    EXPECT_TRUE(reloaded->isLoaded());
}

TEST_F(WorldAssetsTest, LoadingAnotherWorldLeavesTheEarlierBundlesHeld)
{
    assets.Load(WorldId::World1);
    // The second load replaces the remembered handles without releasing World1's bundles in the
    // loader.
    assets.Load(WorldId::World2);
    EXPECT_TRUE(loader.IsHeld("daytarnwick-main"));
    EXPECT_EQ(assets.Main()->name(), "night-main");
}

} // namespace
} // namespace Zoravel::Game
