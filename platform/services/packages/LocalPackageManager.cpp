/*
 * Reads the package names from the file, one a line without the blanks around them; the flags do
 * not change the answer.
 */
#include "platform/services/packages/LocalPackageManager.h"

#include <fstream>
#include <string>

namespace Services
{

std::vector<ApplicationInfo> LocalPackageManager::GetInstalledApplications(int) const
{
    std::vector<ApplicationInfo> installed;
    if (file_.empty())
        return installed;
    std::ifstream in(file_);
    std::string line;
    while (std::getline(in, line))
    {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        // In "  a.b \r" first is 2 and last is 4, which gives three characters, "a.b".
        const auto last = line.find_last_not_of(" \t\r");
        installed.push_back({line.substr(first, last - first + 1)});
    }
    return installed;
}

} // namespace Services
