/*
 * Turns a message into text plus an optional stack trace and passes both to the registered hooks.
 * Log does the work on the calling thread: it checks the switch, captures the stack and echoes to
 * stderr, then either calls Deliver directly or posts it to the main-thread queue. Exceptions are
 * first reduced to "Type: message" by Describe and then follow the same path. ReportUnhandled also
 * raises its own event, on whichever thread called it.
 */
#include "platform/engine/Logger.h"

#include "platform/async/MainThreadQueue.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <execinfo.h>
#include <typeinfo>
#include <utility>

namespace Engine
{
namespace
{

std::string Demangle(const char* name)
{
    int status = 0;
    // The returned buffer is malloc'ed and belongs to the caller, hence the free below; on failure
    // it is null, which free accepts, and the raw name is used.
    char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && demangled != nullptr ? demangled : name;
    std::free(demangled);
    return result;
}

// A best-effort trace: one line per frame, without the logging frames themselves.
std::string CaptureStack(StackTraceLogType kind)
{
    if (kind == StackTraceLogType::None)
        return {};
    // Without inlining, frame 0 is this function, 1 is Logger::Log and 2 its caller. Adding a call
    // layer in between means adjusting this count.
    constexpr int skip = 3;
    void* frames[40];
    // The limit includes the skipped frames, so 16 leaves at most 13 lines. It must not exceed the
    // size of frames.
    const int wanted = kind == StackTraceLogType::Full ? 40 : 16;
    const int count = backtrace(frames, wanted);
    char** symbols = backtrace_symbols(frames, count);
    if (symbols == nullptr)
        return {};
    std::string text;
    for (int i = skip; i < count; ++i)
    {
        std::string line = symbols[i];
        // "module(mangled+offset) [address]": show the function when the binary exports it.
        const auto open = line.find('(');
        const auto plus = line.find('+', open);
        // Rejects an empty name such as "app(+0x1a)". For "app(_Z3foov+0x10)" the name is
        // "_Z3foov" and the line becomes "foo() (app)".
        if (open != std::string::npos && plus != std::string::npos && plus > open + 1)
        {
            const std::string function = Demangle(line.substr(open + 1, plus - open - 1).c_str());
            if (kind == StackTraceLogType::ScriptOnly &&
                (function.starts_with("std::") || function.starts_with("__libc") ||
                 function.starts_with("testing::")))
                continue;
            line = function + " (" + line.substr(0, open) + ")";
        }
        text += line;
        text += '\n';
    }
    // The strings live in the same block as the array, so this one free releases them all.
    std::free(symbols);
    return text;
}

} // namespace

std::string_view ToString(LogType type)
{
    switch (type)
    {
    case LogType::Error:
        return "Error";
    case LogType::Assert:
        return "Assert";
    case LogType::Warning:
        return "Warning";
    case LogType::Log:
        return "Log";
    case LogType::Exception:
        return "Exception";
    }
    return "Log";
}

Logger::Logger(std::shared_ptr<Async::MainThreadQueue> mainThread) : mainThread_(std::move(mainThread))
{
    for (auto& kind : stackTrace_)
        kind = StackTraceLogType::ScriptOnly;
}

StackTraceLogType Logger::GetStackTraceLogType(LogType type) const
{
    // The enum value is the index, so LogTypeCount has to grow with LogType.
    return stackTrace_[static_cast<int>(type)];
}

void Logger::SetStackTraceLogType(LogType type, StackTraceLogType stackTrace)
{
    stackTrace_[static_cast<int>(type)] = stackTrace;
}

void Logger::Log(LogType type, std::string_view message)
{
    if (!logEnabled_)
        return;
    // An owned copy, because the caller's view may be gone by the time a posted message is
    // delivered.
    std::string condition(message);
    // Captured before the hand-over; on the main thread it would show the queue's frames instead
    // of the caller's.
    std::string stack = CaptureStack(GetStackTraceLogType(type));
    if (echo_)
    {
        std::lock_guard lock(echoMutex_);
        if (type == LogType::Log)
            std::fprintf(stderr, "%s\n", condition.c_str());
        else
            std::fprintf(stderr, "%s: %s\n", ToString(type).data(), condition.c_str());
    }
    if (mainThread_ && !mainThread_->IsMainThread())
    {
        // The lambda holds a bare this, so the logger must outlive the queued item.
        mainThread_->Post([this, type, condition = std::move(condition), stack = std::move(stack)]
                          { Deliver(type, condition, stack); });
        return;
    }
    Deliver(type, condition, stack);
}

void Logger::LogException(std::exception_ptr exception)
{
    Log(LogType::Exception, Describe(exception));
}

void Logger::LogException(const std::exception& exception)
{
    Log(LogType::Exception, Describe(exception));
}

void Logger::ReportUnhandled(std::exception_ptr exception)
{
    // An empty pointer skips the log, yet the event below is still raised with it.
    if (exception)
        LogException(exception);
    try
    {
        unhandledException_.Invoke(exception);
    }
    catch (...)
    {
        // A failing handler must not take the frame down with it; its own error is only echoed.
        if (echo_)
            std::fprintf(stderr, "Exception: unhandled-exception handler failed: %s\n",
                         Describe(std::current_exception()).c_str());
    }
}

std::string Logger::Describe(std::exception_ptr exception)
{
    // Rethrowing an empty pointer is undefined, so it is handled first.
    if (!exception)
        return "Unknown exception";
    try
    {
        std::rethrow_exception(exception);
    }
    catch (const std::exception& e)
    {
        return Describe(e);
    }
    catch (...)
    {
        return "Unknown exception";
    }
}

std::string Logger::Describe(const std::exception& exception)
{
    return TypeName(exception) + ": " + exception.what();
}

std::string Logger::TypeName(const std::exception& exception)
{
    // typeid on a polymorphic reference gives the dynamic type, so a runtime_error caught as
    // std::exception still reads "std::runtime_error".
    return Demangle(typeid(exception).name());
}

void Logger::Deliver(LogType type, const std::string& condition, const std::string& stack)
{
    try
    {
        messageReceived_.Invoke(condition, stack, type);
    }
    catch (...)
    {
        // A log hook that throws would otherwise loop back into the log.
        if (echo_)
            std::fprintf(stderr, "Exception: log handler failed: %s\n",
                         Describe(std::current_exception()).c_str());
    }
}

} // namespace Engine
