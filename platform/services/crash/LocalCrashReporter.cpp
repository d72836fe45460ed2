/*
 * Turns breadcrumbs, exceptions and custom keys into timestamped lines at the end of the log. The
 * public calls choose the kind and the text, and Append opens the file anew for each entry, so no
 * stream is held between calls.
 */
#include "platform/services/crash/LocalCrashReporter.h"

#include "platform/engine/Logger.h"
#include "platform/json/ValueText.h"
#include "platform/runtime/DateTime.h"

#include <fstream>
#include <system_error>

namespace Services
{

LocalCrashReporter::LocalCrashReporter(std::filesystem::path dataFolder) : file_(dataFolder / FileName)
{
    // With an error code the call does not throw, so a folder that cannot be made does not stop
    // the run.
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
}

void LocalCrashReporter::Log(std::string_view message)
{
    Append("breadcrumb", message);
}

void LocalCrashReporter::LogException(std::exception_ptr exception)
{
    Append("non-fatal", exception ? Engine::Logger::Describe(exception) : std::string("unknown exception"));
}

void LocalCrashReporter::SetCustomKey(std::string_view key, std::string_view value)
{
    Append("custom key", std::string(key) + " = " + std::string(value));
}

void LocalCrashReporter::Append(std::string_view kind, std::string_view text)
{
    std::string line;
    Json::AppendDate(line, Engine::DateTime::UtcNow());
    line += ' ';
    line += kind;
    line += ": ";
    for (char c : text)
    {
        // A carriage return is dropped, so "a\r\nb" and "a\nb" both give the same single line.
        if (c == '\n')
            line += "\\n";
        else if (c != '\r')
            line += c;
    }
    line += '\n';
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    out << line;
}

} // namespace Services
