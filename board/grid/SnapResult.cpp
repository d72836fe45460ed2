/*
 * Renders a nearest-slot answer as text, with each coordinate rounded to one decimal and an empty
 * slot shown as -1.
 */
#include "board/grid/SnapResult.h"

#include "platform/runtime/Format.h"

#include <fmt/format.h>

namespace Zoravel::Game
{

std::string SnapResult::ToString() const
{
    const std::string pos = fmt::format("({:.1f}, {:.1f}, {:.1f})", Pos.x, Pos.y, Pos.z);
    return Engine::Format("SnapResult(Index={0}, Pos={1}, TypeInSlot={2})", Index, pos, TypeInSlot);
}

} // namespace Zoravel::Game
