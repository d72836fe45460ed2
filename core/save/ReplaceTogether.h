#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kestrix::Util
{
class IFileIO;
}

namespace Kestrix::SaveData
{

// The journal of a replace under way, beside the save files.
inline constexpr std::string_view ReplaceJournalName = "replacing.journal";

// Gives several files new texts so that either all of them change or none does, even when the
// process is killed part-way: every text is first written to a temporary file beside its target
// (path + ".tmp"); then the journal (journalPath) lists the targets, and only then are the new
// files renamed over their targets, each old file moved aside (path + ".replaced") until every
// new one is in place. A failure turns the journal round, removes the temporaries, puts back
// what was moved and throws; the old files are then as they were. Paths may not hold a line
// break.
void ReplaceTogether(Util::IFileIO& files, const std::string& journalPath,
                     const std::vector<std::pair<std::string, std::string>>& pathsAndTexts);

// Ends a replace that a killed process left under way, as its journal says: one that had all
// its new texts written goes on to its end, one that was being undone is undone. Without a
// journal nothing is touched. Safe to run any number of times, from every manager of the folder
// before it reads; a step that fails is logged and left for the next run.
void FinishInterruptedReplace(Util::IFileIO& files, const std::string& journalPath);

} // namespace Kestrix::SaveData
