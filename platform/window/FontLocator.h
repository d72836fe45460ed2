#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine
{

// Finds a font file on the system: the named file anywhere under the font folders, else any
// TrueType font of the same family (its name's start before the extension), else none.
class FontLocator
{
public:
    // The usual font folders: the user's ($XDG_DATA_HOME/fonts, ~/.local/share/fonts, ~/.fonts),
    // then "fonts" under every $XDG_DATA_DIRS entry (/usr/local/share and /usr/share when unset),
    // and the standard /usr/local/share/fonts and /usr/share/fonts in any case.
    static std::vector<std::filesystem::path> SystemFolders();

    static std::optional<std::filesystem::path> Find(std::string_view fileName,
                                                     const std::vector<std::filesystem::path>& folders);
};

} // namespace Engine
