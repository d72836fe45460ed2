/*
 * Lists the font folders from the environment and searches them for a font file. Find walks each
 * folder in the order given, returning at once on an exact name and otherwise remembering the
 * first family match and the first font seen. Those fallbacks apply only after the last folder, so
 * a miss costs a full walk of them all.
 */
#include "platform/window/FontLocator.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>

namespace Engine
{
namespace
{

std::string Env(const char* name)
{
    // getenv returns null for an unset variable, which a std::string must not be built from;
    // callers treat unset and empty alike.
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Sorted, so the choice does not depend on the order the file system lists folders in.
std::vector<std::filesystem::path> FontFiles(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // A missing folder gives an empty list, so callers can pass folders that may not exist.
    if (!std::filesystem::is_directory(folder, error))
        return files;
    const auto options = std::filesystem::directory_options::follow_directory_symlink |
                         std::filesystem::directory_options::skip_permission_denied;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, options, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        // Direct children have depth 0, so files up to six folders down are found. The limit also
        // ends walks through symlink cycles, as links are followed.
        if (it.depth() > 6)
        {
            it.disable_recursion_pending();
            continue;
        }
        std::string extension = it->path().extension().string();
        // Lower-cased so that "FONT.TTF" counts too; tolower needs an unsigned char value, as a
        // negative char is undefined behaviour.
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension == ".ttf" && it->is_regular_file(error))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

std::vector<std::filesystem::path> FontLocator::SystemFolders()
{
    std::vector<std::filesystem::path> folders;
    const std::string home = Env("HOME");
    const std::string dataHome = Env("XDG_DATA_HOME");
    if (!dataHome.empty())
        folders.emplace_back(std::filesystem::path(dataHome) / "fonts");
    if (!home.empty())
    {
        folders.emplace_back(std::filesystem::path(home) / ".local" / "share" / "fonts");
        folders.emplace_back(std::filesystem::path(home) / ".fonts");
    }
    std::string dataDirs = Env("XDG_DATA_DIRS");
    if (dataDirs.empty())
        dataDirs = "/usr/local/share:/usr/share";
    std::size_t start = 0;
    while (start <= dataDirs.size())
    {
        // The last entry has no colon, so npos is cut to the length and the next start ends the
        // loop. "/a::/b" gives /a/fonts and /b/fonts, the empty entry between them being skipped.
        const std::size_t end = std::min(dataDirs.find(':', start), dataDirs.size());
        if (end > start)
            folders.emplace_back(std::filesystem::path(dataDirs.substr(start, end - start)) / "fonts");
        start = end + 1;
    }
    // The standard folders even when the data directories leave them out.
    for (const char* standard : {"/usr/local/share/fonts", "/usr/share/fonts"})
        if (std::find(folders.begin(), folders.end(), std::filesystem::path(standard)) == folders.end())
            folders.emplace_back(standard);
    return folders;
}

std::optional<std::filesystem::path> FontLocator::Find(std::string_view fileName,
                                                       const std::vector<std::filesystem::path>& folders)
{
    // A plain prefix: "DejaVuSans" matches "DejaVuSans-Bold.ttf" but also "DejaVuSansMono.ttf".
    const std::string family = std::filesystem::path(fileName).stem().string();
    std::optional<std::filesystem::path> sameFamily;
    std::optional<std::filesystem::path> anyFont;
    for (const auto& folder : folders)
    {
        for (const auto& file : FontFiles(folder))
        {
            const std::string name = file.filename().string();
            // Case-sensitive, unlike the extension test.
            if (name == fileName)
                return file;
            // Only the first match is kept, so earlier folders win, then the sorted order within a
            // folder.
            if (!sameFamily && name.starts_with(family))
                sameFamily = file;
            if (!anyFont)
                anyFont = file;
        }
    }
    return sameFamily ? sameFamily : anyFont;
}

} // namespace Engine
