#pragma once

#include "monetisation/packs/IApplyPackCommand.h"
#include "platform/di/Deps.h"

namespace Zoravel::Game
{
class ICurrencyTracker;
}

namespace Zoravel::Commands::StandIns
{

// Grants what gem packs and deliveries hold until the pack command lands: the gems of its
// currency items; everything else is only logged.
class ApplyPackCommandStandIn final : public IApplyPackCommand
{
public:
    using Inject = Di::Deps<Game::ICurrencyTracker&>;
    explicit ApplyPackCommandStandIn(Game::ICurrencyTracker& wallet) : wallet_(wallet) {}

    void Invoke(const Kestrix::Data::PackData& pack, bool allowDuplicates) override;

private:
    Game::ICurrencyTracker& wallet_;
};

} // namespace Zoravel::Commands::StandIns
