#pragma once

#include <filesystem>
#include <optional>

namespace Zoravel::App
{

// The shipped data assets of the executable at `executable`: the folder "assets" beside it (where
// the build tree links the source tree's), else the installed one, found from the executable's
// folder by the relative path from the install prefix's program folder to its data folder (so an
// installed tree may move). Nothing when neither holds the game's resources.
std::optional<std::filesystem::path> FindAssetsFolder(const std::filesystem::path& executable);

// The running program's file: the system's link to it, else argv0 as given.
std::filesystem::path ExecutablePath(const char* argv0);

} // namespace Zoravel::App
