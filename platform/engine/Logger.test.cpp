/*
 * Drives the logger through Debug and the runtime, then checks what the harness collected. The
 * cases cover message kinds, the off switch, stack settings, hand-over from a worker thread and
 * calls made with no runtime present.
 */
#include "platform/engine/Logger.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace Engine
{
namespace
{

using ::testing::ElementsAre;

TEST(Logger, DebugMessagesReachTheHooksWithTheirKind)
{
    Testing::Harness harness;
    Debug::Log("plain");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    // A condition that holds logs nothing, so the six calls leave five entries.
    Debug::Assert(true, "fine");
    Debug::Assert(false, "not fine");
    Debug::LogException(std::invalid_argument("bad input"));
    std::vector<std::pair<std::string, LogType>> seen;
    for (const auto& entry : harness.logs())
        seen.emplace_back(entry.condition, entry.type);
    EXPECT_THAT(seen,
                ElementsAre(std::pair{std::string("plain"), LogType::Log},
                            std::pair{std::string("careful"), LogType::Warning},
                            std::pair{std::string("broken"), LogType::Error},
                            std::pair{std::string("not fine"), LogType::Assert},
                            std::pair{std::string("std::invalid_argument: bad input"), LogType::Exception}));
}

TEST(Logger, SwitchedOffDropsMessagesButNotTheUnhandledExceptionEvent)
{
    Testing::Harness harness;
    Logger& logger = harness.runtime().logger();
    logger.SetLogEnabled(false);
    Debug::LogError("hidden");
    harness.runtime().ReportException(std::make_exception_ptr(std::runtime_error("escaped")));
    // An empty pointer still counts as an event, which makes two in total; the second one is
    // checked to be empty below.
    harness.runtime().ReportException(nullptr);
    EXPECT_TRUE(harness.logs().empty());
    ASSERT_EQ(harness.unhandledExceptions().size(), 2u);
    EXPECT_FALSE(harness.unhandledExceptions()[1]);
}

TEST(Logger, StackTextFollowsTheSettingOfEachKind)
{
    Testing::Harness harness;
    Logger& logger = harness.runtime().logger();
    logger.SetStackTraceLogType(LogType::Log, StackTraceLogType::None);
    logger.SetStackTraceLogType(LogType::Error, StackTraceLogType::Full);
    Debug::Log("no stack");
    Debug::LogError("with stack");
    ASSERT_EQ(harness.logs().size(), 2u);
    EXPECT_EQ(harness.logs()[0].stack, "");
    EXPECT_NE(harness.logs()[1].stack, "");
    // Warning was not touched above, so it still has the constructor's default.
    EXPECT_EQ(logger.GetStackTraceLogType(LogType::Warning), StackTraceLogType::ScriptOnly);
}

TEST(Logger, MessagesFromOtherThreadsArriveOnTheMainThread)
{
    Testing::Harness harness;
    std::thread worker([] { Debug::LogWarning("from a worker"); });
    // Joining first ensures the message is already queued, so the empty log below shows that it is
    // waiting and not merely late.
    worker.join();
    EXPECT_TRUE(harness.logs().empty());
    // Stepping a frame lets the main-thread queue deliver the message to the hooks.
    harness.Step();
    EXPECT_THAT(harness.Messages(LogType::Warning), ElementsAre("from a worker"));
}

TEST(Logger, DebugWithoutARuntimeDoesNothing)
{
    // No harness is created here, so there is no logger to reach and the call below must simply
    // return.
    EXPECT_EQ(Debug::logger(), nullptr);
    Debug::LogError("nowhere");
}

} // namespace
} // namespace Engine
