#pragma once

#include "platform/engine/Behaviour.h"

namespace Zoravel::Game
{

// The seat rule of one board slot: from which experience level the slot takes tiles. The board
// asks it whether the slot is a seat; the platforms' level rules set the flag.
class SnapPoint final : public Engine::Behaviour
{
public:
    static constexpr const char* AdWatchButtonName = "AdwatchButton";

    int ActivateAtLevel = 1;

    bool ValidSeat() const { return validSeat_; }
    void SetValidSeat(bool seat) { validSeat_ = seat; }

private:
    bool validSeat_ = false;
};

} // namespace Zoravel::Game
