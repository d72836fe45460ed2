/*
 * Ends an operation, raising its event only if MarkDone returns true.
 */
#include "platform/engine/AsyncOperation.h"

namespace Engine
{

void AsyncOperation::Complete()
{
    if (MarkDone())
        completed_.Invoke(*this);
}

} // namespace Engine
