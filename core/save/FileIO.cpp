/*
 * Reads and writes save files so that a failed or interrupted save leaves a whole text to load. A
 * save goes to a temporary file, is flushed, and takes the real name by a rename, while the old
 * text lives on as the backup. With a writer, queued saves run as jobs on it; without one they run
 * at once. Direct operations first wait for the writes queued for their path. All system calls
 * that touch a file go through small overridable methods, and the steps built on them throw on
 * failure unless their result says otherwise.
 */
#include "core/save/FileIO.h"

#include "core/save/SaveWriter.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <system_error>
#include <unistd.h>

namespace Kestrix::Util
{

namespace
{
namespace fs = std::filesystem;
using Engine::Debug;
using Engine::Format;

constexpr std::size_t BufferSize = 4096;
// No save file comes near this; anything larger is not one of ours and is not read into memory.
constexpr std::uintmax_t MaxReadSize = 64u << 20;
// SetAside builds names with this and PruneSetAside finds them by it, so both must use the same
// text.
constexpr std::string_view CorruptInfix = ".corrupt-";

[[noreturn]] void ThrowSystemError(int error, const std::string& what, const std::string& path)
{
    throw std::system_error(error, std::generic_category(), what + " '" + path + "'");
}

// Strips spaces and the characters from tab to carriage return at both ends. The result is a view
// into the argument, which must outlive it.
std::string_view Trim(std::string_view text)
{
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string FileName(const std::string& path)
{
    return fs::path(path).filename().string();
}

std::string FolderOf(const std::string& path)
{
    std::string folder = fs::path(path).parent_path().string();
    // A bare file name has an empty parent path, which could not be opened as a folder; "." can.
    return folder.empty() ? std::string(".") : folder;
}

// yyyyMMddTHHmmss of a UTC time.
std::string CompactStamp(Engine::DateTime utc)
{
    // Noon on 1 August 2024 gives 20240801T120000. The zero-padded fields make the stamps sort by
    // time, and PruneSetAside counts on their 15 characters.
    return fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}", utc.Year(), utc.Month(), utc.Day(), utc.Hour(),
                       utc.Minute(), utc.Second());
}
} // namespace

namespace Detail
{
void LogCreatingDataFile(std::string_view typeName)
{
    Debug::Log(Format("{0} data file not found, creating a data file", typeName));
}
} // namespace Detail

// Closes the descriptor on every way out of a scope, through the overridable call.
class FileIO::Descriptor
{
public:
    Descriptor(const FileIO& files, int fd) : files_(files), fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        // A failed open leaves a negative descriptor, and there is nothing to close. The close's
        // result is dropped here; a caller who needs it uses Release.
        if (fd_ >= 0)
            files_.Close(fd_);
    }
    int fd() const { return fd_; }
    // Closes now, answering the close's own result.
    int Release()
    {
        const int fd = fd_;
        // Cleared before the close, so the destructor cannot close the same number again after
        // another open has been given it.
        fd_ = -1;
        return files_.Close(fd);
    }

private:
    const FileIO& files_;
    int fd_;
};

// The system's calls.

int FileIO::Open(const std::string& path, int flags, mode_t mode) const
{
    // O_CLOEXEC keeps the descriptor from being inherited by a program started through exec.
    return ::open(path.c_str(), flags | O_CLOEXEC, mode);
}

ssize_t FileIO::Write(int fd, const char* data, std::size_t size) const
{
    return ::write(fd, data, size);
}

ssize_t FileIO::Read(int fd, char* data, std::size_t size) const
{
    return ::read(fd, data, size);
}

int FileIO::Sync(int fd) const
{
    return ::fsync(fd);
}

int FileIO::Close(int fd) const
{
    return ::close(fd);
}

int FileIO::Rename(const std::string& from, const std::string& to) const
{
    return ::rename(from.c_str(), to.c_str());
}

int FileIO::Link(const std::string& from, const std::string& to) const
{
    return ::link(from.c_str(), to.c_str());
}

int FileIO::Unlink(const std::string& path) const
{
    return ::unlink(path.c_str());
}

int FileIO::Status(const std::string& path, struct stat& status) const
{
    // lstat looks at a symbolic link itself, not its target. A link under a save's name therefore
    // counts as occupied but not as a regular file.
    return ::lstat(path.c_str(), &status);
}

int FileIO::Status(int fd, struct stat& status) const
{
    return ::fstat(fd, &status);
}

std::vector<std::string> FileIO::List(const std::string& folder) const
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    // A folder that cannot be opened gives an empty list, not an error.
    if (dir == nullptr)
        return names;
    while (const dirent* entry = ::readdir(dir))
    {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

// The steps made of them.

std::string FileIO::ReadAllText(const std::string& path) const
{
    AwaitWrites(path);
    return ReadRegularFile(path);
}

// Does not wait for queued writes; callers that need the latest text call AwaitWrites first.
std::string FileIO::ReadRegularFile(const std::string& path) const
{
    // Not through a link, and without waiting for a writer when the name is a pipe.
    Descriptor file(*this, Open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK, 0));
    if (file.fd() < 0)
        ThrowSystemError(errno, "Could not open", path);
    struct stat status = {};
    // Examines the open descriptor, not the path, so the checks hold for the very file that is
    // read below, even if the name changes hands meanwhile.
    if (Status(file.fd(), status) != 0)
        ThrowSystemError(errno, "Could not examine", path);
    if (!S_ISREG(status.st_mode))
        throw std::runtime_error("'" + path + "' is not a regular file");
    if (static_cast<std::uintmax_t>(status.st_size) > MaxReadSize)
        throw std::runtime_error("'" + path + "' is too large for a save file");
    std::string text;
    text.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[BufferSize];
    for (;;)
    {
        const ssize_t got = Read(file.fd(), buffer, sizeof buffer);
        if (got < 0)
        {
            // A signal interrupted the call before any data came; the read is simply repeated.
            if (errno == EINTR)
                continue;
            ThrowSystemError(errno, "Could not read", path);
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
        // The file may have grown since its size was taken, so the limit is checked again as the
        // text builds up.
        if (text.size() > MaxReadSize)
            throw std::runtime_error("'" + path + "' is too large for a save file");
    }
    return text;
}

void FileIO::WriteNewFile(const std::string& path, std::string_view bytes) const
{
    // O_EXCL makes this fail when the name is taken, so callers remove an old file first.
    Descriptor file(*this, Open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644));
    if (file.fd() < 0)
        ThrowSystemError(errno, "Could not create", path);
    std::size_t done = 0;
    while (done < bytes.size())
    {
        const std::size_t piece = std::min(BufferSize, bytes.size() - done);
        const ssize_t written = Write(file.fd(), bytes.data() + done, piece);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            ThrowSystemError(errno, "Could not write", path);
        }
        // A write may take fewer bytes than offered, so the next piece starts after what was
        // really written. 10000 bytes written in full go out as 4096, 4096 and 1808.
        done += static_cast<std::size_t>(written);
    }
    // The data must reach the disk before the caller renames the file; otherwise a power loss
    // could leave the final name on an incomplete text.
    if (Sync(file.fd()) != 0)
        ThrowSystemError(errno, "Could not flush", path);
    // Closed by hand because a close can report a write error, which the destructor would drop.
    if (file.Release() != 0)
        ThrowSystemError(errno, "Could not close", path);
}

void FileIO::RemoveIfPresent(const std::string& path) const
{
    // A file that is already gone is the wanted result, so ENOENT is no failure.
    if (Unlink(path) != 0 && errno != ENOENT)
        ThrowSystemError(errno, "Could not delete", path);
}

void FileIO::SyncFolder(const std::string& path) const
{
    // Makes a rename in the folder durable; file systems that cannot flush a folder are left be.
    const std::string folder = FolderOf(path);
    Descriptor dir(*this, Open(folder, O_RDONLY | O_DIRECTORY, 0));
    // The result is ignored: by now the rename has taken effect and only its durability is in
    // question.
    if (dir.fd() >= 0)
        Sync(dir.fd());
}

std::uintmax_t FileIO::SizeOf(const std::string& path) const
{
    struct stat status = {};
    if (Status(path, status) != 0)
        ThrowSystemError(errno, "Could not examine", path);
    return static_cast<std::uintmax_t>(status.st_size);
}

// The old file becomes the backup while staying in place, so that the name always holds a whole
// text: a second name for the same data, or a flushed copy where links are not supported.
void FileIO::KeepAsBackup(const std::string& path, const std::string& backup) const
{
    // A hard link costs no copying. The later rename moves the path to the new data, while the
    // backup name stays with the old.
    if (Link(path, backup) == 0)
        return;
    if (errno == EEXIST)
    {
        // Something still holds the backup name; it is removed and the link tried once more.
        RemoveIfPresent(backup);
        if (Link(path, backup) == 0)
            return;
    }
    // On a full, failing or read-only disk a copy has no better chance, so these errors end the
    // save. Others, such as links not being supported, go on to the copy below.
    if (errno == ENOSPC || errno == EIO || errno == EROFS || errno == EDQUOT)
        ThrowSystemError(errno, "Could not keep a backup of", path);
    RemoveIfPresent(backup);
    WriteNewFile(backup, ReadRegularFile(path));
}

// Writes straight into the file with no temporary or backup, so an interruption can leave part of
// the text. Failure is answered with false, not thrown.
bool FileIO::WritePlain(const std::string& path, std::string_view contents)
{
    Descriptor file(*this, Open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK, 0644));
    if (file.fd() < 0)
        return false;
    std::size_t done = 0;
    while (done < contents.size())
    {
        const ssize_t written =
            Write(file.fd(), contents.data() + done, std::min(BufferSize, contents.size() - done));
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    // If the flush fails, Release is not reached and the destructor closes the descriptor.
    return Sync(file.fd()) == 0 && file.Release() == 0;
}

// The service's operations.

FileIO::~FileIO()
{
    // Queued jobs hold a pointer to this object, so they must finish before it goes away.
    Flush();
}

void FileIO::AwaitWrites(const std::string& path) const
{
    if (writer_ != nullptr)
        writer_->WaitFor(path);
}

void FileIO::Flush()
{
    if (writer_ != nullptr)
        writer_->Flush();
}

// The caller gets a ticket either way. Without a writer the save is already done on return, and
// its exception is stored in the ticket, not thrown.
WriteTicket FileIO::QueueWriteAllTextWithBackup(const std::string& path, std::string contents)
{
    if (writer_ == nullptr)
    {
        auto ticket = std::make_shared<QueuedWrite>(path);
        try
        {
            WriteUnlessHeld(path, contents);
            ticket->Finish(nullptr);
        }
        catch (...)
        {
            ticket->Finish(std::current_exception());
        }
        return ticket;
    }
    // The job owns copies of the path and the text, since it may run after the caller's strings
    // are gone.
    return writer_->Submit(path, [this, path, contents = std::move(contents)] { WriteUnlessHeld(path, contents); });
}

void FileIO::QueueTryWriteFile(const std::string& path, std::string contents)
{
    if (writer_ == nullptr)
    {
        // The result is dropped: this call gives its caller no word of a failed write.
        WritePlain(path, contents);
        return;
    }
    writer_->Submit(path, [this, path, contents = std::move(contents)] { WritePlain(path, contents); });
}

bool FileIO::TryWriteFile(const std::string& path, std::string_view contents)
{
    AwaitWrites(path);
    return WritePlain(path, contents);
}

void FileIO::Delete(const std::string& path)
{
    AwaitWrites(path);
    RemoveIfPresent(path);
}

// True for a regular file only; Occupied is true for whatever has the name, a folder or a link
// included.
bool FileIO::Exists(const std::string& path) const
{
    AwaitWrites(path);
    struct stat status = {};
    return Status(path, status) == 0 && S_ISREG(status.st_mode);
}

bool FileIO::Occupied(const std::string& path) const
{
    AwaitWrites(path);
    struct stat status = {};
    return Status(path, status) == 0;
}

std::optional<std::uintmax_t> FileIO::FileSize(const std::string& path) const
{
    AwaitWrites(path);
    struct stat status = {};
    if (Status(path, status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return static_cast<std::uintmax_t>(status.st_size);
}

// Tries the file, then its backup, and lists each one that was there but could not be used. With a
// broken file and a good backup, the source is Backup and unreadable holds the file's path. With
// neither present, unreadable stays empty.
ReadReport FileIO::ReadJsonWithBackup(const std::string& path, std::string_view typeName, const Parser& parse)
{
    AwaitWrites(path);
    ReadReport report;
    const bool fileThere = Occupied(path);
    if (fileThere)
    {
        if (ReadJsonObject(path, typeName, parse))
        {
            report.source = ReadReport::Source::File;
            return report;
        }
        report.unreadable.push_back(path);
    }
    const std::string backup = path + ".backup";
    if (!Occupied(backup))
    {
        if (fileThere)
            Debug::Log("No backup found");
        return report;
    }
    // A missing file is tried from its backup too: the backup then holds the last good text.
    Debug::Log("Trying backup " + backup);
    if (ReadJsonObject(backup, typeName, parse))
    {
        report.source = ReadReport::Source::Backup;
        return report;
    }
    report.unreadable.push_back(backup);
    return report;
}

// True once the parser has accepted the text. Exceptions from reading or parsing end here as log
// lines, so the caller can go on to the backup.
bool FileIO::ReadJsonObject(const std::string& path, std::string_view typeName, const Parser& parse)
{
    std::string error;
    // Starting at Failed makes an exception thrown before the parser answers count as a failure.
    ParseOutcome outcome = ParseOutcome::Failed;
    try
    {
        outcome = parse(ReadRegularFile(path), error);
    }
    catch (const std::exception& failure)
    {
        error = failure.what();
    }
    if (outcome == ParseOutcome::Parsed)
    {
        Debug::Log(Format("Successfully loaded {0} from {1} ", typeName, path));
        return true;
    }
    Debug::LogError("Error reading data from " + path);
    Debug::LogError(
        Format("{0} exists {1} size {2}", FileName(path), Occupied(path), FileSize(path).value_or(0)));
    if (outcome == ParseOutcome::Failed)
        Debug::LogError(Format("Exception reading data from {0} : {1}", path, error));
    return false;
}

void FileIO::WriteAllTextWithBackup(const std::string& path, const std::string* contents)
{
    AwaitWrites(path);
    WriteWithBackup(path, contents);
}

bool FileIO::Holds(const std::string& path, std::string_view text) const
{
    // Sizes first: most writes change the size, and the file need not be read for them.
    if (FileSize(path) != text.size())
        return false;
    try
    {
        return ReadRegularFile(path) == text;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

// Skips the write when the file already holds the trimmed text. Besides saving work, this keeps
// the backup one step older; a rewrite would make it equal to the file.
void FileIO::WriteUnlessHeld(const std::string& path, const std::string& contents)
{
    const std::string_view text = Trim(contents);
    if (!text.empty() && Holds(path, text))
        return;
    WriteWithBackup(path, &contents);
}

// Once the new text is checked, the old file gets the backup name, and only then does the rename
// put the new text in place. Up to that rename, path still holds the old text.
void FileIO::WriteWithBackup(const std::string& path, const std::string* contents)
{
    if (contents == nullptr)
    {
        Debug::LogError("Trying to save a null string - aborting");
        return;
    }
    const std::string_view text = Trim(*contents);
    const std::string temporary = path + ".tmp";
    const std::string backup = path + ".backup";
    // The backup goes first, before the text is even looked at; but only while the file is there
    // to become the next one. Without the file the backup is the last good text.
    const bool fileThere = Exists(path);
    if (fileThere)
        RemoveIfPresent(backup);
    if (text.empty())
    {
        Debug::LogError("Attempted to write data that is 0 length - aborting save");
        return;
    }
    const std::uintmax_t byteCount = text.size();
    // A stale temporary file, or anything planted under its name, goes; the new one is created
    // afresh, so the text can land nowhere else.
    RemoveIfPresent(temporary);
    WriteNewFile(temporary, text);
    const std::uintmax_t temporarySize = SizeOf(temporary);
    // Returning here leaves path as it was. The temporary file stays behind until the next write
    // removes it.
    if (temporarySize != byteCount)
    {
        Debug::LogError(Format(
            "Temp Save File size is mismatched to expected contents - aborting save. tmp: {0} data: {1}",
            temporarySize, byteCount));
        return;
    }
    if (fileThere)
    {
        // Taken before the rename, while path still names the old data, to be compared with the
        // backup's size afterwards.
        const std::uintmax_t previousSize = SizeOf(path);
        if (previousSize == 0)
            Debug::LogError("Existing Save File size is empty");
        KeepAsBackup(path, backup);
        if (Rename(temporary, path) != 0)
            ThrowSystemError(errno, "Could not replace", path);
        SyncFolder(path);
        const std::uintmax_t backupSize = SizeOf(backup);
        if (backupSize != previousSize)
            Debug::LogError(
                Format("Backup File size is not the size of the Previous Save. back: {0} prev: {1}",
                       backupSize, previousSize));
    }
    else
    {
        // With no old file there is nothing to back up, and a backup already there is left as it
        // is.
        if (Rename(temporary, path) != 0)
            ThrowSystemError(errno, "Could not move", temporary);
        SyncFolder(path);
    }
    const std::uintmax_t fileSize = SizeOf(path);
    if (fileSize != byteCount)
        Debug::LogError(Format("Save File size is mismatched to expected contents. file: {0} data: {1}",
                               fileSize, byteCount));
}

// Swaps in the contents exactly as given: no trimming, no backup, and empty text is allowed.
void FileIO::ReplaceFile(const std::string& path, std::string_view contents)
{
    AwaitWrites(path);
    const std::string temporary = path + ".tmp";
    RemoveIfPresent(temporary);
    try
    {
        WriteNewFile(temporary, contents);
    }
    catch (...)
    {
        // Unlink's result is ignored so that the write's own exception is the one that reaches the
        // caller.
        Unlink(temporary);
        throw;
    }
    if (Rename(temporary, path) != 0)
        ThrowSystemError(errno, "Could not replace", path);
    SyncFolder(path);
}

void FileIO::Move(const std::string& from, const std::string& to)
{
    AwaitWrites(from);
    AwaitWrites(to);
    // A rename replaces a file already at the target and works only within one file system.
    if (Rename(from, to) != 0)
        ThrowSystemError(errno, "Could not move", from);
    SyncFolder(to);
}

std::string FileIO::SetAside(const std::string& path)
{
    AwaitWrites(path);
    const std::string stem = path + std::string(CorruptInfix) + CompactStamp(Engine::DateTime::UtcNow());
    std::string target = stem;
    // A rename would overwrite an existing target, so a taken name gets a number: a second copy in
    // the same second ends in "-2", the third in "-3".
    for (int n = 2; Occupied(target); ++n)
        target = stem + "-" + std::to_string(n);
    if (Rename(path, target) != 0)
        ThrowSystemError(errno, "Could not set aside", path);
    SyncFolder(path);
    Debug::LogError(Format("Unreadable save file {0} kept as {1}", FileName(path), FileName(target)));
    PruneSetAside(path);
    return target;
}

// Deletes the oldest set-aside copies of this file until KeptCorruptCopies remain.
void FileIO::PruneSetAside(const std::string& path) const
{
    const std::string prefix = FileName(path) + std::string(CorruptInfix);
    std::vector<std::string> copies;
    for (std::string& name : List(FolderOf(path)))
        if (name.starts_with(prefix))
            copies.push_back(std::move(name));
    if (copies.size() <= KeptCorruptCopies)
        return;
    // The stamps sort as the times do, and a second copy of the same second after the first.
    std::sort(copies.begin(), copies.end(),
              [&](const std::string& a, const std::string& b)
              {
                  // Compares the prefix and the 15-character stamp. Within one second the shorter
                  // name is older: no suffix comes before "-2", and "-9" before "-10", which plain
                  // text order would reverse.
                  if (a.size() != b.size() && a.compare(0, prefix.size() + 15, b, 0, prefix.size() + 15) == 0)
                      return a.size() < b.size();
                  return a < b;
              });
    const std::string folder = FolderOf(path);
    // Adding on the left avoids an unsigned subtraction. If 3 were kept out of 5, indexes 0 and 1
    // would go, the oldest two.
    for (std::size_t i = 0; i + KeptCorruptCopies < copies.size(); ++i)
        Unlink((fs::path(folder) / copies[i]).string()); // a folder set aside stays: it is not ours to empty
}

} // namespace Kestrix::Util
