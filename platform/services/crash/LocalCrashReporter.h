#pragma once

#include "platform/services/crash/ICrashReporter.h"

#include <filesystem>
#include <string>

namespace Services
{

// The crash reporter of a local run: breadcrumbs and non-fatal reports are appended, one line
// each with its UTC time, to the crash-log file. Line breaks inside a message are written as
// "\n" so that every entry stays on its own line. A file that cannot be written loses the entry
// and nothing else.
class LocalCrashReporter final : public ICrashReporter
{
public:
    static constexpr const char* FileName = "crash.log";

    // The log goes to dataFolder/crash.log; the folder is made when missing.
    explicit LocalCrashReporter(std::filesystem::path dataFolder);

    void Log(std::string_view message) override;
    void LogException(std::exception_ptr exception) override;
    // Written as a "custom key" line: "key = value".
    void SetCustomKey(std::string_view key, std::string_view value) override;
    // Kept with the run, not written: the file is a log, and a log holds no personal id.
    void SetUserId(std::string_view userId) override { userId_ = userId; }
    const std::string& userId() const { return userId_; }

    const std::filesystem::path& file() const { return file_; }

private:
    void Append(std::string_view kind, std::string_view text);

    std::filesystem::path file_;
    std::string userId_;
};

} // namespace Services
