#pragma once

#include <exception>
#include <string_view>

namespace Services
{

// The hosted crash reporter: a breadcrumb log that goes with every report, and non-fatal
// exception reports.
class ICrashReporter
{
public:
    virtual ~ICrashReporter() = default;

    // A breadcrumb line.
    virtual void Log(std::string_view message) = 0;
    // A non-fatal report of the exception (an empty pointer reports an unknown exception).
    virtual void LogException(std::exception_ptr exception) = 0;
    // A value that goes with every later report, under its key (the last value set wins).
    virtual void SetCustomKey(std::string_view key, std::string_view value) = 0;
    // The user whom later reports belong to (the last id set wins).
    virtual void SetUserId(std::string_view userId) = 0;
};

} // namespace Services
