#pragma once

#include "core/data/BoostData.h"

namespace Zoravel::Commands
{

// A row of the boost store asks to buy this boost (BuyBoostCommand::Signal).
struct BuyBoostSignal
{
    Kestrix::Data::BoostData Data;
};

// An inventory row, or the boost tutorial, asks to start this boost (UseBoostCommand::Signal).
struct UseBoostSignal
{
    Kestrix::Data::BoostData Data;
};

} // namespace Zoravel::Commands
