#include "platform/engine/AsyncOperation.h"

namespace Engine
{

void AsyncOperation::Complete()
{
    if (done_)
        return;
    done_ = true;
    progress_ = 1.0f;
    completed_.Invoke(*this);
}

} // namespace Engine
