#pragma once

#include "platform/json/Describe.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/TimeSpan.h"

#include <string>

namespace Kestrix::Data
{
struct BoostData;
}

namespace Kestrix::SaveData
{

// A running boost: its name and when it started (local time).
struct ActiveBoostItem
{
    std::string Name;
    Engine::DateTime ActivationTime;

    // The definition's duration minus the wall-clock time since the activation; negative once the
    // boost has run out.
    static Engine::TimeSpan TimeRemaining(const Data::BoostData& definition, const ActiveBoostItem& item);

    bool operator==(const ActiveBoostItem&) const = default;
};
KX_JSON_RECORD(ActiveBoostItem, "Kestrix.SaveData.ActiveBoostItem", Name, ActivationTime)

} // namespace Kestrix::SaveData
