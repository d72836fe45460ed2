#pragma once

namespace Zoravel::Gifts
{

class IGiftStrategy;

// Picks the gift rules the remote settings name, each time it is asked.
class IGiftStrategySelector
{
public:
    virtual ~IGiftStrategySelector() = default;

    // Throws when no strategy handles the remote setting.
    virtual IGiftStrategy& Select() = 0;
};

} // namespace Zoravel::Gifts
