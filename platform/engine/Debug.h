#pragma once

#include "platform/engine/LogType.h"

#include <exception>
#include <string_view>

namespace Engine
{

class Logger;

// Logging for code anywhere in the game, to the current runtime's Logger (see
// Runtime::Current). Without a runtime, messages are dropped.
struct Debug
{
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogAssertion(std::string_view message);
    static void LogException(std::exception_ptr exception);
    static void LogException(const std::exception& exception);
    // Logs an assertion message when the condition is false.
    static void Assert(bool condition, std::string_view message = "Assertion failed");
    // The current runtime's logger, or nullptr.
    static Logger* logger();
};

} // namespace Engine
