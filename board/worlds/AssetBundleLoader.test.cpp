/*
 * Runs the bundle loader against the shipped bundles on a headless engine and checks what it
 * holds, hands out and forgets. An asynchronous load stays pending until harness.Step() runs the
 * engine, so a test can look at a request before the step and again after it. The fixture gives
 * each test a fresh engine and loader, so nothing held in one test reaches the next. The last test
 * goes through the static instance instead, and therefore clears it before and after use.
 */
#include "board/worlds/AssetBundleLoader.h"

#include "core/data/GameData.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/Device.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/TextAsset.h"
#include "platform/testing/Harness.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Zoravel::Game
{
namespace
{

constexpr const char* GameDataPath = "Assets/Data/Game/GameData.asset";

// A headless engine on the shipped bundles, with the game data's reader registered.
class AssetBundleLoaderTest : public ::testing::Test
{
protected:
    AssetBundleLoaderTest() { Data::RegisterGameDataLoader(harness.runtime().loaders()); }

    // Declared before the loader, which keeps a reference to this harness's runtime: members are
    // built in this order and destroyed in reverse.
    Engine::Testing::Harness harness{{.assetsRoot = KX_ASSETS_DIR}};
    AssetBundleLoader loader{harness.runtime()};
};

TEST_F(AssetBundleLoaderTest, TheQualitySuffixFollowsTheScreenHeight)
{
    // 1024 and 1025 sit on either side of the limit, so a change from "at most" to "below" would
    // fail here.
    const struct
    {
        int height;
        const char* suffix;
    } cases[] = {{480, "sd"}, {1024, "sd"}, {1025, "hd"}, {1920, "hd"}};
    for (const auto& c : cases)
    {
        // One loader serves all the cases because the height is read at each call, not kept from
        // construction.
        harness.runtime().device().SetScreenSize(600, c.height);
        EXPECT_EQ(loader.QualityLevel(), c.suffix) << c.height;
    }
}

TEST_F(AssetBundleLoaderTest, LoadsOfOneNameShareOneBundleAndOneEntry)
{
    auto sync = loader.LoadBundle("main");
    ASSERT_NE(sync, nullptr);
    auto async = loader.LoadBundleAsync("main");
    EXPECT_TRUE(async->isDone()) << "a held bundle completes at once";
    EXPECT_EQ(async->progress(), 1.0f);
    EXPECT_EQ(async->assetBundle(), sync);
    EXPECT_EQ(loader.LoadBundle("main"), sync);
    EXPECT_EQ(loader.heldBundleCount(), 1u);
}

TEST_F(AssetBundleLoaderTest, AnAsynchronousLoadIsHeldOnceTheEngineCompletesIt)
{
    // Neither request finds the name held, so both wait for the engine. The one that finishes
    // later must hand out the bundle already held, not a second copy.
    auto first = loader.LoadBundleAsync("splash-main");
    auto second = loader.LoadBundleAsync("splash-main");
    EXPECT_FALSE(first->isDone());
    EXPECT_FALSE(loader.IsHeld("splash-main"));
    harness.Step();
    ASSERT_TRUE(first->isDone());
    ASSERT_TRUE(second->isDone());
    ASSERT_NE(first->assetBundle(), nullptr);
    EXPECT_EQ(second->assetBundle(), first->assetBundle());
    EXPECT_EQ(loader.LoadBundle("splash-main"), first->assetBundle());
    EXPECT_EQ(loader.heldBundleCount(), 1u);
}

TEST_F(AssetBundleLoaderTest, AMissingBundleIsNotHeldSoALaterLoadTriesAgain)
{
    // A failed load must leave no null entry behind, or later loads of the name would count as
    // held and never try again.
    EXPECT_EQ(loader.LoadBundle("no-such-bundle"), nullptr);
    auto request = loader.LoadBundleAsync("no-such-bundle");
    harness.Step();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->assetBundle(), nullptr);
    EXPECT_EQ(loader.heldBundleCount(), 0u);
}

TEST_F(AssetBundleLoaderTest, AnAssetIsOnlyGivenOutOncePreloaded)
{
    loader.LoadBundle("main");
    // Caught by hand because EXPECT_THROW checks the type alone, and here the message with the
    // path in it matters too.
    try
    {
        loader.GetAsset<Data::GameData>(GameDataPath);
        FAIL() << "an asset that was never preloaded must not be given out";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_EQ(std::string(e.what()), "No asset found with key Assets/Data/Game/GameData.asset. Use "
                                         "PreloadAssetAsync to preload it.");
    }

    auto request = loader.PreloadAssetAsync<Data::GameData>(GameDataPath, "main");
    EXPECT_FALSE(request->isDone());
    // A preload under way does not count: the path is held when the engine's load completes, so
    // asking earlier still throws.
    EXPECT_THROW(loader.GetAsset<Data::GameData>(GameDataPath), std::runtime_error);
    harness.Step();
    ASSERT_TRUE(request->isDone());
    auto gameData = loader.GetAsset<Data::GameData>(GameDataPath);
    ASSERT_NE(gameData, nullptr);
    EXPECT_EQ(request->asset<Data::GameData>(), gameData);
    EXPECT_EQ(gameData->GetEnvironmentConfig().EnvironmentName, "prod");

    auto again = loader.PreloadAssetAsync<Data::GameData>(GameDataPath, "main");
    EXPECT_TRUE(again->isDone()) << "a held asset completes at once";
    EXPECT_EQ(again->asset<Data::GameData>(), gameData);
    // The asset is held with the type it was loaded as, and a cast to another type is refused with
    // an exception, not a null.
    EXPECT_THROW(loader.GetAsset<Engine::TextAsset>(GameDataPath), std::runtime_error) << "another type";
}

TEST_F(AssetBundleLoaderTest, PreloadFailuresAreKeptApart)
{
    // The bundle is looked up before the path, so this throws without starting a load.
    EXPECT_THROW(loader.PreloadAssetAsync<Data::GameData>(GameDataPath, "main"), std::out_of_range)
        << "the bundle must be held first";
    EXPECT_THROW(loader.GetAsset<Data::GameData>(GameDataPath), std::runtime_error) << "nothing was held";

    loader.LoadBundle("main");
    auto missing = loader.PreloadAssetAsync<Data::GameData>("Assets/Data/Nothing.asset", "main");
    harness.Step();
    EXPECT_TRUE(missing->isDone());
    // The path has an entry with a null object, which is why this returns null where a path never
    // preloaded throws.
    EXPECT_EQ(loader.GetAsset<Data::GameData>("Assets/Data/Nothing.asset"), nullptr)
        << "a load that found nothing is held as nothing";
}

TEST_F(AssetBundleLoaderTest, UnloadForgetsTheBundleButKeepsWhatWasLoadedFromIt)
{
    loader.LoadBundle("main");
    // The returned request is dropped at once. The handler belongs to the engine's operation and
    // still stores the asset in the loader.
    loader.PreloadAssetAsync<Data::GameData>(GameDataPath, "main");
    harness.Step();
    loader.Unload("not-held");
    EXPECT_EQ(loader.heldBundleCount(), 1u);

    // Keeping this pointer also keeps the old bundle object alive, so the new one cannot land at
    // the same address and spoil the comparison below.
    auto before = loader.LoadBundle("main");
    loader.Unload("main");
    EXPECT_FALSE(loader.IsHeld("main"));
    EXPECT_FALSE(before->isLoaded());
    EXPECT_NE(loader.GetAsset<Data::GameData>(GameDataPath), nullptr);
    auto after = loader.LoadBundle("main");
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before) << "a new load after an unload";
}

TEST_F(AssetBundleLoaderTest, ARequestOutlivingItsLoaderIsHarmless)
{
    std::shared_ptr<BundleLoadRequest> request;
    {
        AssetBundleLoader shortLived(harness.runtime());
        // The loader dies with this scope while the load is pending. The request must still finish
        // and give the bundle, although no cache is left to hold it.
        request = shortLived.LoadBundleAsync("main");
    }
    harness.Step();
    EXPECT_TRUE(request->isDone());
    EXPECT_NE(request->assetBundle(), nullptr);
}

TEST(AssetBundleLoaderInstance, IsMadeOnceForTheRunningEngine)
{
    // Drops an instance that an earlier test in the same process may have left, so the next line
    // really has to make one.
    AssetBundleLoader::ResetInstance();
    EXPECT_THROW(AssetBundleLoader::Instance(), std::logic_error) << "no engine runs";
    {
        Engine::Testing::Harness harness{{.assetsRoot = KX_ASSETS_DIR}};
        AssetBundleLoader& loader = AssetBundleLoader::Instance();
        EXPECT_EQ(&AssetBundleLoader::Instance(), &loader);
        loader.LoadBundle("main");
        EXPECT_TRUE(AssetBundleLoader::Instance().IsHeld("main"));
        // Dropped while the harness still lives, because the instance keeps a reference to its
        // runtime.
        AssetBundleLoader::ResetInstance();
    }
}

} // namespace
} // namespace Zoravel::Game
