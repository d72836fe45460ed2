#pragma once

#include "core/save/FileIO.h"
#include "core/save/SaveWriter.h"
#include "core/util/errors/IExceptionHandler.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Kestrix::SaveData::Tests
{

// Records what the save managers report.
class RecordingExceptionHandler final : public Util::IExceptionHandler
{
public:
    struct Fatal
    {
        std::string reason;
        std::string message;
    };

    void FatalErrorScreen(const std::string& reason, const std::string& message) override
    {
        fatals.push_back({reason, message});
    }
    void LogException(const std::string& condition, const std::exception& x) override
    {
        logged.push_back(condition + ": " + x.what());
    }

    std::vector<Fatal> fatals;
    std::vector<std::string> logged;
};

// The real file service (on a writer when given one), counting the protocol writes handed over
// or made per file name, and failing the writes of chosen names as a full disk would (those are
// not counted).
class CountingFileIO final : public Util::IFileIO
{
public:
    CountingFileIO() = default;
    explicit CountingFileIO(Util::SaveWriter& writer) : files(writer) {}

    Util::WriteTicket QueueWriteAllTextWithBackup(const std::string& path, std::string contents) override
    {
        if (failing.count(Name(path)))
        {
            auto failed = std::make_shared<Util::QueuedWrite>(path);
            failed->Finish(std::make_exception_ptr(NoSpace(path)));
            return failed;
        }
        ++writes[Name(path)];
        return files.QueueWriteAllTextWithBackup(path, std::move(contents));
    }
    void QueueTryWriteFile(const std::string& path, std::string contents) override
    {
        if (!failing.count(Name(path)))
            files.QueueTryWriteFile(path, std::move(contents));
    }
    void Flush() override { files.Flush(); }

    bool TryWriteFile(const std::string& path, std::string_view contents) override
    {
        if (failing.count(Name(path)))
            return false;
        return files.TryWriteFile(path, contents);
    }
    void Delete(const std::string& path) override { files.Delete(path); }
    bool Exists(const std::string& path) const override { return files.Exists(path); }
    bool Occupied(const std::string& path) const override { return files.Occupied(path); }
    std::optional<std::uintmax_t> FileSize(const std::string& path) const override
    {
        return files.FileSize(path);
    }
    std::string ReadAllText(const std::string& path) const override { return files.ReadAllText(path); }
    Util::ReadReport ReadJsonWithBackup(const std::string& path, std::string_view typeName,
                                        const Parser& parse) override
    {
        return files.ReadJsonWithBackup(path, typeName, parse);
    }
    void WriteAllTextWithBackup(const std::string& path, const std::string* contents) override
    {
        FailIfChosen(path);
        ++writes[Name(path)];
        files.WriteAllTextWithBackup(path, contents);
    }
    void ReplaceFile(const std::string& path, std::string_view contents) override
    {
        FailIfChosen(path + ".tmp");
        files.ReplaceFile(path, contents);
    }
    void Move(const std::string& from, const std::string& to) override { files.Move(from, to); }
    std::string SetAside(const std::string& path) override { return files.SetAside(path); }

    int Writes(const std::string& name) const
    {
        const auto found = writes.find(name);
        return found == writes.end() ? 0 : found->second;
    }

    Util::FileIO files;
    std::map<std::string, int> writes; // file name → protocol writes
    std::set<std::string> failing;     // file names whose writes fail

private:
    static std::string Name(const std::string& path)
    {
        return std::filesystem::path(path).filename().string();
    }
    static std::filesystem::filesystem_error NoSpace(const std::string& path)
    {
        return std::filesystem::filesystem_error("No space left on device", path,
                                                 std::make_error_code(std::errc::no_space_on_device));
    }
    void FailIfChosen(const std::string& path) const
    {
        if (failing.count(Name(path)))
            throw NoSpace(path);
    }
};

// The real file service (on a writer when given one) whose flushes to the disk can be held, whose
// writes of chosen files fail as on a full disk, and which counts the files it put in place.
class ControlledFileIO final : public Util::FileIO
{
public:
    ControlledFileIO() = default;
    explicit ControlledFileIO(Util::SaveWriter& writer) : FileIO(writer) {}
    ~ControlledFileIO() override { Flush(); }

    // Flushes wait until Release.
    void Hold()
    {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    void Release()
    {
        {
            std::lock_guard lock(mutex_);
            held_ = false;
        }
        released_.notify_all();
    }
    // Releases from another thread after a while (unless released sooner), for a main thread
    // that waits for the writer.
    std::thread ReleaseAfter(std::chrono::milliseconds delay)
    {
        return std::thread(
            [this, delay]
            {
                {
                    std::unique_lock lock(mutex_);
                    released_.wait_for(lock, delay, [&] { return !held_; });
                }
                Release();
            });
    }
    bool Holding() const
    {
        std::lock_guard lock(mutex_);
        return held_;
    }
    // The temporary file of name cannot be made, as on a full disk.
    void FailWrites(const std::string& name)
    {
        std::lock_guard lock(mutex_);
        failing_.insert(name + ".tmp");
    }
    void HealWrites()
    {
        std::lock_guard lock(mutex_);
        failing_.clear();
    }
    // How often a file was put in place under name (renamed onto it).
    int Placed(const std::string& name) const
    {
        std::lock_guard lock(mutex_);
        const auto found = placed_.find(name);
        return found == placed_.end() ? 0 : found->second;
    }
    int Flushes() const
    {
        std::lock_guard lock(mutex_);
        return flushes_;
    }

protected:
    int Open(const std::string& path, int flags, mode_t mode) const override
    {
        {
            std::lock_guard lock(mutex_);
            if ((flags & O_CREAT) != 0 && failing_.count(NameOf(path)) != 0)
            {
                errno = ENOSPC;
                return -1;
            }
        }
        return FileIO::Open(path, flags, mode);
    }
    int Sync(int fd) const override
    {
        {
            std::unique_lock lock(mutex_);
            released_.wait(lock, [&] { return !held_; });
            ++flushes_;
        }
        return FileIO::Sync(fd);
    }
    int Rename(const std::string& from, const std::string& to) const override
    {
        const int result = FileIO::Rename(from, to);
        if (result == 0)
        {
            std::lock_guard lock(mutex_);
            ++placed_[NameOf(to)];
        }
        return result;
    }

private:
    static std::string NameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

    mutable std::mutex mutex_;
    mutable std::condition_variable released_;
    bool held_ = false;
    std::set<std::string> failing_;
    mutable std::map<std::string, int> placed_;
    mutable int flushes_ = 0;
};

inline std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A fresh folder, in memory where the system offers one: without disk flushes a write is fast,
// so the kills of the crash tests land all over the write steps, renames included, not only in
// the flushes.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "kx-crash-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a scratch folder");
        path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace Kestrix::SaveData::Tests
