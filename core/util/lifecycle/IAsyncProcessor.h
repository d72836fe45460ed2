#pragma once

#include "platform/async/Routine.h"
#include "platform/async/RoutineHandle.h"

namespace Kestrix::Util
{

// Runs engine routines for services that are not scene objects.
class IAsyncProcessor
{
public:
    virtual ~IAsyncProcessor() = default;

    virtual Async::RoutineHandle StartCoroutine(Async::Routine routine) = 0;
};

} // namespace Kestrix::Util
