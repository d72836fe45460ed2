/*
 * Works out which event costumes are over and gives the player those still missing. The list comes
 * from the enum's own table, by number range and name ending, so a new costume id inside the range
 * joins it without a change here.
 */
#include "devtools/debugging/items/ExpiredEventCostumes.h"

#include "platform/runtime/Enum.h"
#include "progression/accessories/AccessoryInventory.h"

#include <map>
#include <string_view>

namespace Zoravel::Debugging
{

namespace
{
constexpr int FirstExpired = 70;
constexpr int LastExpired = 690;
} // namespace

const std::vector<Data::AccessoryId>& ExpiredEventCostumes()
{
    // Built on the first call and shared from then on, so callers may keep the reference.
    static const std::vector<Data::AccessoryId> costumes = []
    {
        // 70 is the first holiday costume; it has no name of its own.
        std::vector<Data::AccessoryId> list{static_cast<Data::AccessoryId>(FirstExpired)};
        const auto& table = Engine::EnumTable<Data::AccessoryId>;
        for (std::size_t i = 0; i < table.values.size(); ++i)
        {
            const int value = static_cast<int>(table.values[i]);
            // The lower bound is exclusive because 70 is already in the list, so it cannot appear
            // twice. 690 passes if its name fits; 699 does not. The order is that of the table, as
            // nothing is sorted here.
            if (value > FirstExpired && value <= LastExpired &&
                std::string_view(table.names[i]).ends_with("Costume"))
                list.push_back(table.values[i]);
        }
        return list;
    }();
    return costumes;
}

void DebugAddExpiredEventCostumes::Invoke()
{
    const std::map<Data::AccessoryId, int> totals = inventory_.InventoryTotal();
    for (const Data::AccessoryId id : ExpiredEventCostumes())
    {
        const auto owned = totals.find(id);
        // A missing entry and a count of zero both mean the player has none. The totals are read
        // once before the loop, which is enough because each id comes up once.
        if (owned == totals.end() || owned->second == 0)
            inventory_.UnlockAndAddToInventory(id, std::string(), 1,
                                               false); // the sprite is only for a celebration
    }
}

} // namespace Zoravel::Debugging
