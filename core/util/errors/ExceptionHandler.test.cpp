/*
 * Runs ExceptionHandler against a test runtime, with fakes for crash reporting and analytics and a
 * real PlayerSessionData. The tests call the handler directly or raise the engine event it listens
 * to, then compare what the fakes and the session have recorded. The fixture registers a main
 * scene, an error scene that fails on demand and a scene that fails whenever it is built. A scene
 * switch asked for by the handler is checked after harness.Step(), not right after the call.
 */
#include "core/util/errors/ExceptionHandler.h"

#include "core/save/CoreSettings.h"
#include "core/save/SavePath.h"
#include "core/save/record/ISaveManager.h"
#include "core/save/session/PlayerSessionData.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/FakeApplicationLifecycle.h"
#include "core/util/ads/FakeAdMediator.h"
#include "core/util/errors/Exceptions.h"
#include "core/util/lifecycle/IApplicationLifecycle.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/runtime/Guid.h"
#include "platform/testing/FakeCrashReporter.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Kestrix::Util::Tests
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// The core settings as a record in memory.
class CoreSettingsManager final : public SaveData::Record::ISaveManager<SaveData::CoreSettings>
{
public:
    // Saving and resetting are empty because the handler only reads Data().
    void RequestSave() override {}
    Engine::Sink<SaveData::CoreSettings&> OnDataChanged() override { return changed; }
    SaveData::CoreSettings& Data() override { return data; }
    void ForceSave() override {}
    void Reset(int) override {}

    // Public, so a test can set the agreement directly. The handler looks at it on each fatal
    // error, so a change after its construction still counts.
    SaveData::CoreSettings data;
    Engine::Event<SaveData::CoreSettings&> changed;
};

// Is a std::runtime_error by inheritance but not by exact type, which is the difference the
// handler's typeid check has to notice.
class DerivedError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class ExceptionHandlerTest : public ::testing::Test
{
protected:
    ExceptionHandlerTest()
    {
        // The save path is static and outlives a fixture, so it is reset here and again in the
        // destructor to keep tests independent of their order.
        SaveData::SavePath::Reset();
        harness.RegisterScene("Scenes/Main", 0, [](Engine::Scene&) {});
        // The flag is read when the scene is built, not when it is registered, so a test can let
        // the error scene work first and fail later.
        harness.RegisterScene("Error", 3,
                              [this](Engine::Scene&)
                              {
                                  if (errorSceneFails)
                                      throw std::runtime_error("no error screen either");
                              });
        harness.RegisterScene("Broken", 4, [](Engine::Scene&) { throw std::runtime_error("Could not write 'data.json'"); });
        harness.LoadScene(0);
        // The members, the handler included, exist before this body runs, so loading the main
        // scene could already leave entries. Clearing them lets the tests compare the whole list.
        crash.breadcrumbs.clear();
    }
    ~ExceptionHandlerTest() override { SaveData::SavePath::Reset(); }

    bool errorSceneFails = false;
    Analytics::FakeAnalyticsProvider analytics;
    Engine::Testing::FakeCrashReporter crash;
    Kestrix::Testing::FakeApplicationLifecycle lifecycle;
    Util::Ads::Mediation::FakeAdMediator adMediator;
    CoreSettingsManager coreSettings;
    Engine::Testing::Harness harness;
    Zoravel::SessionData::PlayerSessionData session{lifecycle, adMediator, analytics,
                                                    harness.runtime().time()};
    // Declared last because it is built from references to the members above. It is also destroyed
    // first, while the runtime it is connected to still exists.
    ExceptionHandler handler{harness.runtime(), analytics, session, coreSettings, crash};
};

// Covers two fatal errors in a row: the first starts analytics, the second finds it ready, so the
// events grow to two while the start count stays at one.
TEST_F(ExceptionHandlerTest, FatalErrorWithTheAgreementReportsTheIncidentAndOpensTheErrorScene)
{
    coreSettings.data.AgreedToPrivacyPolicy = true;
    handler.FatalErrorScreen("NullReferenceException", "Player data was null! Cannot continue");
    const Engine::Guid incident = session.LastIncidentId();
    EXPECT_FALSE(incident.IsEmpty());
    EXPECT_EQ(analytics.initSynchronousCalls, 1); // analytics was not started yet
    EXPECT_THAT(analytics.events, ElementsAre(Analytics::FakeAnalyticsProvider::Event{
                                      "FatalErrorScreen",
                                      {{"reason", "NullReferenceException"},
                                       {"message", "Player data was null! Cannot continue"},
                                       {"savePath", SaveData::SavePath::Get()},
                                       {"incidentId", incident.ToString()}}}));
    // The reason and the message must not show up here; the crash log holds the fixed text alone.
    EXPECT_THAT(crash.breadcrumbs, ElementsAre("FatalErrorScreen"));
    harness.Step();
    EXPECT_EQ(harness.activeScene().name(), "Error");

    // Every fatal error has its own incident; a ready analytics front is not started again.
    analytics.ready = true;
    handler.FatalErrorScreen("NullReferenceException", "Player settings was null! Cannot continue");
    EXPECT_NE(session.LastIncidentId(), incident);
    EXPECT_EQ(analytics.initSynchronousCalls, 1);
    EXPECT_EQ(analytics.events.size(), 2u);
}

// Leaves the agreement untouched and so relies on new core settings having it switched off. The
// incident id and the error scene must work all the same.
TEST_F(ExceptionHandlerTest, FatalErrorWithoutTheAgreementWritesOnlyTheCrashLog)
{
    handler.FatalErrorScreen("NullReferenceException", "Player settings was null! Cannot continue");
    EXPECT_FALSE(session.LastIncidentId().IsEmpty());
    EXPECT_EQ(analytics.initSynchronousCalls, 0);
    EXPECT_THAT(analytics.events, IsEmpty());
    EXPECT_THAT(crash.breadcrumbs, ElementsAre("FatalErrorScreen"));
    harness.Step();
    EXPECT_EQ(harness.activeScene().name(), "Error");
}

TEST_F(ExceptionHandlerTest, ASceneThatCannotBeBuiltTakesTheFatalPathUnlessItIsTheErrorSceneItself)
{
    coreSettings.data.AgreedToPrivacyPolicy = true;
    harness.LoadScene("Broken");
    EXPECT_FALSE(session.LastIncidentId().IsEmpty());
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "FatalErrorScreen");
    // A superset match, because the event also carries the save path and an incident id that
    // differs on each run. The reason is the exception's type name and the message is its what()
    // text.
    EXPECT_THAT(analytics.events[0].parameters,
                ::testing::IsSupersetOf(Analytics::AnalyticsParameters{
                    {"reason", "std::runtime_error"}, {"message", "Could not write 'data.json'"}}));
    harness.Step();
    EXPECT_EQ(harness.activeScene().name(), "Error");
    EXPECT_FALSE(harness.runtime().application().isQuitRequested());

    // With no error screen to show, the run ends with a status instead of going round.
    errorSceneFails = true;
    harness.LoadScene("Broken");
    harness.Step(3);
    // Two scenes failed in this round but only one event was added: "Broken" took the fatal path,
    // then the handler returned early for the error scene.
    EXPECT_EQ(analytics.events.size(), 2u);
    EXPECT_TRUE(harness.runtime().application().isQuitRequested());
    EXPECT_EQ(harness.runtime().application().exitCode(), 1);
}

TEST_F(ExceptionHandlerTest, ErrorKindsOfLogMessagesReachTheCrashLog)
{
    Engine::Debug::Log("plain");
    Engine::Debug::LogWarning("careful");
    // Checked before the errors are logged, so that the count of three below can come only from
    // them.
    EXPECT_THAT(crash.breadcrumbs, IsEmpty());
    Engine::Debug::LogError("broken");
    Engine::Debug::LogAssertion("asserted");
    Engine::Debug::LogException(std::runtime_error("thrown"));
    ASSERT_EQ(crash.breadcrumbs.size(), 3u);
    // Only the start is compared, since the stack text after it depends on where the call was
    // made.
    EXPECT_THAT(crash.breadcrumbs[0], StartsWith("Cond:broken Stack:"));
    EXPECT_THAT(crash.breadcrumbs[1], StartsWith("Cond:asserted Stack:"));
    EXPECT_THAT(crash.breadcrumbs[2], StartsWith("Cond:"));
    // Even a logged exception arrives as a text entry; it is not passed on as an exception report.
    EXPECT_THAT(crash.exceptions, IsEmpty());
}

// One event has two effects, an entry in the crash log and a step of the session's counter.
TEST_F(ExceptionHandlerTest, LowMemoryIsLoggedAndCounted)
{
    harness.runtime().RaiseLowMemory();
    EXPECT_THAT(crash.breadcrumbs, ElementsAre("LowMemoryWarning"));
    EXPECT_EQ(session.LowMemoryCount(), 1);
}

TEST_F(ExceptionHandlerTest, OnlyUnhandledExceptionsOfThePlainTypeAreReported)
{
    // A null pointer leaves a text entry and no exception report.
    harness.runtime().ReportException(nullptr);
    EXPECT_THAT(crash.breadcrumbs, ::testing::Contains("UnknownException"));
    harness.runtime().ReportException(std::make_exception_ptr(DerivedError("derived")));
    harness.runtime().ReportException(std::make_exception_ptr(std::logic_error("logic")));
    // Neither type matches exactly: DerivedError is a child of std::runtime_error, while
    // std::logic_error is no relative of it below std::exception.
    EXPECT_THAT(crash.exceptions, IsEmpty());
    const auto plain = std::make_exception_ptr(std::runtime_error("plain"));
    harness.runtime().ReportException(plain);
    // Exception pointers are equal only when they refer to the same exception object, so this also
    // proves that the handler passes on the one it was given and does not wrap it.
    EXPECT_THAT(crash.exceptions, ElementsAre(plain));
}

TEST_F(ExceptionHandlerTest, AMissingTemplateCaughtNowhereIsReported)
{
    const int* missing = nullptr;
    try
    {
        // The guard throws exactly std::runtime_error, the one type the handler reports when
        // unhandled. A derived type thrown here would leave the list empty.
        Exceptions::ThrowIfNull(missing, "No template for the board");
    }
    catch (...)
    {
        harness.runtime().ReportException(std::current_exception());
    }
    EXPECT_EQ(crash.exceptions.size(), 1u);
    const int present = 1;
    EXPECT_NO_THROW(Exceptions::ThrowIfNull(&present, "unused"));
}

TEST_F(ExceptionHandlerTest, ReportedExceptionsCarryTheirCondition)
{
    // The unhandled path would drop this derived type. LogException reports it because it wraps
    // the description in a new std::runtime_error.
    handler.LogException("ErrorSaving", std::ios_base::failure("disk full"));
    EXPECT_THAT(crash.breadcrumbs, ElementsAre("ExceptionDuring ErrorSaving"));
    ASSERT_EQ(crash.exceptions.size(), 1u);
    try
    {
        std::rethrow_exception(crash.exceptions[0]);
    }
    catch (const std::exception& e)
    {
        // A substring match, since the description holds the exception's type as well as its
        // message.
        EXPECT_THAT(e.what(), ::testing::HasSubstr("disk full"));
    }
}

} // namespace
} // namespace Kestrix::Util::Tests
