/*
 * Prices the early unlock of a world in gems from a table of one initial and one lowest price per
 * world. Initialize fills the table from the world set, lets the remote text override it and
 * subscribes to later settings updates; GetGemCost picks a price step from the progress. Each
 * parse builds a separate candidate map and puts it in force only when the whole text has parsed
 * and the result differs, and then tells the listeners by signal. Dispose ends the subscription,
 * whose callback uses this object.
 */
#include "progression/worldunlock/WorldUnlockGemCostCalculator.h"

#include "core/data/worlds/WorldSet.h"
#include "core/settings/IServerSettings.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "progression/worldunlock/RemoteWorldTable.h"
#include "progression/worldunlock/WorldUnlockSignals.h"

#include <string>
#include <string_view>
#include <vector>

namespace Zoravel::WorldUnlock
{

WorldUnlockGemCostCalculator::WorldUnlockGemCostCalculator(Kestrix::Util::IServerSettings& serverSettings,
                                                           const Data::WorldSet& worldSet,
                                                           Di::SignalBus& signals)
    : serverSettings_(serverSettings), worldSet_(worldSet), signals_(signals)
{
}

void WorldUnlockGemCostCalculator::Initialize()
{
    // The world data has to be in place before the first parse: a text that fails leaves gemCosts_
    // as it is, and an empty map would price every world at 0.
    gemCosts_ = InitializeNewGemCosts();
    ParseGemCosts();
    settingsUpdated_ =
        serverSettings_.OnSettingsUpdated().Add([this](Kestrix::Util::IServerSettings&) { ParseGemCosts(); });
}

void WorldUnlockGemCostCalculator::Dispose()
{
    settingsUpdated_.Disconnect();
}

int WorldUnlockGemCostCalculator::GetGemCost(std::int64_t currentValue, std::int64_t targetValue,
                                             Game::WorldId worldId) const
{
    const GemCostEntry& entry = GetGemCostEntry(worldId);
    // A target of 0 gives an infinite ratio, or no number at all for 0/0: both price lowest.
    const float ratio = static_cast<float>(currentValue) / static_cast<float>(targetValue);
    // The bounds are strict, so 25 of 100 already earns the first discount. A ratio that is no
    // number fails each comparison, which is how 0/0 reaches the last return.
    if (ratio < 0.25f)
        return entry.InitialPrice;
    if (ratio < 0.5f)
        return GetDiscount(entry.InitialPrice, entry.LowestPrice, 0.25f);
    if (ratio < 0.75f)
        return GetDiscount(entry.InitialPrice, entry.LowestPrice, 0.5f);
    if (ratio < 0.9f)
        return GetDiscount(entry.InitialPrice, entry.LowestPrice, 0.75f);
    return entry.LowestPrice;
}

const WorldUnlockGemCostCalculator::GemCostEntry&
WorldUnlockGemCostCalculator::GetGemCostEntry(Game::WorldId worldId) const
{
    // Returned by reference, so it needs static storage: a plain local would be gone when the
    // caller reads it.
    static const GemCostEntry none;
    const auto found = gemCosts_.find(worldId);
    return found != gemCosts_.end() ? found->second : none;
}

int WorldUnlockGemCostCalculator::GetDiscount(int initialGemPrice, int lowestGemPrice, float discount)
{
    // The cast drops the fraction of the reduction, not of the price: 7 and 2 at 0.25 give 1.25,
    // cut to 1, so the price is 6.
    return initialGemPrice -
           static_cast<int>(static_cast<float>(initialGemPrice - lowestGemPrice) * discount);
}

WorldUnlockGemCostCalculator::GemCostMap WorldUnlockGemCostCalculator::InitializeNewGemCosts() const
{
    GemCostMap costs;
    // emplace keeps the first entry should the set list a world id twice.
    for (const Data::WorldData& world : worldSet_.Worlds)
        costs.emplace(world.WorldId, GemCostEntry{world.InitialGemPrice, world.LowestGemPrice});
    return costs;
}

void WorldUnlockGemCostCalculator::ParseGemCosts()
{
    // Starts from the world data, not from gemCosts_, so a world that only an earlier text named
    // loses that override.
    GemCostMap candidate = InitializeNewGemCosts();
    const std::string text = serverSettings_.WorldGemCosts();
    for (std::string_view item : RemoteWorldTable::Split(text, ','))
    {
        const std::vector<std::string_view> parts = RemoteWorldTable::Split(item, ':');
        // An empty text still splits into one empty part, so it ends here as an unreadable id.
        const auto world = RemoteWorldTable::ParseWorldId(parts[0]);
        if (!world)
        {
            Engine::Debug::LogError("Could not parse world id " + std::string(parts[0]));
            return;
        }
        if (parts.size() < 3)
        {
            Engine::Debug::LogError("World gem cost without two prices: " + std::string(item));
            return;
        }
        const auto initial = RemoteWorldTable::ParseInt32(parts[1]);
        const auto lowest = RemoteWorldTable::ParseInt32(parts[2]);
        if (!initial || !lowest)
        {
            Engine::Debug::LogError("Could not parse costs " + std::string(parts[1]) + ", " +
                                    std::string(parts[2]));
            return;
        }
        // Assignment replaces the world data, and the last item wins when a text names a world
        // twice.
        candidate[*world] = GemCostEntry{*initial, *lowest};
    }
    // Both maps are ordered by world id, so equality compares them entry by entry.
    if (candidate == gemCosts_)
        return;
    // The new table goes in before the signal, so a listener that asks for a price gets the new
    // one.
    gemCosts_ = std::move(candidate);
    signals_.Fire<Commands::WorldUnlockCriteriaChangedSignal>();
}

} // namespace Zoravel::WorldUnlock
