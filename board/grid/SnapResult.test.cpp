/*
 * Pins the exact text of a snap result, including the sign and the single decimal of each
 * coordinate.
 */
#include "board/grid/SnapResult.h"

#include <gtest/gtest.h>

namespace Zoravel::Game::Tests
{
namespace
{

TEST(SnapResult, TextFormNamesItsFields)
{
    EXPECT_EQ((SnapResult{3, {120.0f, -35.5f, 0.0f}, 2}).ToString(),
              "SnapResult(Index=3, Pos=(120.0, -35.5, 0.0), TypeInSlot=2)");
}

} // namespace
} // namespace Zoravel::Game::Tests
