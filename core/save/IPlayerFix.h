#pragma once

namespace Kestrix::SaveData
{

class IPlayerData;
class IPlayerSettings;

// One numbered data fix of a player record, run once on records whose Version is below its own.
template <class T>
class IPlayerFix
{
public:
    virtual ~IPlayerFix() = default;
    virtual int Version() const = 0;
    virtual void Apply(T& data) = 0;
};

// The fixes of the per-world record.
class IPlayerDataFix : public IPlayerFix<IPlayerData>
{
};

// The fixes of the global record.
class IPlayerSettingsFix : public IPlayerFix<IPlayerSettings>
{
};

} // namespace Kestrix::SaveData
