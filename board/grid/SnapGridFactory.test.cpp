/*
 * Runs the board and animal set factories on the shipped bundles, so a template name that does not
 * match the assets fails here. A test picks the world in the settings, loads that world's assets
 * and then calls Create. These are separate steps, and leaving out the load is how the error for a
 * missing template is provoked.
 */
#include "board/grid/SnapGridFactory.h"

#include "board/grid/AnimalSetFactory.h"
#include "board/grid/BoardDataLoaders.h"
#include "board/grid/BoardFixture.test.h"
#include "board/grid/WorldBoards.h"
#include "board/worlds/AssetBundleLoader.h"
#include "board/worlds/WorldAssets.h"
#include "core/data/worlds/WorldDataLoaders.h"
#include "platform/runtime/Enum.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Zoravel::Game::Tests
{
namespace
{

// The world scene's services over the shipped bundles, for the factories to build in.
struct FactoryWorld
{
    // Static because it supplies the initial value of w, before any other member exists.
    static BoardSetup Setup()
    {
        BoardSetup setup;
        setup.harness.assetsRoot = KX_ASSETS_DIR;
        return setup;
    }

    FactoryWorld()
    {
        // The loaders have to be registered before a test loads its first description from a
        // bundle.
        Data::RegisterWorldDataLoaders(w.harness->runtime().loaders());
        RegisterBoardDataLoaders(w.harness->runtime().loaders());
    }

    SnapGridFactory boards() { return SnapGridFactory(w.saveManager, assets, w.container); }
    AnimalSetFactory animals() { return AnimalSetFactory(w.saveManager, assets); }

    // The order of these members matters: loader uses the runtime of w, and assets uses loader.
    // Each is built after what it refers to and destroyed before it.
    BoardWorld w{Setup()};
    AssetBundleLoader loader{w.harness->runtime()};
    WorldAssets assets{loader};
};

// Only runtime errors become text; any other exception leaves the function and fails the test.
std::string MessageOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
    return "no exception";
}

TEST(SnapGridFactory, EveryWorldWithABoardBuildsItsGridAndAnimalSetFromItsBundle)
{
    FactoryWorld f;
    int built = 0;
    for (int id = static_cast<int>(WorldId::None); id <= static_cast<int>(WorldId::ComingSoon); ++id)
    {
        const auto world = static_cast<WorldId>(id);
        const auto expected = BoardAssetsOf(world);
        // Passes over numbers in the range that name no world, and worlds that have no board.
        if (!Engine::EnumName(world) || !expected)
            continue;
        SCOPED_TRACE(Engine::EnumToString(world));
        f.w.saveManager.settings.SetCurrentWorld(world);
        f.assets.Load(world);

        SnapGrid& board = f.boards().Create();
        EXPECT_EQ(board.gameObject().name(), expected->GridTemplate);
        ASSERT_FALSE(board.SnapPositions().empty());
        // The slots came injected: the experience's level 1 has opened its platforms.
        EXPECT_GT(board.PositionsAvailable(), 0);
        EXPECT_GT(f.animals().Create().Size(), 1);
        f.assets.Unload();
        ++built;
    }
    // Without this count, a lookup that found no board at all would skip every world and the test
    // would still pass.
    EXPECT_EQ(built, 19); // five worlds and fourteen events
}

TEST(SnapGridFactory, AWorldWithoutABoardOrABundleWithoutItsTemplateFails)
{
    FactoryWorld f;
    f.w.saveManager.settings.SetCurrentWorld(WorldId::Christmas);
    // The name lookup comes first, so this fails before a bundle is even asked for.
    EXPECT_EQ(MessageOf([&] { f.boards().Create(); }), "No prefab found for world Christmas");
    EXPECT_EQ(MessageOf([&] { f.animals().Create(); }), "No AnimalSet name found for world Christmas");

    // The day world's bundles are not loaded.
    f.w.saveManager.settings.SetCurrentWorld(WorldId::World1);
    EXPECT_EQ(MessageOf([&] { f.boards().Create(); }), "Could not load prefab with name World1Grid");
    EXPECT_EQ(MessageOf([&] { f.animals().Create(); }),
              "Could not load prefab with name Assets/Data/Animals/AnimalSets/DayAnimalSet.asset");
}

TEST(SnapGridFactory, TheDayWorldsBoardOpensItsFirstSixPlatformsAtLevelOne)
{
    FactoryWorld f;
    f.assets.Load(WorldId::World1);
    SnapGrid& board = f.boards().Create();
    EXPECT_EQ(board.SnapPositions().size(), 25u);
    EXPECT_EQ(board.PositionsAvailable(), 6);
    EXPECT_EQ(board.MaxPlatforms(), 30);
    // Create only builds the board; filling it with saved tiles is a later step.
    EXPECT_FALSE(board.IsLoaded());
}

} // namespace
} // namespace Zoravel::Game::Tests
