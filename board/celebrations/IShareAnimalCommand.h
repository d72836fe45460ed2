#pragma once

#include "platform/engine/Event.h"

namespace Zoravel::Commands
{

// Shares a picture of an animal of the current world (0-based index) with its worn accessory;
// FinishedCallback is raised once the share is done.
class IShareAnimalCommand
{
public:
    virtual ~IShareAnimalCommand() = default;

    virtual void Invoke(int animalIndex) = 0;
    virtual Engine::Sink<> FinishedCallback() = 0;
};

} // namespace Zoravel::Commands
