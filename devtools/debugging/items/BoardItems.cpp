/*
 * Builds the label of a world-switching item once, and on a press plays the splash with the switch
 * as its callback.
 */
#include "devtools/debugging/items/BoardItems.h"

#include "platform/runtime/Enum.h"

namespace Zoravel::Debugging
{

DebugSwitchBiome::DebugSwitchBiome(DebugConsole& console, IDebugMenuView& view, Game::ISwitchBiomeCommand& command,
                                   Game::WorldId world)
    : BaseDebugMenuItem(console, view), command_(command), world_(world), name_("Load " + Engine::EnumToString(world))
{
}

void DebugSwitchBiome::Invoke()
{
    // Local copies keep the item itself out of the callback, which then needs the command alive
    // but not the item.
    Game::ISwitchBiomeCommand& command = command_;
    const Game::WorldId world = world_;
    command.AnimateSplash(world, [&command, world] { command.SwitchBiome(world); });
}

} // namespace Zoravel::Debugging
