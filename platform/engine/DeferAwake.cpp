/*
 * Brackets a scope with BeginDeferAwake and EndDeferAwake on the runtime's Lifecycle, so the
 * runtime must outlive the guard.
 */
#include "platform/engine/DeferAwake.h"

#include "platform/engine/Lifecycle.h"
#include "platform/engine/Runtime.h"

namespace Engine
{

DeferAwake::DeferAwake(Runtime& runtime) : runtime_(runtime)
{
    runtime_.lifecycle().BeginDeferAwake();
}

DeferAwake::~DeferAwake()
{
    runtime_.lifecycle().EndDeferAwake();
}

} // namespace Engine
