/*
 * Takes a non-blocking exclusive flock on a file in the data folder at construction and lets it go
 * by closing the descriptor at destruction.
 */
#include "app/DataFolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace Zoravel::App
{

FolderInUse::FolderInUse(const std::filesystem::path& folder)
    : std::runtime_error("the data folder " + folder.string() + " is in use by another game")
{
}

DataFolderLock::DataFolderLock(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string path = (folder / FileName).string();
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0)
        return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
        return;
    // close may overwrite errno, so the reason is saved first; only EWOULDBLOCK, a lock held
    // elsewhere, becomes FolderInUse, and other failures run unlocked.
    const int reason = errno;
    ::close(fd_);
    fd_ = -1;
    if (reason == EWOULDBLOCK)
        throw FolderInUse(folder);
}

DataFolderLock::~DataFolderLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace Zoravel::App
