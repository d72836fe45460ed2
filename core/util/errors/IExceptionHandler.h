#pragma once

#include <exception>
#include <string>

namespace Kestrix::Util
{

// Crash logging and the fatal-error screen.
class IExceptionHandler
{
public:
    virtual ~IExceptionHandler() = default;

    // Reports a failure the game cannot go on from and opens the error scene.
    virtual void FatalErrorScreen(const std::string& reason, const std::string& message) = 0;
    // Sends the failure with the condition text to the crash log.
    virtual void LogException(const std::string& condition, const std::exception& x) = 0;
};

} // namespace Kestrix::Util
