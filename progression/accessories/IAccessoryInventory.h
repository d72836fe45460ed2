#pragma once

namespace Zoravel::Data
{
struct AccessoryData;
}

namespace Zoravel::Accessories
{

// Adds owned copies of an accessory, as rewards and packs grant them. The world scene's inventory
// keeps them in the global record; the world chooser's adds nothing.
class IAccessoryInventory
{
public:
    virtual ~IAccessoryInventory() = default;

    // Returns the new owned count.
    virtual int AddToInventory(const Data::AccessoryData& data, int qty) = 0;
};

} // namespace Zoravel::Accessories
