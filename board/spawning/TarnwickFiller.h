#pragma once

#include "platform/di/Deps.h"

namespace Zoravel::Game
{

class ISnapGrid;
class ITileSpawner;

// Fills every free seat with default bundles (the mega bundle drop's reward).
class TarnwickFiller final
{
public:
    using Inject = Di::Deps<ITileSpawner&, ISnapGrid&>;

    TarnwickFiller(ITileSpawner& spawner, ISnapGrid& board) : spawner_(spawner), board_(board) {}

    void Fill();

private:
    ITileSpawner& spawner_;
    ISnapGrid& board_;
};

} // namespace Zoravel::Game
