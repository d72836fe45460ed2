/*
 * Finds where an accessory sits on an animal, by accessory first and by type second, and prints
 * placements as text.
 */
#include "core/data/worlds/AnimalAccessoryData.h"

#include "core/data/AccessoryData.h"
#include "platform/runtime/Format.h"

namespace Zoravel::Data
{

std::string AnimalAccessoryData::AccessoryTransform::ToString() const
{
    return Engine::Format("{0},{1} | {2} | {3} | {4}", Position.x, Position.y, Scale, Rotation,
                          FlipHorizontal);
}

const AnimalAccessoryData::AccessoryTransform&
AnimalAccessoryData::GetTransform(const AccessoryData& accessoryData)
{
    if (auto it = OverrideMap.find(accessoryData.Id); it != OverrideMap.end())
        return it->second;
    // Leaves an existing placement untouched; a missing one is inserted, so a lookup can grow
    // TransformMap.
    return TransformMap.try_emplace(accessoryData.AccessoryType).first->second;
}

} // namespace Zoravel::Data
