#pragma once

#include <filesystem>
#include <stdexcept>

namespace Zoravel::App
{

// Another game already runs on the data folder.
class FolderInUse : public std::runtime_error
{
public:
    explicit FolderInUse(const std::filesystem::path& folder);
};

// One game per data folder: an advisory lock on "tarnwick.lock" in the folder, held from the
// start of the run to its end. Two games on one folder would write the same save files over
// each other. The system drops the lock with the process however it ends, so a killed game never
// locks the next one out. A folder where the lock file cannot be made (read-only, full) runs
// unlocked: there is nothing to protect from a second writer there.
class DataFolderLock
{
public:
    // Throws FolderInUse when another game holds the folder.
    explicit DataFolderLock(const std::filesystem::path& folder);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    static constexpr const char* FileName = "tarnwick.lock";

private:
    int fd_ = -1;
};

} // namespace Zoravel::App
