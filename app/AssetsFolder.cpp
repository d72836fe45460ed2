/*
 * Finds the data folder from the executable's own location, so the current directory matters only
 * when the system's link can't be read.
 */
#include "app/AssetsFolder.h"

#include <system_error>

namespace Zoravel::App
{
namespace
{

bool HoldsResources(const std::filesystem::path& folder)
{
    // With an error code, a missing or unreadable path counts as false and doesn't throw.
    std::error_code error;
    return std::filesystem::is_directory(folder / "Resources", error);
}

} // namespace

std::optional<std::filesystem::path> FindAssetsFolder(const std::filesystem::path& executable)
{
    const std::filesystem::path programFolder = executable.parent_path();
    for (const std::filesystem::path& candidate :
         {programFolder / "assets", programFolder / KX_INSTALLED_ASSETS})
        if (HoldsResources(candidate))
            return candidate.lexically_normal();
    return std::nullopt;
}

std::filesystem::path ExecutablePath(const char* argv0)
{
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return self;
    // A null argv0 becomes an empty path, since constructing one from null is undefined.
    std::filesystem::path given = argv0 != nullptr ? argv0 : "";
    return std::filesystem::absolute(given, error);
}

} // namespace Zoravel::App
