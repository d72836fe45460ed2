#include "core/save/ReplaceTogether.h"

#include "core/save/IFileIO.h"
#include "platform/engine/Debug.h"

#include <exception>
#include <stdexcept>

namespace Kestrix::SaveData
{

namespace
{

struct Replacement
{
    std::string path;
    std::string temporary;
    std::string aside;
    bool movedAside = false;
    bool placed = false;
};

// Puts back what was moved and removes what was written; a step that fails is logged and the
// others still run.
void PutBack(Util::IFileIO& files, std::vector<Replacement>& replacements)
{
    for (auto it = replacements.rbegin(); it != replacements.rend(); ++it)
    {
        try
        {
            if (it->placed)
                files.Delete(it->path);
            if (it->movedAside)
                files.Move(it->aside, it->path);
            files.Delete(it->temporary);
        }
        catch (const std::exception& e)
        {
            Engine::Debug::LogError("Could not put back " + it->path + ": " + e.what());
        }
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
            if (files.Occupied(replacement.path))
            {
                files.Move(replacement.path, replacement.aside);
                replacement.movedAside = true;
            }
            files.Move(replacement.temporary, replacement.path);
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
