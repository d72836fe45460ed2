/*
 * Swaps several files for new texts in steps that a later start can finish or undo. The journal is
 * the turning point: before it exists only temporaries have been written, and deleting them is
 * enough; once it exists, a kill is carried forward, and a failure rewrites it as back before
 * anything is undone. The undo in the same process goes by flags held in memory, while recovery
 * after a kill has only the journal and looks at which files are on disk.
 */
#include "core/save/ReplaceTogether.h"

#include "core/save/IFileIO.h"
#include "platform/engine/Debug.h"

#include <exception>
#include <sstream>
#include <stdexcept>

namespace Kestrix::SaveData
{

namespace
{

constexpr std::string_view Forward = "forward";
constexpr std::string_view Back = "back";

// Only path and existed go into the journal. The two move flags are set as the steps succeed and
// are lost with the process, so a list from ReadJournal has them false and cannot be handed to
// PutBack.
struct Replacement
{
    std::string path;
    bool existed = false;
    bool movedAside = false;
    bool placed = false;

    // Recovery builds both names again from the path, so with other suffixes it would not find
    // what an earlier run left.
    std::string Temporary() const { return path + ".tmp"; }
    std::string Aside() const { return path + ".replaced"; }
};

// One line per target, "1 " when a file was there before, "0 " when not.
std::string JournalText(std::string_view direction, const std::vector<Replacement>& replacements)
{
    std::string text(direction);
    text += '\n';
    for (const Replacement& replacement : replacements)
    {
        text += replacement.existed ? "1 " : "0 ";
        text += replacement.path;
        text += '\n';
    }
    return text;
}

// Also false when the direction stands alone without targets. The vector may already hold some
// entries by then, so the caller must not use it after a failure.
bool ReadJournal(const std::string& text, std::string& direction, std::vector<Replacement>& replacements)
{
    std::istringstream lines(text);
    if (!std::getline(lines, direction) || (direction != Forward && direction != Back))
        return false;
    for (std::string line; std::getline(lines, line);)
    {
        // A digit, a space and at least one character of path: "1 /s/a.json" gives existed true
        // and the path from index 2.
        if (line.size() < 3 || (line[0] != '0' && line[0] != '1') || line[1] != ' ')
            return false;
        replacements.push_back({line.substr(2), line[0] == '1'});
    }
    return !replacements.empty();
}

// Puts back what was moved and removes what was written; a step that fails is logged and the
// others still run.
void PutBack(Util::IFileIO& files, const std::vector<Replacement>& replacements)
{
    for (auto it = replacements.rbegin(); it != replacements.rend(); ++it)
    {
        try
        {
            // The new file goes before the old one comes back to its name. A throw skips the rest
            // of this target's steps only.
            if (it->placed)
                files.Delete(it->path);
            if (it->movedAside)
                files.Move(it->Aside(), it->path);
            files.Delete(it->Temporary());
        }
        catch (const std::exception& e)
        {
            Engine::Debug::LogError("Could not put back " + it->path + ": " + e.what());
        }
    }
}

void DeleteTemporaries(Util::IFileIO& files, const std::vector<Replacement>& replacements)
{
    for (const Replacement& replacement : replacements)
    {
        try
        {
            files.Delete(replacement.Temporary());
        }
        catch (const std::exception& e)
        {
            Engine::Debug::LogError("Could not remove " + replacement.Temporary() + ": " + e.what());
        }
    }
}

// Every new text was written before the journal: each one not yet in place goes there.
void RollForward(Util::IFileIO& files, const std::vector<Replacement>& replacements)
{
    for (const Replacement& replacement : replacements)
    {
        // No temporary means that this text is in place already, so a second run does no harm.
        if (files.Exists(replacement.Temporary()))
            files.Move(replacement.Temporary(), replacement.path);
        files.Delete(replacement.Aside());
    }
}

// Each target gets back what was there: the copy moved aside, or no file at all.
void RollBack(Util::IFileIO& files, const std::vector<Replacement>& replacements)
{
    for (auto it = replacements.rbegin(); it != replacements.rend(); ++it)
    {
        // A copy moved aside is the old text, whatever stands at the path now. With no copy, a
        // target that existed before was not moved or is already back, and is left alone.
        if (files.Exists(it->Aside()))
            files.Move(it->Aside(), it->path);
        else if (!it->existed)
            files.Delete(it->path);
        files.Delete(it->Temporary());
    }
}

} // namespace

void ReplaceTogether(Util::IFileIO& files, const std::string& journalPath,
                     const std::vector<std::pair<std::string, std::string>>& pathsAndTexts)
{
    std::vector<Replacement> replacements;
    replacements.reserve(pathsAndTexts.size());
    for (const auto& [path, text] : pathsAndTexts)
    {
        // The journal keeps one path to a line, so a line break would split it, and ReadJournal
        // refuses a line with an empty path.
        if (path.empty() || path.find('\n') != std::string::npos)
        {
            DeleteTemporaries(files, replacements);
            throw std::invalid_argument("A file to replace needs a name on one line");
        }
        // Listed before its temporary is written, so what a failed write leaves is deleted with
        // the rest.
        replacements.push_back({path, files.Occupied(path)});
        if (!files.TryWriteFile(replacements.back().Temporary(), text))
        {
            DeleteTemporaries(files, replacements);
            throw std::runtime_error("Could not write '" + replacements.back().Temporary() + "'");
        }
    }
    if (replacements.empty())
        return;
    try
    {
        files.ReplaceFile(journalPath, JournalText(Forward, replacements));
    }
    catch (...)
    {
        DeleteTemporaries(files, replacements);
        throw;
    }
    try
    {
        for (Replacement& replacement : replacements)
        {
            if (files.Occupied(replacement.path))
            {
                // The flag follows the move, so PutBack undoes only what was done.
                files.Move(replacement.path, replacement.Aside());
                replacement.movedAside = true;
            }
            files.Move(replacement.Temporary(), replacement.path);
            replacement.placed = true;
        }
    }
    catch (...)
    {
        // A kill while putting back must undo the rest, not finish the replace.
        try
        {
            files.ReplaceFile(journalPath, JournalText(Back, replacements));
        }
        catch (const std::exception& e)
        {
            Engine::Debug::LogError("Could not turn the replace journal round: " + std::string(e.what()));
        }
        PutBack(files, replacements);
        try
        {
            // Comes after the putting back, so that a kill before this point still finds the
            // journal.
            files.Delete(journalPath);
        }
        catch (const std::exception& e)
        {
            Engine::Debug::LogError("Could not remove the replace journal: " + std::string(e.what()));
        }
        throw;
    }
    // The copies go before the journal: a journal without them is a replace that has ended.
    for (const Replacement& replacement : replacements)
        if (replacement.movedAside)
            files.Delete(replacement.Aside());
    files.Delete(journalPath);
}

void FinishInterruptedReplace(Util::IFileIO& files, const std::string& journalPath)
{
    if (!files.Occupied(journalPath))
        return;
    try
    {
        std::string direction;
        std::vector<Replacement> replacements;
        if (!ReadJournal(files.ReadAllText(journalPath), direction, replacements))
        {
            // Only this code writes it, in one step: a journal that does not read is damage.
            Engine::Debug::LogWarning("The replace journal " + journalPath + " cannot be read; the files stay as they are");
            // Moved out of the way, so the next start does not meet it again.
            files.SetAside(journalPath);
            return;
        }
        Engine::Debug::LogWarning(std::string("A replace of ") + std::to_string(replacements.size()) +
                                  " files was interrupted; it is " +
                                  (direction == Forward ? "finished" : "undone") + " now");
        if (direction == Forward)
            RollForward(files, replacements);
        else
            RollBack(files, replacements);
        files.Delete(journalPath);
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogError("Could not finish an interrupted replace: " + std::string(e.what()));
    }
}

} // namespace Kestrix::SaveData
