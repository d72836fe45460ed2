#pragma once

#include "platform/json/Describe.h"
#include "platform/runtime/DateTime.h"

#include <map>
#include <string>

namespace Kestrix::SaveData::Tests
{

// A small saved record for the file service's tests.
struct SampleRecord
{
    int Version = 0;
    float Coins = 0.0f;
    std::string Name = "new";
    Engine::DateTime When;
    std::map<int, int> Counts;
};
KX_JSON_RECORD(SampleRecord, "Kestrix.SaveData.SampleRecord", Version, Coins, Name, When, Counts)

} // namespace Kestrix::SaveData::Tests
