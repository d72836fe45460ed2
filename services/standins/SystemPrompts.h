#pragma once

#include "platform/di/Deps.h"

namespace Kestrix::Util
{

// Stands in for the consent start-up until it lands: the privacy agreement starts no outside
// service yet. Bound once for the run and again in the world scene, as the real one is.
class SystemPrompts final
{
public:
    using Interfaces = Di::Implements<>;
    using Inject = Di::Deps<>;

    // Called by the privacy screen once the agreement is stored.
    void Init() { ++initCalls_; }
    int initCalls() const { return initCalls_; }

private:
    int initCalls_ = 0;
};

} // namespace Kestrix::Util
