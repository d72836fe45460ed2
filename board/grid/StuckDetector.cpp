/*
 * Checks the board on each change of the player data. Fullness comes from the live board but the
 * levels come from the saved slots, so the two must agree for a true answer. A stuck board is
 * logged and reported once, then repaired if slots 0 and 1 both hold a tile.
 */
#include "board/grid/StuckDetector.h"

#include "board/grid/ISnapGrid.h"
#include "core/analytics/DesignEvent.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/save/IPlayerData.h"
#include "core/save/ISaveManager.h"
#include "platform/engine/Debug.h"

#include <algorithm>

namespace Zoravel::Game
{

namespace
{

bool AllLevelsDiffer(const Kestrix::SaveData::IPlayerData& data, std::vector<int>& levels)
{
    levels.clear();
    for (const auto& [slot, tile] : data.Slots)
        levels.push_back(tile.Type);
    // Sorting puts equal levels side by side, so one pass over neighbours finds a pair: 4, 2, 4
    // becomes 2, 4, 4.
    std::sort(levels.begin(), levels.end());
    return std::adjacent_find(levels.begin(), levels.end()) == levels.end();
}

} // namespace

void StuckDetector::Initialize()
{
    dataChanged_ = saveManager_.OnPlayerDataChanged().Add(
        [this](Kestrix::SaveData::IPlayerData& data) { OnDataChanged(data); });
}

void StuckDetector::Dispose()
{
    dataChanged_.Disconnect();
}

void StuckDetector::OnDataChanged(Kestrix::SaveData::IPlayerData& data)
{
    if (stuck_ || !board_.IsFull() || !AllLevelsDiffer(data, levels_))
        return;
    Engine::Debug::LogWarning("stuck");
    analytics_.SendDesignEvent(Kestrix::Analytics::DesignEvent::ProgressionStuckXpLevel, data.ExperienceLevel);
    analytics_.SendDesignEvent(Kestrix::Analytics::DesignEvent::ProgressionStuckAnimalLevel, data.MaxUnlockLevel);
    // Marked before Repair, so a data change raised during the repair would return at the first
    // test.
    stuck_ = true;
    Repair();
}

void StuckDetector::Repair()
{
    Engine::Debug::Log("Attempting repair of stuck land");
    const ISnapGrid::SlotMap& slots = board_.Slots();
    const auto holds = [&slots](int index)
    {
        const auto found = slots.find(index);
        // A slot can have an entry that holds no tile, so both tests are needed.
        return found != slots.end() && found->second;
    };
    // With either slot empty the board is left for the player: the mark stays for the scene.
    if (!holds(0) || !holds(1))
        return;
    board_.RemoveAt(0);
    board_.RemoveAt(1);
    board_.SaveSlots();
    analytics_.SendDesignEvent(Kestrix::Analytics::DesignEvent::ProgressionStuckRepair);
    stuck_ = false;
}

} // namespace Zoravel::Game
