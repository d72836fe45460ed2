#include "core/save/FileIO.h"

#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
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

[[noreturn]] void ThrowSystemError(const std::string& what, const std::string& path)
{
    throw std::system_error(errno, std::generic_category(), what + " '" + path + "'");
}

// Creates or truncates the file and writes the bytes through to the disk.
void WriteThrough(const std::string& path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        ThrowSystemError("Could not create", path);
    std::size_t done = 0;
    while (done < bytes.size())
    {
        const std::size_t piece = std::min(BufferSize, bytes.size() - done);
        const ssize_t written = ::write(fd, bytes.data() + done, piece);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            errno = error;
            ThrowSystemError("Could not write", path);
        }
        done += static_cast<std::size_t>(written);
    }
    if (::fsync(fd) != 0)
    {
        const int error = errno;
        ::close(fd);
        errno = error;
        ThrowSystemError("Could not flush", path);
    }
    if (::close(fd) != 0)
        ThrowSystemError("Could not close", path);
}

std::string ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::system_error(errno, std::generic_category(), "Could not open '" + path + "'");
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad())
        throw std::system_error(errno, std::generic_category(), "Could not read '" + path + "'");
    return std::move(text).str();
}

// Makes a rename in the folder durable; file systems that cannot flush a folder are left be.
void SyncFolder(const std::string& path)
{
    std::string folder = fs::path(path).parent_path().string();
    if (folder.empty())
        folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The old file becomes the backup while staying in place, so that the name always holds a whole
// text: a second name for the same data, or a flushed copy where links are not supported.
void KeepAsBackup(const std::string& path, const std::string& backup)
{
    if (::link(path.c_str(), backup.c_str()) == 0)
        return;
    if (errno == EEXIST)
    {
        fs::remove(backup);
        if (::link(path.c_str(), backup.c_str()) == 0)
            return;
    }
    WriteThrough(backup, ReadAll(path));
}

std::string_view Trim(std::string_view text)
{
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}
} // namespace

namespace Detail
{
void LogCreatingDataFile(std::string_view typeName)
{
    Debug::Log(Format("{0} data file not found, creating a data file", typeName));
}
} // namespace Detail

bool FileIO::TryWriteFile(const std::string& path, std::string_view contents)
{
    try
    {
        WriteThrough(path, contents);
        return true;
    }
    catch (...)
    {
        return false;
    }
}

void FileIO::Delete(const std::string& path)
{
    fs::remove(path);
}

bool FileIO::Exists(const std::string& path) const
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool FileIO::ReadJsonWithBackup(const std::string& path, std::string_view typeName, const Parser& parse)
{
    if (!Exists(path))
        return false;
    if (ReadJsonObject(path, typeName, parse))
        return true;
    const std::string backup = path + ".backup";
    if (!Exists(backup))
    {
        Debug::Log("No backup found");
        return false;
    }
    Debug::Log("Trying backup " + backup);
    // An unreadable backup is logged like the file and answers nothing: the caller decides.
    return ReadJsonObject(backup, typeName, parse);
}

bool FileIO::ReadJsonObject(const std::string& path, std::string_view typeName, const Parser& parse)
{
    std::string error;
    ParseOutcome outcome = ParseOutcome::Failed;
    try
    {
        outcome = parse(ReadAll(path), error);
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
    std::error_code sizeError;
    const bool exists = Exists(path);
    const auto size = exists ? fs::file_size(path, sizeError) : 0;
    Debug::LogError("Error reading data from " + path);
    Debug::LogError(Format("{0} exists {1} size {2}", fs::path(path).filename().string(), exists,
                           sizeError ? std::uintmax_t{0} : size));
    if (outcome == ParseOutcome::Failed)
        Debug::LogError(Format("Exception reading data from {0} : {1}", path, error));
    return false;
}

void FileIO::WriteAllTextWithBackup(const std::string& path, const std::string* contents)
{
    if (contents == nullptr)
    {
        Debug::LogError("Trying to save a null string - aborting");
        return;
    }
    const std::string_view text = Trim(*contents);
    const std::string temporary = path + ".tmp";
    const std::string backup = path + ".backup";
    // The backup goes first, before the text is even looked at.
    if (Exists(backup))
        fs::remove(backup);
    if (text.empty())
    {
        Debug::LogError("Attempted to write data that is 0 length - aborting save");
        return;
    }
    const std::uintmax_t byteCount = text.size();
    WriteThrough(temporary, text);
    const std::uintmax_t temporarySize = fs::file_size(temporary);
    if (temporarySize != byteCount)
    {
        Debug::LogError(Format(
            "Temp Save File size is mismatched to expected contents - aborting save. tmp: {0} data: {1}",
            temporarySize, byteCount));
        return;
    }
    if (Exists(path))
    {
        const std::uintmax_t previousSize = fs::file_size(path);
        if (previousSize == 0)
            Debug::LogError("Existing Save File size is empty");
        KeepAsBackup(path, backup);
        if (::rename(temporary.c_str(), path.c_str()) != 0)
            ThrowSystemError("Could not replace", path);
        SyncFolder(path);
        const std::uintmax_t backupSize = fs::file_size(backup);
        if (backupSize != previousSize)
            Debug::LogError(
                Format("Backup File size is not the size of the Previous Save. back: {0} prev: {1}",
                       backupSize, previousSize));
    }
    else
    {
        if (::rename(temporary.c_str(), path.c_str()) != 0)
            ThrowSystemError("Could not move", temporary);
        SyncFolder(path);
    }
    const std::uintmax_t fileSize = fs::file_size(path);
    if (fileSize != byteCount)
        Debug::LogError(Format("Save File size is mismatched to expected contents. file: {0} data: {1}",
                               fileSize, byteCount));
}

} // namespace Kestrix::Util
