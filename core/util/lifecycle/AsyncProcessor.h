#pragma once

#include "core/util/lifecycle/IAsyncProcessor.h"
#include "platform/di/Deps.h"
#include "platform/engine/Behaviour.h"

namespace Kestrix::Util
{

// Hosts routines on its own scene object, which lives for the whole run, so routines of
// project-wide services survive scene loads.
class AsyncProcessor final : public Engine::Behaviour, public IAsyncProcessor
{
public:
    using Interfaces = Di::Implements<IAsyncProcessor>;

    Async::RoutineHandle StartCoroutine(Async::Routine routine) override
    {
        return Engine::Behaviour::StartCoroutine(std::move(routine));
    }
};

} // namespace Kestrix::Util
