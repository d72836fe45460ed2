#pragma once

#include "core/save/FileIO.h"
#include "core/util/errors/IExceptionHandler.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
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

// The real file service, counting the protocol writes per file name and failing the writes of
// chosen names as a full disk would.
class CountingFileIO final : public Util::IFileIO
{
public:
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
    void FailIfChosen(const std::string& path) const
    {
        if (failing.count(Name(path)))
            throw std::filesystem::filesystem_error("No space left on device", path,
                                                    std::make_error_code(std::errc::no_space_on_device));
    }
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

} // namespace Kestrix::SaveData::Tests
