#include "board/standins/BoardStandIns.h"

#include "board/grid/BoardFixture.test.h"

#include <gtest/gtest.h>

namespace Zoravel::Game::Tests
{
namespace
{

TEST(BoardStandIns, BindTheLeastAnswers)
{
    BoardWorld w;
    Di::Container scene(w.container);
    scene.Bind<ISnapGrid>().FromInstance(*w.board);
    StandIns::Install(scene);
    EXPECT_FALSE(scene.Resolve<IButterflyBonusData>().IsBonusActive());
    EXPECT_TRUE(scene.ResolveAll<ITileClickHandler>().empty()) << "the world scene binds the tap list itself";
}

} // namespace
} // namespace Zoravel::Game::Tests
