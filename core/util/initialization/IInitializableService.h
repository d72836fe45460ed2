#pragma once

namespace Kestrix::Util::Initialization
{

// A service that starts only when told to (after the player's privacy agreement).
class IInitializableService
{
public:
    virtual ~IInitializableService() = default;

    virtual void Init() = 0;
};

} // namespace Kestrix::Util::Initialization
