#pragma once

#include "platform/runtime/Enum.h"

namespace Zoravel::Game
{

// Which first-purchase pack offer runs. The starter-pack controller names it
// StarterPackController::PackType; it lives here because the global record stores it.
enum class PackType
{
    Starter = 0,
    Explorer = 1,
};
KX_ENUM(PackType, "Zoravel.Game.StarterPackController+PackType", Starter, Explorer)

} // namespace Zoravel::Game
