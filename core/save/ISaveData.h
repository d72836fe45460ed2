#pragma once

namespace Kestrix::SaveData
{

// What every player record carries: the level of data fixes it has had.
class ISaveData
{
public:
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

} // namespace Kestrix::SaveData
