#pragma once

namespace Di
{
class Container;
}

namespace Zoravel::Game
{

// Declares the signals the board and its tiles fire and hear: the new-animal unlock, the
// top-level merge's award and display, the achievements' merge and container counts, and the
// accessory update. Those the board fires before their listeners exist may go unheard.
void DeclareBoardSignals(Di::Container& container);

} // namespace Zoravel::Game
