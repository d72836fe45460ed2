#pragma once

namespace Kestrix::Debugging
{

// The developer menu as a ticked service; declared for the menu, with no implementation yet.
class IDebugMenu
{
public:
    virtual ~IDebugMenu() = default;

    virtual void Tick() = 0;
};

} // namespace Kestrix::Debugging
