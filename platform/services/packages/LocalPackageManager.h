#pragma once

#include "platform/services/packages/IPackageManager.h"

#include <filesystem>

namespace Services
{

// The installed applications of a local run: a text file of package names, one a line (blank
// lines and lines beginning with "#" are skipped), read at every query, so that editing it
// installs or removes apps. Without a file, or with one that cannot be read, nothing is installed.
class LocalPackageManager final : public IPackageManager
{
public:
    explicit LocalPackageManager(std::filesystem::path file = {}) : file_(std::move(file)) {}

    std::vector<ApplicationInfo> GetInstalledApplications(int flags) const override;

private:
    std::filesystem::path file_;
};

} // namespace Services
