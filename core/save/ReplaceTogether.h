#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Kestrix::Util
{
class IFileIO;
}

namespace Kestrix::SaveData
{

// Gives several files new texts so that either all of them change or none does: every text is
// first written to a temporary file beside its target (path + ".tmp"), and only when all are
// written are they renamed over their targets, each old file moved aside (path + ".replaced")
// until every new one is in place. A failure removes the temporaries, puts back what was moved
// and throws; the old files are then as they were.
void ReplaceTogether(Util::IFileIO& files, const std::vector<std::pair<std::string, std::string>>& pathsAndTexts);

} // namespace Kestrix::SaveData
