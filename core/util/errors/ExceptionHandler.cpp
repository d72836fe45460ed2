/*
 * Turns engine events into crash log entries and, for failures that play cannot go on from, into a
 * switch to the error scene. The constructor hooks four engine events to the private handlers and
 * keeps the connections in members. A failed scene start and a direct call by a feature both end
 * in FatalErrorScreen, which reads the privacy agreement anew on each call. The other handlers
 * write to the crash log and leave the scene alone.
 */
#include "core/util/errors/ExceptionHandler.h"

#include "core/analytics/IAnalyticsProvider.h"
#include "core/save/CoreSettings.h"
#include "core/save/SavePath.h"
#include "core/save/record/ISaveManager.h"
#include "core/save/session/IPlayerSessionData.h"
#include "platform/engine/Application.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/runtime/Guid.h"
#include "platform/services/crash/ICrashReporter.h"

#include <stdexcept>
#include <typeinfo>

namespace Kestrix::Util
{

ExceptionHandler::ExceptionHandler(Engine::Runtime& runtime, Analytics::IAnalyticsProvider& analytics,
                                   Zoravel::SessionData::IPlayerSessionData& sessionData,
                                   SaveData::Record::ISaveManager<SaveData::CoreSettings>& coreSettings,
                                   Services::ICrashReporter& crashReporter)
    : runtime_(runtime), analytics_(analytics), sessionData_(sessionData), coreSettings_(coreSettings),
      crashReporter_(crashReporter)
{
    // OnLogMessage copies the stack text into the crash log, so the trace setting must be in place
    // before messages arrive. Plain log messages keep their own setting.
    Engine::Logger& logger = runtime.logger();
    for (const Engine::LogType type : {Engine::LogType::Warning, Engine::LogType::Error,
                                       Engine::LogType::Exception, Engine::LogType::Assert})
        logger.SetStackTraceLogType(type, Engine::StackTraceLogType::ScriptOnly);
    // This callback and the three below capture this, so the handler must stay at its address
    // while the connections are live.
    lowMemory_ = runtime.application().lowMemory().Add([this] { OnLowMemory(); });
    logMessages_ = logger.messageReceived().Add(
        [this](const std::string& condition, const std::string& stackTrace, Engine::LogType type)
        { OnLogMessage(condition, stackTrace, type); });
    unhandled_ = logger.unhandledException().Add([this](std::exception_ptr exception)
                                                 { OnUnhandledException(exception); });
    sceneStartFailed_ = runtime.scenes().sceneStartFailed().Add([this](Engine::SceneStartFailure& failure)
                                                                { OnSceneStartFailed(failure); });
}

void ExceptionHandler::FatalErrorScreen(const std::string& reason, const std::string& message)
{
    // Each call gets its own id, stored before any report goes out, so that the session data and
    // the analytics event name the same incident.
    const Engine::Guid incidentId = Engine::Guid::NewGuid();
    sessionData_.SetLastIncidentId(incidentId);
    // Without the player's agreement analytics must not start, not even for this.
    const bool agreed = coreSettings_.Data().AgreedToPrivacyPolicy;
    // The start has to come before LogEvent below, and a provider that is ready is not started
    // twice.
    if (agreed && !analytics_.IsReady())
        analytics_.InitSynchronous();
    const Analytics::AnalyticsParameters parameters = {
        {"reason", reason},
        {"message", message},
        {"savePath", SaveData::SavePath::Get()},
        {"incidentId", incidentId.ToString()},
    };
    // The crash log gets only this fixed text; reason, message and incident id go to analytics
    // alone, so without the agreement they are not sent.
    crashReporter_.Log("FatalErrorScreen");
    if (agreed)
        analytics_.LogEvent("FatalErrorScreen", parameters);
    runtime_.scenes().LoadScene(ErrorSceneName);
}

void ExceptionHandler::OnSceneStartFailed(Engine::SceneStartFailure& failure)
{
    // The error scene failing as well leaves nothing to show.
    if (failure.scene.name() == ErrorSceneName)
        return;
    // These defaults stay when the thrown object is not a std::exception: the screen then gets
    // "UnknownException" and an empty message.
    std::string reason = "UnknownException";
    std::string message;
    try
    {
        std::rethrow_exception(failure.error);
    }
    catch (const std::exception& e)
    {
        reason = Engine::Logger::TypeName(e);
        message = e.what();
    }
    catch (...)
    {
    }
    FatalErrorScreen(reason, message);
    // The early return above leaves this unset for the error scene, which keeps a broken error
    // scene from loading itself again and again.
    failure.handled = true;
}

void ExceptionHandler::LogException(const std::string& condition, const std::exception& x)
{
    crashReporter_.Log("ExceptionDuring " + condition);
    // The report keeps the exception's type and message; the object itself is only borrowed.
    crashReporter_.LogException(std::make_exception_ptr(std::runtime_error(Engine::Logger::Describe(x))));
}

void ExceptionHandler::OnLowMemory()
{
    crashReporter_.Log("LowMemoryWarning");
    sessionData_.IncrementLowMemoryWarning();
}

void ExceptionHandler::OnLogMessage(const std::string& condition, const std::string& stackTrace,
                                    Engine::LogType type)
{
    // An error "broken" becomes "Cond:broken Stack:" plus its trace; warnings and plain messages
    // are dropped here.
    if (type == Engine::LogType::Error || type == Engine::LogType::Assert ||
        type == Engine::LogType::Exception)
        crashReporter_.Log("Cond:" + condition + " Stack:" + stackTrace);
}

void ExceptionHandler::OnUnhandledException(std::exception_ptr exception)
{
    // std::rethrow_exception needs a pointer that is not null, so the empty case is logged and
    // left first.
    if (!exception)
    {
        crashReporter_.Log("UnknownException");
        return;
    }
    try
    {
        // Rethrowing gives access to the object behind the pointer. typeid then sees its dynamic
        // type, so a std::ios_base::failure, though derived from std::runtime_error, does not
        // match and is not reported.
        std::rethrow_exception(exception);
    }
    catch (const std::exception& e)
    {
        // Only the plain exception type is reported here; derived types are left to their code.
        if (typeid(e) == typeid(std::runtime_error))
            crashReporter_.LogException(exception);
    }
    catch (...)
    {
    }
}

} // namespace Kestrix::Util
