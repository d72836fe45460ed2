#pragma once

#include "board/economy/ICurrencyGranter.h"
#include "platform/di/Deps.h"
#include "platform/engine/Event.h"

namespace Zoravel::Game
{

// The heart income of a scene without a board: it earns nothing and never pays.
class NoOpCurrencyGranter final : public ICurrencyGranter
{
public:
    using Interfaces = Di::Implements<ICurrencyGranter>;
    using Inject = Di::Deps<>;

    Engine::Sink<float> OnCoinRateUpdated() override { return coinRateUpdated_; }
    float GetCurrencyMultiplier() override { return 0.0f; }
    float GetCurrencyPerSecond() override { return 0.0f; }

private:
    Engine::Event<float> coinRateUpdated_;
};

} // namespace Zoravel::Game
