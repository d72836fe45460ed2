#pragma once

namespace Di
{

// Disposed by its container when the container ends, in binding order.
class IDisposable
{
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

} // namespace Di
