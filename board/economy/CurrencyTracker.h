#pragma once

#include "board/economy/GemRewardReason.h"
#include "board/economy/ICurrencyTracker.h"
#include "core/data/CostData.h"
#include "platform/di/Deps.h"
#include "platform/engine/Event.h"

#include <cstdint>

namespace Di
{
class SignalBus;
}

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Zoravel::Game
{

// The wallet. It holds no balance of its own: every read and write goes to the save manager's
// current records, so after a world switch or a cloud restore it works on the new records at
// once. Gem changes go to analytics; spends of either currency feed the achievements.
class CurrencyTracker final : public ICurrencyTracker
{
public:
    using GemRewardReason = Game::GemRewardReason;
    using Interfaces = Di::Implements<ICurrencyTracker>;
    using Inject =
        Di::Deps<Kestrix::Analytics::IAnalyticsProvider&, Kestrix::SaveData::ISaveManager&, Di::SignalBus&>;

    CurrencyTracker(Kestrix::Analytics::IAnalyticsProvider& analytics,
                    Kestrix::SaveData::ISaveManager& saveManager, Di::SignalBus& signals);

    Engine::Sink<> OnBalanceUpdated() override { return balanceUpdated_; }
    void RewardGems(std::int64_t amount, GemRewardReason reason) override;
    // Also mirrors the balance into the global record under the current world.
    void AddCoins(float amount) override;
    void AddMergePoints(std::int64_t amount) override;
    std::int64_t GemBalance() override;

    float CoinBalance() const;
    // Throws std::invalid_argument "Currency type {0} not supported" for any other currency.
    bool CanAfford(const Data::CostData& cost) const;
    // Gems are spent in whole units, the price cut towards zero; any other currency is ignored.
    void SpendCurrency(const Data::CostData& cost, GemRewardReason reason);

private:
    Kestrix::Analytics::IAnalyticsProvider& analytics_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    Di::SignalBus& signals_;
    Engine::Event<> balanceUpdated_;
};

} // namespace Zoravel::Game
