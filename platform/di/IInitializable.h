#pragma once

namespace Di
{

// Started once by its container, after every binding is made, in binding order.
class IInitializable
{
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

} // namespace Di
