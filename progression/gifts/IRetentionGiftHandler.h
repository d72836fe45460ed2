#pragma once

#include "core/data/RetentionGiftType.h"

#include <string>

namespace Zoravel::Gifts
{

// Grants the one-time retention gift of one kind from the remote parameter.
class IRetentionGiftHandler
{
public:
    virtual ~IRetentionGiftHandler() = default;

    // False, after logging why, when the parameter names nothing to grant; nothing was granted.
    virtual bool GrantGift(const std::string& giftParameter) = 0;
    virtual Game::RetentionGiftType HandlesGiftType() const = 0;
};

} // namespace Zoravel::Gifts
