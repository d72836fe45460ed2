#pragma once

#include <string_view>

namespace Engine
{

// Kinds of log message.
enum class LogType
{
    Error,
    Assert,
    Warning,
    Log,
    Exception,
};

inline constexpr int LogTypeCount = 5;

// What stack text a kind of message carries: none, or a short trace of the program's own frames
// (best effort; it may be empty), or a longer one.
enum class StackTraceLogType
{
    None,
    ScriptOnly,
    Full,
};

std::string_view ToString(LogType type);

} // namespace Engine
