#pragma once

#include "core/save/IFileIO.h"
#include "core/save/SaveWriter.h"
#include "platform/di/Deps.h"

#include <cstddef>
#include <sys/stat.h>
#include <sys/types.h>

namespace Kestrix::Util
{

// The file service on the local file system. Writes go through path + ".tmp", created afresh
// (never through a link planted under that name) and flushed to the disk, and replace the file
// in one rename after the old file has become path + ".backup" (a hard link, or a copy where
// links are not possible), so that a crash at any moment leaves the old or the new text
// readable. Without the file, its backup is the last good text and stays until the file is back.
// Reads take regular files only and never block. Failures of the file system itself throw
// std::system_error; the size checks only log.
//
// Built on the run's save writer, it makes the writes handed over on the writer's thread and
// every other operation waits for the writes of its file first; built without one (tests,
// tools), it makes them at once. A write handed over of a text the file holds already is not
// made again. The file service is used from the main thread; the writer is the only other.
//
// Every operation is made of the few file-system calls below, so that a test can fail any one
// of them, as a full disk or a failing device would. A subclass that overrides them flushes in
// its own destructor, so that no write of the writer calls into it once it is gone.
class FileIO : public IFileIO
{
public:
    using Inject = Di::Deps<SaveWriter&>;

    FileIO() = default;
    explicit FileIO(SaveWriter& writer) : writer_(&writer) {}
    FileIO(const FileIO&) = delete;
    FileIO& operator=(const FileIO&) = delete;
    // Waits for the writes handed over, which call into this service.
    ~FileIO() override;

    WriteTicket QueueWriteAllTextWithBackup(const std::string& path, std::string contents) override;
    void QueueTryWriteFile(const std::string& path, std::string contents) override;
    void Flush() override;
    bool TryWriteFile(const std::string& path, std::string_view contents) override;
    void Delete(const std::string& path) override;
    bool Exists(const std::string& path) const override;
    bool Occupied(const std::string& path) const override;
    std::optional<std::uintmax_t> FileSize(const std::string& path) const override;
    std::string ReadAllText(const std::string& path) const override;
    ReadReport ReadJsonWithBackup(const std::string& path, std::string_view typeName,
                                  const Parser& parse) override;
    void WriteAllTextWithBackup(const std::string& path, const std::string* contents) override;
    void ReplaceFile(const std::string& path, std::string_view contents) override;
    void Move(const std::string& from, const std::string& to) override;
    std::string SetAside(const std::string& path) override;

    // How many set-aside copies of one name are kept; older ones go.
    static constexpr std::size_t KeptCorruptCopies = 3;

protected:
    // The system's calls, answering as they do (-1 and errno on failure).
    virtual int Open(const std::string& path, int flags, mode_t mode) const;
    virtual ssize_t Write(int fd, const char* data, std::size_t size) const;
    virtual ssize_t Read(int fd, char* data, std::size_t size) const;
    virtual int Sync(int fd) const;
    virtual int Close(int fd) const;
    virtual int Rename(const std::string& from, const std::string& to) const;
    virtual int Link(const std::string& from, const std::string& to) const;
    virtual int Unlink(const std::string& path) const;
    // The name itself, a link not followed (lstat); of an open file (fstat).
    virtual int Status(const std::string& path, struct stat& status) const;
    virtual int Status(int fd, struct stat& status) const;
    // The names in a folder; empty when it cannot be listed.
    virtual std::vector<std::string> List(const std::string& folder) const;

private:
    class Descriptor;

    // Waits until the writer has nothing of the file at path to write.
    void AwaitWrites(const std::string& path) const;
    // The write protocol, unless the file holds that very text already.
    void WriteUnlessHeld(const std::string& path, const std::string& contents);
    bool Holds(const std::string& path, std::string_view text) const;
    void WriteWithBackup(const std::string& path, const std::string* contents);
    bool WritePlain(const std::string& path, std::string_view contents);

    // One file through the parser, with the logs of a failure; true when parsed.
    bool ReadJsonObject(const std::string& path, std::string_view typeName, const Parser& parse);
    std::string ReadRegularFile(const std::string& path) const;
    // Creates the file, which must not exist, writes the bytes through to the disk and closes it.
    void WriteNewFile(const std::string& path, std::string_view bytes) const;
    void RemoveIfPresent(const std::string& path) const;
    void KeepAsBackup(const std::string& path, const std::string& backup) const;
    void SyncFolder(const std::string& path) const;
    std::uintmax_t SizeOf(const std::string& path) const;
    void PruneSetAside(const std::string& path) const;

    SaveWriter* writer_ = nullptr; // none: writes are made at once
};

} // namespace Kestrix::Util
