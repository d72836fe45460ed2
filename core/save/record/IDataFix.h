#pragma once

namespace Kestrix::SaveData::Record
{

// One numbered migration step of a record kept by the record save manager, run once on records
// below its number.
template <class T>
class IDataFix
{
public:
    virtual ~IDataFix() = default;
    virtual int Version() const = 0;
    virtual void Apply(T& data) = 0;
};

} // namespace Kestrix::SaveData::Record
