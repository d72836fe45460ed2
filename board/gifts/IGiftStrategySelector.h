#pragma once

namespace Zoravel::Gifts
{

class IGiftStrategy;

// Picks the gift rules the remote settings name, each time it is asked.
class IGiftStrategySelector
{
public:
    virtual ~IGiftStrategySelector() = default;

    // A setting that names no bound rule set logs an error and answers the default rules.
    virtual IGiftStrategy& Select() = 0;
};

} // namespace Zoravel::Gifts
