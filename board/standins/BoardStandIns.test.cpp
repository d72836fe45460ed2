/*
 * Checks that clicking a gift unwraps it both on the board and in the save, while an egg stays as
 * it was.
 */
#include "board/standins/BoardStandIns.h"

#include "board/grid/BoardFixture.test.h"

#include <gtest/gtest.h>

namespace Zoravel::Game::Tests
{
namespace
{

TEST(BoardStandIns, TheGiftOpeningNeverLeavesAGiftWrapped)
{
    BoardWorld w;
    StandIns::GiftClickHandlerStandIn gifts(*w.board);
    w.Load({{0, {4, ContainerType::Gift}}, {1, {2, ContainerType::Egg}}});
    gifts.HandleClick(w.TileAt(0));
    gifts.HandleClick(w.TileAt(1));
    EXPECT_TRUE(w.TileAt(0).IsHatched());
    EXPECT_EQ(w.TileAt(0).Type(), 4);
    EXPECT_EQ(w.TileAt(1).GetContainerType(), ContainerType::Egg);
    // The save must match the board: slot 0 keeps type 4 and only its container becomes None.
    EXPECT_EQ(w.Saved(), (SavedSlots{{0, {4, ContainerType::None}}, {1, {2, ContainerType::Egg}}}));
}

} // namespace
} // namespace Zoravel::Game::Tests
