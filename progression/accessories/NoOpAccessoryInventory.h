#pragma once

#include "platform/di/Deps.h"
#include "progression/accessories/IAccessoryInventory.h"

namespace Zoravel::Accessories
{

// The world chooser's inventory: nothing is granted there, so nothing is added.
class NoOpAccessoryInventory final : public IAccessoryInventory
{
public:
    using Interfaces = Di::Implements<IAccessoryInventory>;
    using Inject = Di::Deps<>;

    int AddToInventory(const Data::AccessoryData&, int) override { return 0; }
};

} // namespace Zoravel::Accessories
