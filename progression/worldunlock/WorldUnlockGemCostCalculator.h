#pragma once

#include "board/worldunlock/IWorldUnlockGemCostCalculator.h"
#include "core/data/WorldId.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"

#include <cstdint>
#include <map>

namespace Di
{
class SignalBus;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Zoravel::Data
{
struct WorldSet;
}

namespace Zoravel::WorldUnlock
{

// The early-unlock gem price of a locked world: it starts at the world's initial price and falls
// in four steps with the unlock's progress down to its lowest price. The per-world prices come
// from the world data, overridden by remote WorldGemCosts ("id:initial:lowest" items joined by
// ","); a text that does not parse whole is logged and the table in force stays.
class WorldUnlockGemCostCalculator final : public IWorldUnlockGemCostCalculator,
                                           public Di::IInitializable,
                                           public Di::IDisposable
{
public:
    using GemCostMap = std::map<Game::WorldId, GemCostEntry>;

    using Interfaces = Di::Implements<IWorldUnlockGemCostCalculator, Di::IInitializable, Di::IDisposable>;
    using Inject = Di::Deps<Kestrix::Util::IServerSettings&, const Data::WorldSet&, Di::SignalBus&>;

    WorldUnlockGemCostCalculator(Kestrix::Util::IServerSettings& serverSettings,
                                 const Data::WorldSet& worldSet, Di::SignalBus& signals);

    void Initialize() override;
    // The settings' update event lives for the run, the calculator only for its scene.
    void Dispose() override;

    // The price for a progress of currentValue out of targetValue.
    int GetGemCost(std::int64_t currentValue, std::int64_t targetValue, Game::WorldId worldId) const;
    // Every world of the world set has one; any other world prices at 0.
    const GemCostEntry& GetGemCostEntry(Game::WorldId worldId) const override;
    // initial - truncate((initial - lowest) * discount), the product in single precision.
    static int GetDiscount(int initialGemPrice, int lowestGemPrice, float discount);

private:
    GemCostMap InitializeNewGemCosts() const;
    void ParseGemCosts();

    Kestrix::Util::IServerSettings& serverSettings_;
    const Data::WorldSet& worldSet_;
    Di::SignalBus& signals_;
    GemCostMap gemCosts_;
    Engine::ScopedConnection settingsUpdated_;
};

} // namespace Zoravel::WorldUnlock
