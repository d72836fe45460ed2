#pragma once

#include "platform/runtime/Guid.h"

namespace Kestrix::CloudSave::Signals
{

// The save picker's choice: keep this device's save or restore the bundle of that id.
struct RestoreCloudSave
{
    Engine::Guid SaveId;
};

} // namespace Kestrix::CloudSave::Signals
