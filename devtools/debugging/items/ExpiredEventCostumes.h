#pragma once

#include "core/data/AccessoryId.h"
#include "devtools/debugging/BaseDebugMenuItem.h"
#include "platform/di/Deps.h"

#include <string>
#include <vector>

namespace Zoravel::Accessories
{
class AccessoryInventory;
}

namespace Zoravel::Debugging
{

// The costumes of the holiday and event worlds up to the last event before the current one:
// every costume id from 70 to 690, in id order. The current event's costumes (699 to 728) are not
// among them.
const std::vector<Data::AccessoryId>& ExpiredEventCostumes();

// Gives one of each expired event costume the player has none of, quietly, as if it had been
// earned while its event ran.
class DebugAddExpiredEventCostumes final : public Kestrix::Debugging::BaseDebugMenuItem
{
public:
    using Inject = Di::Deps<Kestrix::Debugging::DebugConsole&, Kestrix::Debugging::IDebugMenuView&,
                            Accessories::AccessoryInventory&>;
    DebugAddExpiredEventCostumes(Kestrix::Debugging::DebugConsole& console,
                                 Kestrix::Debugging::IDebugMenuView& view,
                                 Accessories::AccessoryInventory& inventory)
        : BaseDebugMenuItem(console, view), inventory_(inventory)
    {
    }
    std::string Name() const override { return "Add Expired Event Costumes"; }
    void Invoke() override;

private:
    Accessories::AccessoryInventory& inventory_;
};

} // namespace Zoravel::Debugging
