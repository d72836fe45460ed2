#pragma once

#include <string>
#include <vector>

namespace Services
{

struct ApplicationInfo
{
    std::string packageName;
};

// The device's query of its installed applications.
class IPackageManager
{
public:
    // The flag that asks for each application's meta-data as well.
    static constexpr int GET_META_DATA = 0x80;

    virtual ~IPackageManager() = default;

    virtual std::vector<ApplicationInfo> GetInstalledApplications(int flags) const = 0;
};

} // namespace Services
