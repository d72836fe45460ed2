/*
 * Copies each message, key and value out of the borrowed views into public containers, where a
 * test can inspect them after the call.
 */
#pragma once

#include "platform/services/crash/ICrashReporter.h"

#include <exception>
#include <map>
#include <string>
#include <vector>

namespace Engine::Testing
{

// A crash reporter that keeps what it is given, in order.
class FakeCrashReporter final : public Services::ICrashReporter
{
public:
    void Log(std::string_view message) override { breadcrumbs.emplace_back(message); }
    // Holding the pointer keeps the exception object alive, so a test can rethrow it later.
    void LogException(std::exception_ptr exception) override { exceptions.push_back(exception); }
    void SetCustomKey(std::string_view key, std::string_view value) override
    {
        // A later value for the same key replaces the earlier one.
        customKeys[std::string(key)] = std::string(value);
    }

    void SetUserId(std::string_view id) override { userId = id; }

    std::vector<std::string> breadcrumbs;
    std::string userId;
    std::map<std::string, std::string> customKeys;
    std::vector<std::exception_ptr> exceptions;
};

} // namespace Engine::Testing
