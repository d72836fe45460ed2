#pragma once

#include "platform/runtime/DateTime.h"

// The records of the record save manager live apart from the player records' interfaces, which
// share their names.
namespace Kestrix::SaveData::Record
{

// What a record kept by the record save manager carries: when it was last written and the level
// of data fixes it has had. T is the record itself.
template <class T>
class ISaveData
{
public:
    Engine::DateTime LastSaveTime;
    int Version = 0;

    bool operator==(const ISaveData&) const = default;

protected:
    ISaveData() = default;
    ISaveData(const ISaveData&) = default;
    ISaveData& operator=(const ISaveData&) = default;
    ISaveData(ISaveData&&) = default;
    ISaveData& operator=(ISaveData&&) = default;
    ~ISaveData() = default;
};

} // namespace Kestrix::SaveData::Record
