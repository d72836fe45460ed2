#pragma once

namespace Zoravel::Commands
{

// Fired whenever the worn accessories change (ApplyAccessoryCommand::Update); every tile on the
// board redraws its accessory.
struct AccessoryUpdateSignal
{
};

} // namespace Zoravel::Commands
