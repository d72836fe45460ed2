/*
 * Routes logging calls to the Logger of the current runtime, which logger() looks up again on
 * every call, so no pointer is kept that could outlive its runtime. Each variant tests that
 * pointer before use and differs only in the LogType or exception it passes on.
 */
#include "platform/engine/Debug.h"

#include "platform/engine/Logger.h"
#include "platform/engine/Runtime.h"

namespace Engine
{

Logger* Debug::logger()
{
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? &runtime->logger() : nullptr;
}

void Debug::Log(std::string_view message)
{
    if (Logger* log = logger())
        log->Log(LogType::Log, message);
}

void Debug::LogWarning(std::string_view message)
{
    if (Logger* log = logger())
        log->Log(LogType::Warning, message);
}

void Debug::LogError(std::string_view message)
{
    if (Logger* log = logger())
        log->Log(LogType::Error, message);
}

void Debug::LogAssertion(std::string_view message)
{
    if (Logger* log = logger())
        log->Log(LogType::Assert, message);
}

void Debug::LogException(std::exception_ptr exception)
{
    if (Logger* log = logger())
        log->LogException(exception);
}

void Debug::LogException(const std::exception& exception)
{
    if (Logger* log = logger())
        log->LogException(exception);
}

void Debug::Assert(bool condition, std::string_view message)
{
    // A failed condition is only logged; execution continues in the caller.
    if (!condition)
        LogAssertion(message);
}

} // namespace Engine
