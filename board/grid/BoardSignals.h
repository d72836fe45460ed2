#pragma once

namespace Di
{
class Container;
}

namespace Zoravel::Game
{

// Declares the signals the board and its tiles fire and hear: the new-animal unlock, the
// top-level merge's award and display, the achievements' merge and container counts, the
// accessory update, the level-up, the running boosts' change and the start and end of upgrade
// trials. Those the board fires before their listeners exist may go
// unheard.
void DeclareBoardSignals(Di::Container& container);

// Declares, in the project-wide container, the board's signals that every scene fires: the
// wallet's spent currency.
void DeclareProjectBoardSignals(Di::Container& container);

} // namespace Zoravel::Game
