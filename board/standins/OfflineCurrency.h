#pragma once

#include "platform/di/Deps.h"

namespace Zoravel::Game
{

// Stands in for the offline earnings until they land: no hearts are paid for the time away and
// no welcome-back dialog shows.
class OfflineCurrency final
{
public:
    using Interfaces = Di::Implements<>;
    using Inject = Di::Deps<>;

    void ShowWelcomeBackIfNecessary() {}
};

} // namespace Zoravel::Game
