#pragma once

#include "platform/engine/Behaviour.h"

namespace Zoravel::Tutorial
{

// Stands in for the first-run tutorial until it lands: there are no steps to guide, so the
// world's check has nothing to skip.
class TutorialManager final : public Engine::Behaviour
{
public:
    void CheckWorld() {}
};

} // namespace Zoravel::Tutorial
