#pragma once

namespace Kestrix::Debugging
{

class IDebugMenuItem;

// The developer menu's screen: one button per item.
class IDebugMenuView
{
public:
    virtual ~IDebugMenuView() = default;

    virtual void AddItem(IDebugMenuItem& action) = 0;
    virtual bool IsActive() const = 0;
};

} // namespace Kestrix::Debugging
