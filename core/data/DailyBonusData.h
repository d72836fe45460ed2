#pragma once

#include "platform/json/Describe.h"
#include "platform/runtime/Enum.h"

#include <string>

namespace Kestrix::Util::DailyBonus
{
class DailyBonusAwarder;
}

namespace Kestrix::Data
{

// The prizes of the daily bonus and the reward calendar. Any names no prize: it counts all.
enum class DailyBonusType
{
    Hearts = 0,
    XP = 1,
    Animal = 2,
    Butterfly = 3,
    Gems = 4,
    Boost = 5,
    Any = 6,
    Hat = 7,
};
KX_ENUM(DailyBonusType, "Kestrix.Data.DailyBonusType", Hearts, XP, Animal, Butterfly, Gems, Boost, Any, Hat)

// The size class of a prize.
enum class DailyBonusValueType
{
    Low = 0,
    Medium = 1,
    High = 2,
    Rare = 3,
};
KX_ENUM(DailyBonusValueType, "Kestrix.Data.DailyBonusValueType", Low, Medium, High, Rare)

// One prize as data assets store it; the awarder that pays it is attached at run time, by the
// world scene's awarders, which take it off again when the scene ends (the assets outlive it).
struct DailyBonusData
{
    DailyBonusType bonusType = DailyBonusType::Hearts;
    DailyBonusValueType valueType = DailyBonusValueType::Low;
    std::string icon; // sprite id

    // Null while no awarder of the type is registered.
    Util::DailyBonus::DailyBonusAwarder* Awarder() const { return awarder; }
    // A run-time link, not part of the data: it may be set on the shared, read-only assets.
    void SetAwarder(Util::DailyBonus::DailyBonusAwarder* value) const { awarder = value; }

private:
    mutable Util::DailyBonus::DailyBonusAwarder* awarder = nullptr;
};
KX_JSON_RECORD(DailyBonusData, "Kestrix.Data.DailyBonusData", bonusType, valueType, icon)

} // namespace Kestrix::Data
