#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/LogType.h"

#include <array>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace Async
{
class MainThreadQueue;
}

namespace Engine
{

// The runtime's log: the state behind Debug. Message hooks receive (condition, stack text, kind)
// on the main thread; messages from other threads are handed over through the main-thread queue.
// With logEnabled off, Debug's messages are dropped entirely (no output, no hooks); the
// unhandled-exception event is raised regardless.
class Logger
{
public:
    explicit Logger(std::shared_ptr<Async::MainThreadQueue> mainThread);

    bool logEnabled() const { return logEnabled_.load(); }
    void SetLogEnabled(bool enabled) { logEnabled_ = enabled; }
    StackTraceLogType GetStackTraceLogType(LogType type) const;
    void SetStackTraceLogType(LogType type, StackTraceLogType stackTrace);
    // Also print every message to stderr (the front end's --log).
    void SetEchoToStderr(bool echo) { echo_ = echo; }

    Sink<const std::string&, const std::string&, LogType> messageReceived() { return messageReceived_; }
    // Raised for exceptions that escape a routine, a task left to run on its own, a frame
    // callback, a hook or a main-thread item; the pointer may be empty.
    Sink<std::exception_ptr> unhandledException() { return unhandledException_; }

    void Log(LogType type, std::string_view message);
    void LogException(std::exception_ptr exception);
    void LogException(const std::exception& exception);
    // Logs the exception and raises the unhandled-exception event; the frame goes on.
    void ReportUnhandled(std::exception_ptr exception);

    // "Type: message" for an exception, as exception messages read.
    static std::string Describe(std::exception_ptr exception);
    static std::string Describe(const std::exception& exception);
    // The exception's type, readable ("std::runtime_error").
    static std::string TypeName(const std::exception& exception);

private:
    void Deliver(LogType type, const std::string& condition, const std::string& stack);

    std::shared_ptr<Async::MainThreadQueue> mainThread_;
    // Read by logging threads too.
    std::atomic<bool> logEnabled_ = true;
    std::atomic<bool> echo_ = false;
    std::array<std::atomic<StackTraceLogType>, LogTypeCount> stackTrace_;
    std::mutex echoMutex_;
    Event<const std::string&, const std::string&, LogType> messageReceived_;
    Event<std::exception_ptr> unhandledException_;
};

} // namespace Engine
