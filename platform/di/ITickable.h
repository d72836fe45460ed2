#pragma once

namespace Di
{

// Ticked by its container once per frame, in binding order.
class ITickable
{
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

} // namespace Di
