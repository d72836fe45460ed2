#pragma once

namespace Zoravel::Gifts
{

// One rule set of gift tiles, chosen by the remote settings.
class IGiftStrategy
{
public:
    virtual ~IGiftStrategy() = default;

    // Whether a default bundle arrives as a gift basket.
    virtual bool ShouldSpawnGift() = 0;
};

} // namespace Zoravel::Gifts
