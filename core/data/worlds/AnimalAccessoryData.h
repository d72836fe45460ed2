#pragma once

#include "core/data/AccessoryId.h"
#include "core/data/AccessoryType.h"
#include "platform/engine/Vector2.h"
#include "platform/json/Describe.h"

#include <map>
#include <string>

namespace Zoravel::Data
{

struct AccessoryData;

// Where accessories sit on one animal: a placement per accessory type, and overrides for single
// accessories.
class AnimalAccessoryData
{
public:
    using AccessoryType = Data::AccessoryType;

    struct AccessoryTransform
    {
        Engine::Vector2 Position; // in sprite pixels
        float Scale = 1.0f;
        float Rotation = 0.0f; // degrees
        bool FlipHorizontal = false;

        // "{x},{y} | {scale} | {rotation} | {flip}"
        std::string ToString() const;
        bool operator==(const AccessoryTransform&) const = default;
    };

    std::map<AccessoryType, AccessoryTransform> TransformMap;
    std::map<AccessoryId, AccessoryTransform> OverrideMap;

    // The accessory's own override when there is one; otherwise its type's placement, stored as
    // a default placement first when the type has none.
    const AccessoryTransform& GetTransform(const AccessoryData& accessoryData);
};
KX_JSON_RECORD(AnimalAccessoryData::AccessoryTransform, "Zoravel.Data.AnimalAccessoryData+AccessoryTransform",
               Position, Scale, Rotation, FlipHorizontal)
KX_JSON_RECORD(AnimalAccessoryData, "Zoravel.Data.AnimalAccessoryData", TransformMap, OverrideMap)

} // namespace Zoravel::Data
