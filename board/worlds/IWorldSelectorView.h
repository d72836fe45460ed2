#pragma once

namespace Zoravel::Views
{

// The world selector as the screens that open it see it.
class IWorldSelectorView
{
public:
    virtual ~IWorldSelectorView() = default;

    virtual void QueueForDisplay() = 0;
    virtual void Refresh() = 0;
};

} // namespace Zoravel::Views
