#include "core/save/ReplaceTogether.h"

#include "core/save/IFileIO.h"
#include "platform/engine/Debug.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace Kestrix::SaveData
{

namespace
{
namespace fs = std::filesystem;

struct Replacement
{
    std::string path;
    std::string temporary;
    std::string aside;
    bool movedAside = false;
    bool placed = false;
};

void PutBack(Util::IFileIO& files, std::vector<Replacement>& replacements)
{
    for (auto it = replacements.rbegin(); it != replacements.rend(); ++it)
    {
        std::error_code error;
        if (it->placed)
            fs::remove(it->path, error);
        if (it->movedAside)
        {
            fs::rename(it->aside, it->path, error);
            if (error)
                Engine::Debug::LogError("Could not put back " + it->path + ": " + error.message());
        }
        files.Delete(it->temporary);
    }
}
} // namespace

void ReplaceTogether(Util::IFileIO& files, const std::vector<std::pair<std::string, std::string>>& pathsAndTexts)
{
    std::vector<Replacement> replacements;
    replacements.reserve(pathsAndTexts.size());
    for (const auto& [path, text] : pathsAndTexts)
    {
        replacements.push_back({path, path + ".tmp", path + ".replaced"});
        if (!files.TryWriteFile(replacements.back().temporary, text))
        {
            PutBack(files, replacements);
            throw std::runtime_error("Could not write '" + replacements.back().temporary + "'");
        }
    }
    try
    {
        for (Replacement& replacement : replacements)
        {
            if (files.Exists(replacement.path))
            {
                fs::rename(replacement.path, replacement.aside);
                replacement.movedAside = true;
            }
            fs::rename(replacement.temporary, replacement.path);
            replacement.placed = true;
        }
    }
    catch (...)
    {
        PutBack(files, replacements);
        throw;
    }
    for (const Replacement& replacement : replacements)
        if (replacement.movedAside)
            files.Delete(replacement.aside);
}

} // namespace Kestrix::SaveData
