#pragma once

#include "board/economy/GemRewardReason.h"
#include "platform/engine/Event.h"

#include <cstdint>

namespace Zoravel::Game
{

// The wallet: gems (one balance for the game), hearts (per world) and merge points (one total),
// kept in the player records. It never refuses a change; callers check the balance first.
class ICurrencyTracker
{
public:
    virtual ~ICurrencyTracker() = default;

    // After every change made through the wallet.
    virtual Engine::Sink<> OnBalanceUpdated() = 0;
    // A negative amount spends.
    virtual void RewardGems(std::int64_t amount, GemRewardReason reason) = 0;
    virtual void AddCoins(float amount) = 0;
    virtual void AddMergePoints(std::int64_t amount) = 0;
    virtual std::int64_t GemBalance() = 0;
};

} // namespace Zoravel::Game
